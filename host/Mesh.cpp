/*
 * Serves a MeshArrays to the driver through the HostMesh interface. The constructor turns each
 * index list into corner values once, and every getter then reads the stored arrays. Corner
 * getters fall back to the position corners when an attribute has no list of its own. Attribute
 * getters index flat arrays at three floats per entry, or two for texture coordinates.
 */
#include "Mesh.h"

namespace host {

namespace {

// The corners of every triangle when a single texture coordinate serves all.
constexpr uint32_t kFirstTexCoord[3] = {0, 0, 0};

} // namespace

Mesh::Mesh(MeshArrays meshArrays) : arrays(std::move(meshArrays)) {
    // Each index doubles in place, so vertex 5 becomes corner value 10; the plain indices are gone
    // afterwards.
    for (std::vector<uint32_t>* indices :
         {&arrays.triangles, &arrays.normalTriangles, &arrays.binormalTriangles,
          &arrays.tangentTriangles, &arrays.texCoordTriangles})
        for (uint32_t& index : *indices) index <<= 1;
}

const uint32_t* Mesh::Corners(const std::vector<uint32_t>& own, uint32_t triangle) const {
    // Three consecutive values per triangle: triangle 2 reads elements 6, 7 and 8 of its own list,
    // or of the position list when its own is empty.
    return &(own.empty() ? arrays.triangles : own)[std::size_t(triangle) * 3];
}

uintptr_t Mesh::Slot5(uintptr_t a, uintptr_t b, uintptr_t c) { return a ^ b ^ c; }

bool Mesh::HasTangentFrame() const {
    return !arrays.binormals.empty() && !arrays.tangents.empty();
}

int32_t Mesh::HasTangentFrame12() { return HasTangentFrame(); }
int32_t Mesh::HasTangentFrame19() { return HasTangentFrame(); }
int32_t Mesh::HasTangentFrame26() { return HasTangentFrame(); }
int32_t Mesh::HasTangentFrame61() { return HasTangentFrame(); }
int32_t Mesh::HasTangentFrame68() { return HasTangentFrame(); }
int32_t Mesh::HasTexCoords33() { return !arrays.texCoords.empty(); }
int32_t Mesh::HasTexCoords75() { return !arrays.texCoords.empty(); }
// Hidden colours read as absent even when the array holds them.
int32_t Mesh::HasVertexColours() { return vertexColoursShown && !arrays.colours.empty(); }
int32_t Mesh::HasSeparateNormalCorners() { return !arrays.normalTriangles.empty(); }

int32_t Mesh::GetTriangleCount() { return static_cast<int32_t>(arrays.triangles.size() / 3); }

const float* Mesh::GetPosition(uint32_t index) { return &arrays.positions[std::size_t(index) * 3]; }
const float* Mesh::GetNormal(uint32_t index) { return &arrays.normals[std::size_t(index) * 3]; }
const float* Mesh::GetBinormal(uint32_t index) { return &arrays.binormals[std::size_t(index) * 3]; }
const float* Mesh::GetTangent(uint32_t index) { return &arrays.tangents[std::size_t(index) * 3]; }
const float* Mesh::GetTexCoord(uint32_t index) { return &arrays.texCoords[std::size_t(index) * 2]; }
uint32_t Mesh::GetVertexColour(uint32_t index) { return arrays.colours[index]; }

const uint32_t* Mesh::GetPositionCorners(uint32_t t) { return Corners(arrays.triangles, t); }
const uint32_t* Mesh::GetNormalCorners(uint32_t t) { return Corners(arrays.normalTriangles, t); }
const uint32_t* Mesh::GetBinormalCorners(uint32_t t) {
    return Corners(arrays.binormalTriangles, t);
}
const uint32_t* Mesh::GetTangentCorners(uint32_t t) { return Corners(arrays.tangentTriangles, t); }
const uint32_t* Mesh::GetTexCoordCorners(uint32_t t) {
    // A lone u, v pair with no corner list of its own serves every corner; its table needs no
    // shift, since 0 << 1 is 0.
    if (arrays.texCoords.size() == 2 && arrays.texCoordTriangles.empty()) return kFirstTexCoord;
    return Corners(arrays.texCoordTriangles, t);
}

} // namespace host
