/*
 * Tests the scene framing functions. MeshBounds covers meshes, SetSideBySide places several models
 * apart at one size on one floor, and CentreAndScale with ApplyPlacement moves a scene to the
 * origin at kFramedRadius. FramingCamera aims at the bounds for a given aspect, LightAbove places
 * the light and its photon range, and GroundUnder sizes the floor. Meshes are built as single
 * triangles whose bounding box is exactly a chosen box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "viewer/look/SceneFraming.h"

using namespace rt;

namespace {

using viewer::SceneMesh;

// A mesh whose only triangle spans the box from `low` to `high`.
SceneMesh Spanning(Vec3 low, Vec3 high) {
    SceneMesh mesh;
    // The vertices low, high and (low.x, high.y, high.z) have exactly low..high as their bounding
    // box.
    mesh.arrays.positions = {low.x, low.y, low.z, high.x, high.y, high.z, low.x, high.y, high.z};
    mesh.arrays.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    mesh.arrays.triangles = {0, 1, 2};
    return mesh;
}

Bounds3 Box(Vec3 low, Vec3 high) {
    Bounds3 bounds;
    bounds.Extend(low);
    bounds.Extend(high);
    return bounds;
}

// Bits 0, 1 and 2 of the index pick max or min on x, y and z, giving all 8 corners.
std::vector<Vec3> Corners(const Bounds3& b) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(
            {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
    return corners;
}

TEST(SceneFraming, BoundsCoverEveryMesh) {
    const Bounds3 bounds =
        viewer::MeshBounds(std::vector{Spanning({1, 2, 3}, {4, 5, 6}),
                                       Spanning({-1, 3, 4}, {0, 9, 5})});
    EXPECT_EQ(bounds.min.x, -1);
    EXPECT_EQ(bounds.min.y, 2);
    EXPECT_EQ(bounds.min.z, 3);
    EXPECT_EQ(bounds.max.x, 4);
    EXPECT_EQ(bounds.max.y, 9);
    EXPECT_EQ(bounds.max.z, 6);
    // No meshes give an empty box.
    EXPECT_TRUE(viewer::MeshBounds({}).Empty());
}

// Two models in the same place, one a thousand times the other's size: both
// must show, so each gets the same size and a place of its own on one floor.
TEST(SceneFraming, SideBySideModelsStandApartAtTheSameSize) {
    std::vector<SceneMesh> meshes{Spanning({-1, -1, -1}, {1, 1, 1}),
                                  Spanning({-1000, 0, -500}, {1000, 500, 500}),
                                  Spanning({-800, 100, -100}, {0, 900, 100})};
    // With {1, 3}, mesh 0 is read below as one model and meshes 1 and 2 as the other. Each model
    // must end with radius 10, rest on y = 0, and the second must lie wholly to the right of the
    // first on x.
    viewer::SetSideBySide(meshes, {1, 3}, 10);
    const Bounds3 small = viewer::MeshBounds(std::vector{meshes[0]});
    const Bounds3 large = viewer::MeshBounds(std::vector{meshes[1], meshes[2]});
    EXPECT_NEAR(small.Radius(), 10, 1e-3f);
    EXPECT_NEAR(large.Radius(), 10, 1e-3f);
    EXPECT_NEAR(small.min.y, 0, 1e-3f);
    EXPECT_NEAR(large.min.y, 0, 1e-3f);
    EXPECT_GT(large.min.x, small.max.x);
    // The second model's own meshes keep their places relative to each other.
    const Bounds3 first = viewer::MeshBounds(std::vector{meshes[1]});
    const Bounds3 second = viewer::MeshBounds(std::vector{meshes[2]});
    // The widths are 2000 and 800 before placement; a uniform scale keeps the ratio at 0.4.
    EXPECT_NEAR((second.max.x - second.min.x) / (first.max.x - first.min.x), 0.4f, 1e-4f);
    // The first mesh spans the second model's whole x range, so its min x is the model's min x.
    EXPECT_NEAR(first.min.x, large.min.x, 1e-3f);
}

struct BoxCase {
    Vec3 low, high;
};

class Rescale : public testing::TestWithParam<BoxCase> {};

TEST_P(Rescale, CentresOnTheOriginWithRadiusTen) {
    std::vector<SceneMesh> meshes{
        Spanning(GetParam().low, GetParam().high),
        Spanning(GetParam().low * 0.5f + GetParam().high * 0.5f, GetParam().high)};
    const std::vector<float> normalsBefore = meshes[0].arrays.normals;
    viewer::ApplyPlacement(viewer::CentreAndScale(viewer::MeshBounds(meshes)), meshes);

    const Bounds3 after = viewer::MeshBounds(meshes);
    // Scales the tolerance by the framed radius so every case is held to the same relative error.
    const float tolerance = 1e-4f * viewer::kFramedRadius;
    EXPECT_NEAR(after.Centre().x, 0, tolerance);
    EXPECT_NEAR(after.Centre().y, 0, tolerance);
    EXPECT_NEAR(after.Centre().z, 0, tolerance);
    EXPECT_NEAR(after.Radius(), viewer::kFramedRadius, tolerance);
    // Shape kept: the box's proportions are those of the original.
    const Vec3 size = GetParam().high - GetParam().low, newSize = after.max - after.min;
    // Computed in double: the radius is half the diagonal, so the scale is 2 * kFramedRadius /
    // diagonal. The squares of 1e20 or 1e-20 would overflow or underflow in float.
    const double scale =
        viewer::kFramedRadius * 2 / std::sqrt(double(size.x) * size.x +
                                              double(size.y) * size.y + double(size.z) * size.z);
    EXPECT_NEAR(newSize.x, size.x * scale, tolerance);
    EXPECT_NEAR(newSize.y, size.y * scale, tolerance);
    EXPECT_NEAR(newSize.z, size.z * scale, tolerance);
    // Moving and scaling uniformly leaves the normals' directions alone, so they must be
    // untouched.
    EXPECT_EQ(meshes[0].arrays.normals, normalsBefore);
}

// The cases run from tiny to beyond float's squares. They end with an already centred cube and a
// flat box that has zero width in x and y.
INSTANTIATE_TEST_SUITE_P(Sizes, Rescale,
                         testing::Values(BoxCase{{2, 3, 4}, {6, 5, 10}},  // off centre
                                         BoxCase{{-1e-3f, 0, 0}, {1e-3f, 2e-3f, 1e-3f}},     // tiny
                                         BoxCase{{-4e4f, -1e4f, 5e4f}, {4e4f, 1e4f, 6e4f}},  // huge
                                         // Squares beyond float's range either way.
                                         BoxCase{{1e20f, 2e20f, -3e20f}, {3e20f, 5e20f, 1e20f}},
                                         BoxCase{{1e30f, 0, 0}, {2e30f, 1e30f, 1e30f}},
                                         BoxCase{{1e-20f, 0, 0}, {3e-20f, 2e-20f, 1e-20f}},
                                         BoxCase{{-1, -1, -1}, {1, 1, 1}},
                                         BoxCase{{0, 0, 0}, {0, 0, 7}}));

TEST(SceneFraming, APointIsOnlyCentred) {
    // A single point has zero radius, so the scale stays 1 instead of dividing by zero, and only
    // the centre moves.
    const viewer::Placement placement = viewer::CentreAndScale(Box({3, 4, 5}, {3, 4, 5}));
    EXPECT_EQ(placement.scale, 1.0f);
    EXPECT_EQ(placement.centre.x, 3);
    EXPECT_EQ(placement.centre.y, 4);
    EXPECT_EQ(placement.centre.z, 5);
}

class Framing : public testing::TestWithParam<float> {};

TEST_P(Framing, CameraSeesTheWholeBoxAndLooksAtItsCentre) {
    const float aspect = GetParam();
    const Bounds3 bounds = Box({-3, 1, -2}, {5, 4, 8});
    const host::Camera camera = viewer::FramingCamera(bounds, aspect);
    const Vec3 right = Vec3::Load(&camera.orientation[0]);
    const Vec3 up = Vec3::Load(&camera.orientation[3]);
    const Vec3 back = Vec3::Load(&camera.orientation[6]);
    for (Vec3 row : {right, up, back}) EXPECT_NEAR(Length(row), 1, 1e-5f);
    EXPECT_NEAR(Dot(right, up), 0, 1e-5f);
    EXPECT_NEAR(Dot(right, back), 0, 1e-5f);
    EXPECT_NEAR(Dot(up, back), 0, 1e-5f);
    // Right crossed with up must equal back for the basis to be right-handed.
    EXPECT_NEAR(Dot(Cross(right, up), back), 1, 1e-5f);  // right-handed
    EXPECT_NEAR(right.y, 0, 1e-6f);                      // the horizon stays level
    EXPECT_GT(up.y, 0);

    const Vec3 toCentre = bounds.Centre() - camera.eye;
    // The centre lies along minus back: the projection equals the length to within a relative
    // 1e-4.
    EXPECT_NEAR(Dot(toCentre, -back), Length(toCentre), 1e-4f * Length(toCentre));

    // The image plane's half extents at unit depth, with the width widened by the aspect.
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f), halfWidth = halfHeight * aspect;
    for (Vec3 corner : Corners(bounds)) {
        const Vec3 v = corner - camera.eye;
        const float depth = -Dot(v, back);
        // ASSERT stops at a corner on or behind the near plane, before the division below uses its
        // depth.
        ASSERT_GT(depth, camera.nearDistance);
        EXPECT_LT(std::fabs(Dot(v, right)) / depth, halfWidth);
        EXPECT_LT(std::fabs(Dot(v, up)) / depth, halfHeight);
    }
    // Rays reach the far corners of the ground.
    const host::GroundPlacement ground = viewer::GroundUnder(bounds);
    // The ground is a horizontal rectangle, so the flat box's 8 corners repeat its 4 corners
    // twice.
    const Vec3 half{ground.halfSizeX, 0, ground.halfSizeZ};
    for (Vec3 corner : Corners(Box(ground.centre - half, ground.centre + half)))
        EXPECT_LT(Length(corner - camera.eye), camera.farDistance);
}

// Aspects for a 4:3, a square, a tall and a very wide window.
INSTANTIATE_TEST_SUITE_P(Aspects, Framing, testing::Values(4.0f / 3, 1.0f, 0.5f, 2.5f));

TEST(SceneFraming, LightShinesFromAboveTheCamerasLeft) {
    const Bounds3 bounds = Box({-3, 1, -2}, {5, 4, 8});
    const viewer::LightPlacement light = viewer::LightAbove(bounds);
    const Vec3 right = Vec3::Load(&viewer::FramingCamera(bounds, 4.0f / 3).orientation[0]);
    // The light is above the box top by more than the radius, and on the left of the camera's
    // right axis.
    EXPECT_GT(light.position.y, bounds.max.y + bounds.Radius());
    EXPECT_LT(Dot(light.position - bounds.Centre(), right), 0);
    EXPECT_GT(light.shadowOffset, 0);
    // A shadow offset that is positive but tiny relative to the scene.
    EXPECT_LT(light.shadowOffset, 1e-3f * bounds.Radius());
    // Photons reach every corner of the ground.
    const host::GroundPlacement ground = viewer::GroundUnder(bounds);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vec3 corner =
                ground.centre + Vec3{sx * ground.halfSizeX, 0, sz * ground.halfSizeZ};
            EXPECT_LT(Length(corner - light.position), light.photonRange);
        }
}

TEST(SceneFraming, GroundLiesUnderTheModelAndReachesPastIt) {
    const Bounds3 bounds = Box({-3, 1, -2}, {5, 4, 8});
    const host::GroundPlacement ground = viewer::GroundUnder(bounds);
    // The ground sits at the model's bottom (min y 1) under its x and z centre: (-3 + 5) / 2 = 1
    // and (-2 + 8) / 2 = 3.
    EXPECT_EQ(ground.centre.y, 1);
    EXPECT_EQ(ground.centre.x, 1);
    EXPECT_EQ(ground.centre.z, 3);
    // Wide enough for a shadow cast from the light's height.
    EXPECT_GE(ground.halfSizeX, 3 * bounds.Radius());
    EXPECT_GE(ground.halfSizeZ, 3 * bounds.Radius());
}

} // namespace
