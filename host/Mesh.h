// An in-memory host mesh over plain arrays. Attributes a mesh lacks are left
// empty; corner arrays of an attribute default to the position corners.
// Everything the driver reads concurrently is read-only after construction;
// only whether vertex colours are shown changes, between frames. The index
// lists are turned into corner values in place, so that a highpoly mesh holds
// each of them once.
#pragma once

#include <cstddef>
#include <vector>

#include "sdk/HostMesh.h"

namespace host {

struct MeshArrays {
    std::vector<float> positions;     // x, y, z per vertex
    std::vector<float> normals;       // x, y, z per normal
    std::vector<float> binormals;     // x, y, z
    std::vector<float> tangents;      // x, y, z
    std::vector<float> texCoords;     // u, v; a single pair serves every corner
    std::vector<uint32_t> colours;    // packed ARGB per vertex
    // Three vertex indices per triangle (not yet shifted into corner values).
    std::vector<uint32_t> triangles;
    std::vector<uint32_t> normalTriangles;    // empty: normals use `triangles`
    std::vector<uint32_t> binormalTriangles;  // empty: as `triangles`
    std::vector<uint32_t> tangentTriangles;   // empty: as `triangles`
    std::vector<uint32_t> texCoordTriangles;  // empty: as `triangles`
};

class Mesh : public CorvaneC_SDK_105::HostMesh {
public:
    explicit Mesh(MeshArrays arrays);
    virtual ~Mesh() = default;

    uintptr_t Slot5(uintptr_t a, uintptr_t b, uintptr_t c) override;
    int32_t HasTangentFrame12() override;
    int32_t HasTangentFrame19() override;
    int32_t HasTangentFrame26() override;
    int32_t HasTexCoords33() override;
    int32_t HasVertexColours() override;
    int32_t GetTriangleCount() override;
    int32_t HasSeparateNormalCorners() override;
    int32_t HasTangentFrame61() override;
    int32_t HasTangentFrame68() override;
    int32_t HasTexCoords75() override;
    const float* GetPosition(uint32_t index) override;
    const float* GetNormal(uint32_t index) override;
    const float* GetBinormal(uint32_t index) override;
    const float* GetTangent(uint32_t index) override;
    const float* GetTexCoord(uint32_t index) override;
    uint32_t GetVertexColour(uint32_t index) override;
    const uint32_t* GetPositionCorners(uint32_t triangle) override;
    const uint32_t* GetNormalCorners(uint32_t triangle) override;
    const uint32_t* GetBinormalCorners(uint32_t triangle) override;
    const uint32_t* GetTangentCorners(uint32_t triangle) override;
    const uint32_t* GetTexCoordCorners(uint32_t triangle) override;

    // The arrays as given, except that every index list holds corner values
    // (index << 1) as the driver reads them: the plain vertex indices are not
    // kept.
    const MeshArrays& CornerArrays() const { return arrays; }

    // Hidden vertex colours are not offered to the driver, which otherwise
    // multiplies them into every lit surface. The driver asks once a frame.
    void ShowVertexColours(bool show) { vertexColoursShown = show; }

private:
    bool HasTangentFrame() const;
    const uint32_t* Corners(const std::vector<uint32_t>& own, uint32_t triangle) const;

    MeshArrays arrays;  // index lists as corner values
    bool vertexColoursShown = true;
};

} // namespace host
