// Attributes at a hit come from the right corners with the hit's weights.
#include "surface/HitAttributes.h"

#include <gtest/gtest.h>

#include "host/Mesh.h"

namespace {

// Two triangles over four vertices; each attribute is the vertex number
// times a per-attribute step, so a wrong corner shows in the answer.
host::MeshArrays TwoTriangles() {
    host::MeshArrays mesh;
    for (float v = 0; v < 4; ++v) {
        mesh.positions.insert(mesh.positions.end(), {v, 10 * v, 100 * v});
        mesh.normals.insert(mesh.normals.end(), {-v, -2 * v, -3 * v});
        mesh.texCoords.insert(mesh.texCoords.end(), {v, 0.5f * v});
    }
    mesh.triangles = {0, 1, 2, 1, 3, 2};
    return mesh;
}

// The hit on triangle 1 with weights 0.2, 0.3, 0.5.
RayHit HitOnSecondTriangle() {
    RayHit hit;
    hit.weight0 = 0.2f;
    hit.weight1 = 0.3f;
    hit.weight2 = 0.5f;
    hit.triangleIndex = 1;
    return hit;
}

// 0.2 a + 0.3 b + 0.5 c for vertex numbers a, b, c.
float Mix(float a, float b, float c) { return 0.2f * a + 0.3f * b + 0.5f * c; }

TEST(HitAttributes, PositionAndNormalFromThePositionCorners) {
    host::Mesh mesh(TwoTriangles());
    const Vec3 p = HitPosition(mesh, HitOnSecondTriangle());
    const Vec3 n = HitNormal(mesh, HitOnSecondTriangle());
    const float m = Mix(1, 3, 2);
    EXPECT_FLOAT_EQ(p.x, m);
    EXPECT_FLOAT_EQ(p.y, 10 * m);
    EXPECT_FLOAT_EQ(p.z, 100 * m);
    EXPECT_FLOAT_EQ(n.x, -m);
    EXPECT_FLOAT_EQ(n.y, -2 * m);
    EXPECT_FLOAT_EQ(n.z, -3 * m);
}

TEST(HitAttributes, SeparateCornersForNormalsAndTextureCoordinates) {
    host::MeshArrays arrays = TwoTriangles();
    arrays.normalTriangles = {3, 2, 1, 0, 0, 3};
    arrays.texCoordTriangles = {2, 2, 2, 3, 1, 0};
    host::Mesh mesh(std::move(arrays));
    const Vec3 n = HitNormal(mesh, HitOnSecondTriangle());
    EXPECT_FLOAT_EQ(n.x, -Mix(0, 0, 3));
    TexCoord uv;
    ASSERT_TRUE(HitTexCoord(mesh, HitOnSecondTriangle(), uv));
    EXPECT_FLOAT_EQ(uv.u, Mix(3, 1, 0));
    EXPECT_FLOAT_EQ(uv.v, 0.5f * Mix(3, 1, 0));
}

TEST(HitAttributes, NoTextureCoordinatesLeavesTheirRecord) {
    host::MeshArrays arrays = TwoTriangles();
    arrays.texCoords.clear();
    host::Mesh mesh(std::move(arrays));
    TexCoord uv{7, 8};
    EXPECT_FALSE(HitTexCoord(mesh, HitOnSecondTriangle(), uv));
    EXPECT_EQ(uv.u, 7);
    EXPECT_EQ(uv.v, 8);
}

} // namespace
