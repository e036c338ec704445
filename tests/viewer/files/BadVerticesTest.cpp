// Faces on vertices that are not finite go, and so do vertices no face uses;
// what stays is renumbered with every per-vertex attribute in step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewer/files/BadVertices.h"

namespace {

// Non-finite values written into one vertex's x to make it bad.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Five vertices along x (vertex i at x = i, colour i), two triangles.
host::MeshArrays Strip() {
    // Every attribute of vertex v carries v (x, normal z, u and colour), so after renumbering each
    // kept vertex still shows which old vertex it was.
    host::MeshArrays mesh;
    for (uint32_t v = 0; v < 5; ++v) {
        mesh.positions.insert(mesh.positions.end(), {float(v), float(v % 2), 0});
        mesh.normals.insert(mesh.normals.end(), {0, 0, float(v)});
        mesh.texCoords.insert(mesh.texCoords.end(), {float(v), 0});
        mesh.colours.push_back(v);
    }
    // Two faces that share vertex 2.
    mesh.triangles = {0, 1, 2, 2, 3, 4};
    return mesh;
}

struct Case {
    const char* name;
    uint32_t badVertex;  // its x becomes `value`
    float value;
    std::size_t facesDropped, verticesDropped;
    // For example, a NaN at vertex 0 drops face 0; vertices 0, 1 and the unused 5 go too, so 3 are
    // dropped and 2, 3, 4 are kept.
    std::vector<uint32_t> keptVertices;  // old numbers, in order
};

class DropBadVertices : public testing::TestWithParam<Case> {};

TEST_P(DropBadVertices, KeepsTheRestInStep) {
    const Case c = GetParam();
    host::MeshArrays mesh = Strip();
    // No face uses vertex 5, so every case drops it; that is the whole of AnUnusedNaN's one
    // dropped vertex.
    mesh.positions.insert(mesh.positions.end(), {9, 9, 9});  // vertex 5, unused
    mesh.normals.insert(mesh.normals.end(), {0, 0, 5});
    mesh.texCoords.insert(mesh.texCoords.end(), {5, 0});
    mesh.colours.push_back(5);
    mesh.positions[c.badVertex * 3] = c.value;

    const viewer::VertexCleanup cleanup = viewer::DropBadVertices(mesh);
    EXPECT_EQ(cleanup.facesDropped, c.facesDropped);
    EXPECT_EQ(cleanup.verticesDropped, c.verticesDropped);
    ASSERT_EQ(mesh.positions.size(), c.keptVertices.size() * 3);
    ASSERT_EQ(mesh.colours.size(), c.keptVertices.size());
    for (std::size_t v = 0; v < c.keptVertices.size(); ++v) {
        EXPECT_EQ(mesh.colours[v], c.keptVertices[v]);
        EXPECT_EQ(mesh.normals[v * 3 + 2], float(c.keptVertices[v]));
        EXPECT_EQ(mesh.texCoords[v * 2], float(c.keptVertices[v]));
        // The bad vertex's x is the planted non-finite value, so only its other attributes are
        // compared.
        if (c.keptVertices[v] != c.badVertex) {
            EXPECT_EQ(mesh.positions[v * 3], float(c.keptVertices[v]));
        }
    }
    // Each corner still names the vertex it named.
    const std::vector<uint32_t> before = Strip().triangles;
    std::vector<uint32_t> corners;
    for (uint32_t index : mesh.triangles) corners.push_back(c.keptVertices.at(index));
    EXPECT_EQ(corners.size(), before.size() - 3 * c.facesDropped);
    for (std::size_t k = 0; k < corners.size(); ++k)
        EXPECT_EQ(corners[k], before[k + (c.facesDropped > 0 && c.badVertex < 2 ? 3 : 0)]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropBadVertices,
    testing::Values(Case{"AnUnusedNaN", 5, kNaN, 0, 1, {0, 1, 2, 3, 4}},
                    Case{"ANaNInTheFirstFace", 0, kNaN, 1, 3, {2, 3, 4}},
                    Case{"AnInfinityInTheLastFace", 4, kInf, 1, 3, {0, 1, 2}},
                    Case{"ANaNBothFacesUse", 2, -kInf, 2, 6, {}}),
    [](const auto& info) { return info.param.name; });

// The texture coordinates have their own index list; dropping face 0 removes its three texture
// indices {0, 1, 0} and leaves the values in texCoords as they were, while triangles renumber old
// 2, 3, 4 to 0, 1, 2.
TEST(DropBadVertices, SeparateIndexArraysKeepTheirOwnValues) {
    host::MeshArrays mesh = Strip();
    mesh.texCoords = {0, 0, 1, 1};
    mesh.texCoordTriangles = {0, 1, 0, 1, 0, 1};
    mesh.positions[0] = kNaN;
    EXPECT_EQ(viewer::DropBadVertices(mesh).facesDropped, 1u);
    EXPECT_EQ(mesh.texCoordTriangles, (std::vector<uint32_t>{1, 0, 1}));
    EXPECT_EQ(mesh.texCoords.size(), 4u);
    EXPECT_EQ(mesh.triangles, (std::vector<uint32_t>{0, 1, 2}));
}

// With every vertex finite and used, nothing is dropped and nothing is renumbered.
TEST(DropBadVertices, AGoodMeshIsUntouched) {
    host::MeshArrays mesh = Strip();
    const viewer::VertexCleanup cleanup = viewer::DropBadVertices(mesh);
    EXPECT_EQ(cleanup.facesDropped + cleanup.verticesDropped, 0u);
    EXPECT_EQ(mesh.positions, Strip().positions);
    EXPECT_EQ(mesh.triangles, Strip().triangles);
}

} // namespace
