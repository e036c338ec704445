/*
 * Checks MakeGroundPlane's layout and IntersectGroundPlane's ray test. The plane spans the centre
 * plus or minus the two half-extents in x and z, at the centre's height. A hit is judged by
 * whether its triangle's barycentric weights rebuild the point where the ray crosses that height.
 * Misses cover rays that point away from the plane, run parallel to it or cross outside its
 * extent.
 */
#include "scene/GroundPlane.h"

#include <gtest/gtest.h>

namespace rt {

namespace {

TEST(GroundPlane, LayoutAndFacing) {
    const GroundPlane plane = MakeGroundPlane({0, 0, 0}, 10, 20);
    const GroundTriangle& first = plane.triangles[0];
    EXPECT_EQ(first.corners[0].x, -10.0f);
    EXPECT_EQ(first.corners[0].z, -20.0f);
    EXPECT_EQ(first.corners[1].x, -10.0f);
    EXPECT_EQ(first.corners[1].z, 20.0f);
    EXPECT_EQ(first.corners[2].x, 10.0f);
    EXPECT_EQ(first.corners[2].z, -20.0f);
    for (const GroundTriangle& t : plane.triangles) {
        EXPECT_EQ(t.facing.x, 0.0f);
        // Edges of 40 along z and 20 along x give an unnormalised facing of length 800, twice the
        // triangle's area of 400, pointing along -y.
        EXPECT_EQ(t.facing.y, -800.0f);
        EXPECT_EQ(t.facing.z, 0.0f);
    }
    EXPECT_EQ(plane.triangles[1].texCoords[2][0], 8.0f);
    EXPECT_EQ(plane.triangles[1].texCoords[2][1], 0.0f);
}

struct Ray {
    Vec3 origin, direction;
};

class GroundHits : public testing::TestWithParam<Ray> {};

// The weights must rebuild the point where the ray crosses y = 1.
TEST_P(GroundHits, WeightsRebuildTheCrossingPoint) {
    const GroundPlane plane = MakeGroundPlane({2, 1, -3}, 10, 10);
    const Ray ray = GetParam();
    GroundHit hit{};
    ASSERT_TRUE(IntersectGroundPlane(plane, ray.origin, ray.direction, hit));
    // The distance to the plane y = 1. For the ray from (3, 5, -1) straight down, t = 4, so the
    // crossing point is (3, 1, -1).
    const float t = (ray.origin.y - 1.0f) / -ray.direction.y;
    const Vec3 expected = ray.origin + ray.direction * t;
    const GroundTriangle& tri = plane.triangles[hit.triangle];
    const Vec3 rebuilt = tri.corners[0] * hit.weights[0] + tri.corners[1] * hit.weights[1] +
                         tri.corners[2] * hit.weights[2];
    EXPECT_NEAR(rebuilt.x, expected.x, 1e-4f);
    EXPECT_NEAR(rebuilt.y, expected.y, 1e-4f);
    EXPECT_NEAR(rebuilt.z, expected.z, 1e-4f);
    // Weights kept within [0, 1] show that the rebuilt point lies inside the triangle that was
    // reported.
    for (float w : hit.weights) {
        EXPECT_GE(w, -1e-6f);
        EXPECT_LE(w, 1.0f + 1e-6f);
    }
}

// With centre (2, 1, -3) and half-extents 10, the plane covers x in [-8, 12] and z in [-13, 7],
// and every ray here crosses y = 1 inside it. The last ray starts outside that extent but reaches
// (-5, 1, -3) at t = 15.
INSTANTIATE_TEST_SUITE_P(Rays, GroundHits,
                         testing::Values(Ray{{3, 5, -1}, {0, -1, 0}},    // triangle 1 side
                                         Ray{{-5, 5, -9}, {0, -1, 0}},   // triangle 0 side
                                         Ray{{0, 20, 0}, {0.3f, -1, 0.2f}},
                                         Ray{{-20, 4, -3}, {1, -0.2f, 0}}));

class GroundMisses : public testing::TestWithParam<Ray> {};

TEST_P(GroundMisses, SeenOnlyFromAboveAndWithinItsExtent) {
    const GroundPlane plane = MakeGroundPlane({0, 0, 0}, 10, 10);
    GroundHit hit{};
    EXPECT_FALSE(IntersectGroundPlane(plane, GetParam().origin, GetParam().direction, hit));
}

// The ray at x = 30 crosses y = 0 outside the plane's x range of [-10, 10].
INSTANTIATE_TEST_SUITE_P(Rays, GroundMisses,
                         testing::Values(Ray{{0, 5, 0}, {0, 1, 0}},      // travelling upward
                                         Ray{{0, -5, 0}, {0, -1, 0}},    // starting below
                                         Ray{{0, 5, 0}, {1, 0, 0}},      // parallel
                                         Ray{{30, 5, 0}, {0, -1, 0}},    // beside the plane
                                         Ray{{0, -5, 0}, {0, 1, 0}}));   // from below, upward

} // namespace

} // namespace rt
