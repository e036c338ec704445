// The four-lane triangle test against a double-precision solution of the
// same ray-plane problem, on random triangles and rays kept clear of the
// edges, the plane and t_max, where single precision cannot decide otherwise.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "accel/Ray.h"
#include "accel/TriangleTest.h"

namespace rt {

namespace {

struct Exact {
    double t, u, v;
    double facing;  // direction . ((p1 - p0) x (p2 - p0)); negative: front face
};

// Solves origin + t d = p0 + u (p1 - p0) + v (p2 - p0) by Cramer's rule.
Exact Solve(const TriangleCorners& p, Vec3 origin, Vec3 d) {
    auto sub = [](Vec3 a, Vec3 b) { return std::array<double, 3>{double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z}; };
    auto cross = [](std::array<double, 3> a, std::array<double, 3> b) {
        return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](std::array<double, 3> a, std::array<double, 3> b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const std::array<double, 3> a = sub(p[1], p[0]), b = sub(p[2], p[0]), r = sub(origin, p[0]);
    const std::array<double, 3> minusD = {-double(d.x), -double(d.y), -double(d.z)};
    // [a b -d] (u v t)^T = r
    const double det = dot(a, cross(b, minusD));
    return {dot(a, cross(b, r)) / det, dot(r, cross(b, minusD)) / det, dot(a, cross(r, minusD)) / det,
            -dot(minusD, cross(a, b))};
}

TEST(CrossTriangle, AgreesWithADoublePrecisionSolution) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> coordinate(-10, 10);
    auto point = [&] { return Vec3(coordinate(random), coordinate(random), coordinate(random)); };
    constexpr double kMargin = 1e-3;
    int hits = 0, misses = 0;
    for (int i = 0; i < 20000; ++i) {
        const TriangleCorners p = {point(), point(), point()};
        const Vec3 origin = point();
        const Vec3 direction = point() - origin;
        const float tMax = std::uniform_real_distribution<float>(0.2f, 2)(random);
        const bool cull = i % 2 == 0;
        const Exact exact = Solve(p, origin, direction);
        if (std::fabs(exact.facing) < kMargin) continue;  // nearly edge-on

        const double w0 = 1 - exact.u - exact.v;
        const bool inside = exact.u > kMargin && exact.v > kMargin && w0 > kMargin &&
                            exact.t > kMargin && exact.t < tMax - kMargin && (!cull || exact.facing < 0);
        const bool outside = exact.u < -kMargin || exact.v < -kMargin || w0 < -kMargin ||
                             exact.t < -kMargin || exact.t > tMax + kMargin || (cull && exact.facing > 0);
        if (!inside && !outside) continue;

        const TriangleCrossing crossing = CrossTriangle(p, Ray::Single(origin, direction, tMax), cull);
        ASSERT_EQ(crossing.lanes & 1, inside ? 1 : 0) << "case " << i;
        if (!inside) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_NEAR(crossing.t[0], exact.t, 1e-4 * (1 + exact.t)) << "case " << i;
        EXPECT_NEAR(crossing.u[0], exact.u, 1e-4) << "case " << i;
        EXPECT_NEAR(crossing.v[0], exact.v, 1e-4) << "case " << i;
    }
    // Both outcomes must have been put to the test.
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 5000);
}

TEST(CrossTriangle, LanesAreIndependent) {
    const TriangleCorners p = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    const Vec3 origins[4] = {{0.2f, 0.3f, 5}, {0.2f, 0.3f, -5}, {2, 2, 5}, {0.1f, 0.1f, 1}};
    const Vec3 directions[4] = {{0, 0, -1}, {0, 0, 1}, {0, 0, -1}, {0, 0, -2}};
    const float maxDistances[4] = {100, 100, 100, 0.4f};
    // Lane 0 hits a front face, lane 1 the back, lane 2 misses, lane 3 falls
    // short (t = 0.5).
    EXPECT_EQ(CrossTriangle(p, Ray::Lanes(origins, directions, maxDistances), false).lanes, 0b0011);
    EXPECT_EQ(CrossTriangle(p, Ray::Lanes(origins, directions, maxDistances), true).lanes, 0b0001);
}

} // namespace

} // namespace rt
