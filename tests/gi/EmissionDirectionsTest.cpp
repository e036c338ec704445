// The spiral of photon emission directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "gi/EmissionDirections.h"

namespace rt {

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
    // Between the poles the heights climb in equal steps from the south pole
    // to the north, so that each direction stands for the same area: the
    // same step from -1 to the first, between neighbours, and from the last
    // to 1.
    std::vector<double> heights{-1.0};
    for (size_t k = 1; k + 1 < directions.size(); ++k) heights.push_back(directions[k].y);
    heights.push_back(1.0);
    const double step = 2.0 / double(heights.size() - 1);
    for (size_t k = 1; k < heights.size(); ++k)
        ASSERT_NEAR(heights[k] - heights[k - 1], step, 1e-6) << k;
}

TEST(EmissionDirections, NeighboursAlongTheSpiralAreEquallyFarApart) {
    // The azimuth advances more on the small rings near the poles, so that
    // the step from one direction to the next is about the same everywhere
    // (a constant azimuth step would crowd the poles); and no two directions
    // clump closer than half the mean spacing of that many points.
    constexpr int32_t count = 2000;
    std::vector<Vec3> directions;
    MakeEmissionDirections(count, directions);
    std::vector<double> steps;
    for (size_t k = 1; k + 2 < directions.size(); ++k)
        steps.push_back(Length(directions[k + 1] - directions[k]));
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    size_t near = 0;
    for (double step : steps) {
        EXPECT_NEAR(step, median, 0.25 * median);
        near += std::abs(step - median) < 0.03 * median;
    }
    EXPECT_GE(near, steps.size() * 98 / 100);

    const double meanSpacing = std::sqrt(4.0 * 3.14159265358979 / count);
    for (size_t i = 0; i < directions.size(); ++i)
        for (size_t j = i + 1; j < directions.size(); ++j)
            ASSERT_GT(Length(directions[i] - directions[j]), 0.5 * meanSpacing) << i << ", " << j;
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

    EXPECT_EQ(directions[1].y, 1.0f);
    EXPECT_NEAR(directions[2].y, 0.0, 1e-6);
    ExpectUnit(directions[2]);
    EXPECT_EQ(directions[3].y, -1.0f);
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

} // namespace rt
