/*
 * Checks the built-in scene: a knot of at least 200,000 triangles with per-vertex colours, and a
 * mirror sphere. Both need complete orthonormal vertex frames, winding that agrees with their
 * normals, and their lowest point at y = 0. One LoadedScene is built for the whole suite and
 * shared by every test through a static pointer, so tests only read it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Vec3.h"
#include "viewer/look/DefaultScene.h"
#include "viewer/look/SceneFraming.h"

using namespace rt;

namespace {

using viewer::LoadedScene;

// Generated once: the knot alone has over 200,000 triangles.
class DefaultScene : public testing::Test {
protected:
    static void SetUpTestSuite() { scene = new LoadedScene(viewer::DefaultScene()); }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
    }
    static LoadedScene* scene;
};

LoadedScene* DefaultScene::scene = nullptr;

Vec3 At(const std::vector<float>& values, uint32_t index) {
    // The size_t cast widens index * 3 before the multiply, so indices above about 1.4 billion do
    // not wrap before the xyz triple is addressed.
    return Vec3::Load(&values[index * std::size_t(3)]);
}

TEST_F(DefaultScene, AHighpolyKnotWithColoursAndAMirror) {
    ASSERT_EQ(scene->meshes.size(), 2u);
    const viewer::SceneMesh& knot = scene->meshes[0];
    const viewer::SceneMesh& mirror = scene->meshes[1];
    EXPECT_GE(knot.arrays.triangles.size() / 3, 200000u);
    EXPECT_FALSE(knot.mirror);
    // The knot has one colour entry per vertex, while the mirror carries none.
    EXPECT_EQ(knot.arrays.colours.size(), knot.arrays.positions.size() / 3);
    EXPECT_TRUE(mirror.mirror);
    EXPECT_TRUE(mirror.arrays.colours.empty());
    EXPECT_TRUE(scene->textures.empty());
}

TEST_F(DefaultScene, EveryCornerNamesAnExistingAttribute) {
    for (const viewer::SceneMesh& mesh : scene->meshes) {
        const host::MeshArrays& a = mesh.arrays;
        ASSERT_EQ(a.triangles.size() % 3, 0u);
        // Texture coordinates keep their own index list with one entry per corner. The normal,
        // tangent and binormal index lists stay empty, so those attributes follow the position
        // indices and need one xyz per position.
        ASSERT_EQ(a.texCoordTriangles.size(), a.triangles.size());
        for (uint32_t index : a.triangles) ASSERT_LT(index, a.positions.size() / 3);
        for (uint32_t index : a.texCoordTriangles) ASSERT_LT(index, a.texCoords.size() / 2);
        // Normals and tangent frames share the position corners.
        EXPECT_TRUE(a.normalTriangles.empty() && a.tangentTriangles.empty() &&
                    a.binormalTriangles.empty());
        EXPECT_EQ(a.normals.size(), a.positions.size());
        EXPECT_EQ(a.tangents.size(), a.positions.size());
        EXPECT_EQ(a.binormals.size(), a.positions.size());
    }
}

TEST_F(DefaultScene, FramesAreOrthonormal) {
    for (const viewer::SceneMesh& mesh : scene->meshes) {
        const host::MeshArrays& a = mesh.arrays;
        for (uint32_t v = 0; v < a.positions.size() / 3; ++v) {
            const Vec3 n = At(a.normals, v), t = At(a.tangents, v), b = At(a.binormals, v);
            ASSERT_NEAR(Length(n), 1, 1e-4f) << mesh.name << " vertex " << v;
            ASSERT_NEAR(Length(t), 1, 1e-4f) << mesh.name << " vertex " << v;
            ASSERT_NEAR(Dot(n, t), 0, 1e-4f) << mesh.name << " vertex " << v;
            // The binormal only needs a component of ±1 along n × t, so either handedness passes.
            ASSERT_NEAR(std::fabs(Dot(Cross(n, t), b)), 1, 1e-4f) << mesh.name << " vertex " << v;
        }
    }
}

// Front faces (counter-clockwise corners) and vertex normals agree, so that
// the driver's back-face culling keeps the outside.
TEST_F(DefaultScene, TrianglesFaceTheWayTheirNormalsPoint) {
    for (const viewer::SceneMesh& mesh : scene->meshes) {
        const host::MeshArrays& a = mesh.arrays;
        for (std::size_t t = 0; t < a.triangles.size(); t += 3) {
            const Vec3 p0 = At(a.positions, a.triangles[t]);
            const Vec3 face = Cross(At(a.positions, a.triangles[t + 1]) - p0,
                                    At(a.positions, a.triangles[t + 2]) - p0);
            // The face normal comes from corner order. Every vertex normal of the triangle must
            // lie on its side, and a zero dot product counts as a failure.
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(Dot(face, At(a.normals, a.triangles[t + k])), 0)
                    << mesh.name << " triangle " << t / 3;
        }
    }
}

TEST_F(DefaultScene, MirrorIsARoundSphereWithOutwardNormals) {
    const host::MeshArrays& a = scene->meshes[1].arrays;
    const Bounds3 bounds = viewer::MeshBounds(std::vector{scene->meshes[1]});
    const Vec3 centre = bounds.Centre();
    // The radius is half the height of the bounds. Each vertex must lie within 0.1% of it, and
    // each normal must match the unit radial direction to within 1e-4.
    const float radius = (bounds.max.y - bounds.min.y) * 0.5f;
    for (uint32_t v = 0; v < a.positions.size() / 3; ++v) {
        const Vec3 fromCentre = At(a.positions, v) - centre;
        ASSERT_NEAR(Length(fromCentre), radius, 1e-3f * radius);
        const Vec3 n = At(a.normals, v);
        ASSERT_NEAR(Dot(n, fromCentre * (1 / Length(fromCentre))), 1, 1e-4f);
    }
}

TEST_F(DefaultScene, BothObjectsStandOnTheSameGround) {
    for (const viewer::SceneMesh& mesh : scene->meshes)
        EXPECT_NEAR(viewer::MeshBounds(std::vector{mesh}).min.y, 0, 1e-4f) << mesh.name;
}

} // namespace
