#include "Mesh.h"

namespace host {

namespace {

// Every corner names the one coordinate: the corners of triangle 0 serve all.
bool OneTexCoord(const MeshArrays& arrays) {
    return arrays.texCoords.size() == 2 && arrays.texCoordTriangles.empty();
}

std::vector<uint32_t> CornerValues(const std::vector<uint32_t>& own,
                                   const std::vector<uint32_t>& fallback) {
    const std::vector<uint32_t>& indices = own.empty() ? fallback : own;
    std::vector<uint32_t> corners;
    corners.reserve(indices.size());
    for (uint32_t index : indices) corners.push_back(index << 1);
    return corners;
}

} // namespace

Mesh::Mesh(MeshArrays meshArrays)
    : arrays(std::move(meshArrays)),
      positionCorners(CornerValues(arrays.triangles, arrays.triangles)),
      normalCorners(CornerValues(arrays.normalTriangles, arrays.triangles)),
      binormalCorners(CornerValues(arrays.binormalTriangles, arrays.triangles)),
      tangentCorners(CornerValues(arrays.tangentTriangles, arrays.triangles)),
      texCoordCorners(OneTexCoord(arrays)
                          ? std::vector<uint32_t>(3, 0)
                          : CornerValues(arrays.texCoordTriangles, arrays.triangles)) {}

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
int32_t Mesh::HasVertexColours() { return vertexColoursShown && !arrays.colours.empty(); }
int32_t Mesh::HasSeparateNormalCorners() { return !arrays.normalTriangles.empty(); }

int32_t Mesh::GetTriangleCount() { return static_cast<int32_t>(arrays.triangles.size() / 3); }

const float* Mesh::GetPosition(uint32_t index) { return &arrays.positions[std::size_t(index) * 3]; }
const float* Mesh::GetNormal(uint32_t index) { return &arrays.normals[std::size_t(index) * 3]; }
const float* Mesh::GetBinormal(uint32_t index) { return &arrays.binormals[std::size_t(index) * 3]; }
const float* Mesh::GetTangent(uint32_t index) { return &arrays.tangents[std::size_t(index) * 3]; }
const float* Mesh::GetTexCoord(uint32_t index) { return &arrays.texCoords[std::size_t(index) * 2]; }
uint32_t Mesh::GetVertexColour(uint32_t index) { return arrays.colours[index]; }

const uint32_t* Mesh::GetPositionCorners(uint32_t t) { return &positionCorners[std::size_t(t) * 3]; }
const uint32_t* Mesh::GetNormalCorners(uint32_t t) { return &normalCorners[std::size_t(t) * 3]; }
const uint32_t* Mesh::GetBinormalCorners(uint32_t t) { return &binormalCorners[std::size_t(t) * 3]; }
const uint32_t* Mesh::GetTangentCorners(uint32_t t) { return &tangentCorners[std::size_t(t) * 3]; }
const uint32_t* Mesh::GetTexCoordCorners(uint32_t t) {
    return &texCoordCorners[texCoordCorners.size() == 3 ? 0 : std::size_t(t) * 3];
}

} // namespace host
