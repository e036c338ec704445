// A mesh of plain arrays read through a MeshView with no host object in
// between, so that the layers beneath the driver are tested without the
// host's interface as well as through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "accel/MeshView.h"
#include "host/Mesh.h"

namespace rt {

class ArrayMesh {
public:
    // Vertex indices become corner values, as a host keeps them. Empty
    // corner arrays other than the positions' mean the positions' corners.
    explicit ArrayMesh(host::MeshArrays meshArrays) : arrays(std::move(meshArrays)) {
        for (std::vector<uint32_t>* indices :
             {&arrays.triangles, &arrays.normalTriangles, &arrays.binormalTriangles,
              &arrays.tangentTriangles, &arrays.texCoordTriangles})
            for (uint32_t& index : *indices) index <<= 1;
    }
    ArrayMesh(const ArrayMesh&) = delete;
    ArrayMesh& operator=(const ArrayMesh&) = delete;

    MeshView View() {
        MeshView view;
        view.object = this;
        view.positionCorners = [](void* o, uint32_t t) { return Of(o).Corners(Of(o).arrays.triangles, t); };
        view.position = [](void* o, uint32_t i) -> const float* { return &Of(o).arrays.positions[std::size_t(i) * 3]; };
        view.triangleCount = [](void* o) { return int32_t(Of(o).arrays.triangles.size() / 3); };
        view.normalCorners = [](void* o, uint32_t t) { return Of(o).Corners(Of(o).arrays.normalTriangles, t); };
        view.binormalCorners = [](void* o, uint32_t t) { return Of(o).Corners(Of(o).arrays.binormalTriangles, t); };
        view.tangentCorners = [](void* o, uint32_t t) { return Of(o).Corners(Of(o).arrays.tangentTriangles, t); };
        view.texCoordCorners = [](void* o, uint32_t t) { return Of(o).Corners(Of(o).arrays.texCoordTriangles, t); };
        view.normal = [](void* o, uint32_t i) -> const float* { return &Of(o).arrays.normals[std::size_t(i) * 3]; };
        view.binormal = [](void* o, uint32_t i) -> const float* { return &Of(o).arrays.binormals[std::size_t(i) * 3]; };
        view.tangent = [](void* o, uint32_t i) -> const float* { return &Of(o).arrays.tangents[std::size_t(i) * 3]; };
        view.texCoord = [](void* o, uint32_t i) -> const float* { return &Of(o).arrays.texCoords[std::size_t(i) * 2]; };
        view.vertexColour = [](void* o, uint32_t i) { return Of(o).arrays.colours[i]; };
        view.hasTexCoords1 = [](void* o) { return int32_t(!Of(o).arrays.texCoords.empty()); };
        view.hasTexCoords2 = view.hasTexCoords1;
        view.hasVertexColours = [](void* o) { return int32_t(!Of(o).arrays.colours.empty()); };
        view.hasSeparateNormalCorners = [](void* o) { return int32_t(!Of(o).arrays.normalTriangles.empty()); };
        return view;
    }

private:
    static ArrayMesh& Of(void* object) { return *static_cast<ArrayMesh*>(object); }
    const uint32_t* Corners(const std::vector<uint32_t>& own, uint32_t triangle) const {
        return &(own.empty() ? arrays.triangles : own)[std::size_t(triangle) * 3];
    }

    host::MeshArrays arrays;
};

} // namespace rt
