// A host mesh as the layers beneath the driver read it: the object and the
// functions that answer its attributes, read from the host at the moment of
// use (only the soup copies anything: corner positions, once, with its
// tree). The driver makes one per mesh from the host's object; tests also
// make them over plain arrays.
//
// A corner value names an attribute index shifted left by one bit (the low
// bit is the host's). Corner and attribute pointers stay valid while the
// mesh is unchanged, and every function may be called by many threads at
// once.
#pragma once

#include <cstdint>

namespace rt {

struct MeshView {
    using Count = int32_t (*)(void* object);
    using Corners = const uint32_t* (*)(void* object, uint32_t triangle);
    using Attribute = const float* (*)(void* object, uint32_t index);
    using PackedColour = uint32_t (*)(void* object, uint32_t index);

    // Null: no mesh, no triangles; the functions are then never called.
    void* object = nullptr;
    // The walk's reads first, on one cache line with the object.
    Corners positionCorners = nullptr;
    Attribute position = nullptr;
    Count triangleCount = nullptr;
    // What shading and the photon pass read at a hit.
    Corners normalCorners = nullptr;
    Corners binormalCorners = nullptr;
    Corners tangentCorners = nullptr;
    Corners texCoordCorners = nullptr;
    Attribute normal = nullptr;
    Attribute binormal = nullptr;
    Attribute tangent = nullptr;
    Attribute texCoord = nullptr;  // two floats u, v
    PackedColour vertexColour = nullptr;  // alpha, red, green, blue from the top byte down
    // Capability answers: non-zero when present. Texture coordinates count
    // only when both of their tests answer non-zero.
    Count hasTexCoords1 = nullptr;
    Count hasTexCoords2 = nullptr;
    Count hasVertexColours = nullptr;
    Count hasSeparateNormalCorners = nullptr;

    // 0 for no mesh and for a count the host answers as negative.
    uint32_t Triangles() const {
        if (object == nullptr) return 0;
        const int32_t count = triangleCount(object);
        return count > 0 ? static_cast<uint32_t>(count) : 0;
    }
    const uint32_t* PositionCorners(uint32_t triangle) const { return positionCorners(object, triangle); }
    const float* Position(uint32_t index) const { return position(object, index); }
    bool HasTexCoords() const { return hasTexCoords1(object) != 0 && hasTexCoords2(object) != 0; }
    bool HasVertexColours() const { return hasVertexColours(object) != 0; }
    bool HasSeparateNormalCorners() const { return hasSeparateNormalCorners(object) != 0; }
};

// The attribute index a corner value names.
inline uint32_t CornerIndex(uint32_t cornerValue) { return cornerValue >> 1; }

} // namespace rt
