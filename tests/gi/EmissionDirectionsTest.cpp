// The spiral of photon emission directions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "gi/EmissionDirections.h"

namespace {

constexpr int32_t driverCount = 60000;

void ExpectUnit(Vec3 d) {
    EXPECT_NEAR(std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z), 1.0, 1e-6);
}

TEST(EmissionDirections, RunFromPoleToPoleUpTheSpiral) {
    std::vector<Vec3> directions;
    MakeEmissionDirections(driverCount, directions);
    ASSERT_EQ(directions.size(), size_t(driverCount));

    EXPECT_EQ(directions.front().y, 1.0f);
    EXPECT_EQ(directions.back().y, -1.0f);
    for (const Vec3& d : directions) ExpectUnit(d);
    // Between the poles the heights climb in equal steps from just above -1
    // to just below 1, so that each direction stands for the same area.
    for (int32_t k = 1; k <= driverCount - 2; ++k) {
        EXPECT_NEAR(directions[size_t(k)].y, 2.0 * k / (driverCount - 1) - 1, 1e-6) << k;
    }
}

TEST(EmissionDirections, CoverTheSphereEvenly) {
    std::vector<Vec3> directions;
    MakeEmissionDirections(driverCount, directions);

    // Any cap of the sphere holds its share of the directions: a cap of
    // half-angle a covers (1 - cos a) / 2 of the sphere.
    std::mt19937 random(42);
    std::normal_distribution<float> gauss;
    const float cosine = std::cos(0.3f);
    const double share = driverCount * (1 - cosine) / 2;
    for (int k = 0; k < 40; ++k) {
        const Vec3 axis = Normalize({gauss(random), gauss(random), gauss(random)});
        int inside = 0;
        for (const Vec3& d : directions) inside += Dot(d, axis) > cosine;
        EXPECT_NEAR(inside, share, 0.015 * share) << "cap around (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
    }
}

TEST(EmissionDirections, ThreeAreThePolesAndOnePointOnTheEquator) {
    std::vector<Vec3> directions{{7, 7, 7}};
    MakeEmissionDirections(3, directions);
    ASSERT_EQ(directions.size(), 4u);
    EXPECT_EQ(directions[0].x, 7.0f);  // appended, not replaced

    const double phi = 3.6 / std::sqrt(3.0);  // the first step from azimuth 0, at height 0
    const Vec3 expected[] = {{0, 1, 0}, {float(std::cos(phi)), 0, float(std::sin(phi))}, {0, -1, 0}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(directions[size_t(k) + 1].x, expected[k].x, 1e-6) << k;
        EXPECT_NEAR(directions[size_t(k) + 1].y, expected[k].y, 1e-6) << k;
        EXPECT_NEAR(directions[size_t(k) + 1].z, expected[k].z, 1e-6) << k;
    }
}

class EmissionCounts : public testing::TestWithParam<int32_t> {};

INSTANTIATE_TEST_SUITE_P(EmissionDirections, EmissionCounts, testing::Values(-1, 0, 1, 2, 4, 11));

TEST_P(EmissionCounts, AppendAsManyUnitDirectionsAsAskedFor) {
    std::vector<Vec3> directions;
    MakeEmissionDirections(GetParam(), directions);
    EXPECT_EQ(directions.size(), size_t(std::max(GetParam(), 0)));
    for (const Vec3& d : directions) ExpectUnit(d);
    if (directions.size() >= 2) {
        EXPECT_EQ(directions.back().y, -1.0f);
    }
}

} // namespace
