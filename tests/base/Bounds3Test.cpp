/*
 * Tests Bounds3, the axis-aligned box grown one point or box at a time. It covers the empty start,
 * centre and radius, minimality over seeded random clouds, combining boxes, and the NaN rules. A
 * NaN coordinate that is taken in is skipped, but a NaN already in the box stays.
 */
#include "base/Bounds3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace rt {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// NaN never compares equal, so an expected NaN is checked with isnan instead of EXPECT_EQ.
void ExpectSame(Vec3 actual, Vec3 expected) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::isnan(expected[axis]))
            EXPECT_TRUE(std::isnan(actual[axis])) << "axis " << axis;
        else
            EXPECT_EQ(actual[axis], expected[axis]) << "axis " << axis;
    }
}

TEST(Bounds3, EmptyUntilThePointsOrBoxesTakenInHoldSomething) {
    Bounds3 box;
    EXPECT_TRUE(box.Empty());
    // Taking in an empty box must leave the box empty.
    box.Extend(Bounds3{});
    EXPECT_TRUE(box.Empty());

    box.Extend(Vec3{1, -2, 3});
    EXPECT_FALSE(box.Empty());
    ExpectSame(box.Centre(), {1, -2, 3});
    // A box around a single point has min equal to max, so its radius is exactly 0.
    EXPECT_EQ(box.Radius(), 0.0f);

    Bounds3 other;
    other.Extend(box);
    EXPECT_FALSE(other.Empty());
    ExpectSame(other.min, box.min);
    ExpectSame(other.max, box.max);
}

TEST(Bounds3, CentreIsHalfwayAndRadiusHalfTheDiagonal) {
    const Vec3 low{-3, 1, -2}, high{5, 4, 8};
    Bounds3 box;
    box.Extend(high);
    box.Extend(low);
    // The centre is the mean of each axis: (-3+5)/2 = 1, (1+4)/2 = 2.5, (-2+8)/2 = 3. The diagonal
    // (8,3,10) gives a radius of 0.5·√173.
    ExpectSame(box.Centre(), {1, 2.5f, 3});
    const Vec3 diagonal = high - low;
    EXPECT_FLOAT_EQ(box.Radius(),
                    0.5f * std::sqrt(diagonal.x * diagonal.x + diagonal.y * diagonal.y +
                                     diagonal.z * diagonal.z));
}

// Seeded random clouds: the box holds every point, each of its six faces
// touches one, and boxes of two halves taken together give the whole.
TEST(Bounds3, IsTheSmallestBoxAndBoxesCombineLikeTheirPoints) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    for (int cloud = 0; cloud < 50; ++cloud) {
        // The clouds hold 1, 4, 7 and so on up to 148 points, so the first cloud is a single
        // point.
        std::vector<Vec3> points(1 + cloud * 3);
        for (Vec3& p : points) p = {coordinate(random), coordinate(random), coordinate(random)};

        Bounds3 whole, firstHalf, secondHalf;
        for (size_t i = 0; i < points.size(); ++i) {
            whole.Extend(points[i]);
            (i % 2 == 0 ? firstHalf : secondHalf).Extend(points[i]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            bool touchesMin = false, touchesMax = false;
            for (const Vec3& p : points) {
                EXPECT_LE(whole.min[axis], p[axis]);
                EXPECT_GE(whole.max[axis], p[axis]);
                // Exact equality holds because min and max are copied from the coordinates and not
                // computed.
                touchesMin |= p[axis] == whole.min[axis];
                touchesMax |= p[axis] == whole.max[axis];
            }
            EXPECT_TRUE(touchesMin && touchesMax) << "cloud " << cloud << ", axis " << axis;
        }
        Bounds3 combined = firstHalf;
        combined.Extend(secondHalf);
        ExpectSame(combined.min, whole.min);
        ExpectSame(combined.max, whole.max);
    }
}

struct NaNCase {
    const char* name;
    // The box the test starts from. An empty Bounds3 in the first case; the third starts with NaN
    // corners.
    Bounds3 start;
    Vec3 point;          // taken in first
    Bounds3 box;         // then this box
    Vec3 min, max;       // the result
};

class Bounds3NaN : public testing::TestWithParam<NaNCase> {};

// NaN is skipped per axis when taken in: in the "box" case the NaN y of the min and the NaN x of
// the max leave 0 and 1 in place. In the "start" case the NaN already in min.x and max.y survives
// both extensions.
TEST_P(Bounds3NaN, IsLeftOutWhenTakenInAndKeptWhenStartedWith) {
    const NaNCase& c = GetParam();
    Bounds3 box = c.start;
    box.Extend(c.point);
    box.Extend(c.box);
    ExpectSame(box.min, c.min);
    ExpectSame(box.max, c.max);
}

// The lambda names each instance after its case, so a failure reports "point", "box" or "start".
INSTANTIATE_TEST_SUITE_P(
    Cases, Bounds3NaN,
    testing::Values(
        NaNCase{"point", {}, {kNaN, 1, 2}, {{0, 0, 0}, {3, 3, 3}}, {0, 0, 0}, {3, 3, 3}},
        NaNCase{"box", {{0, 0, 0}, {1, 1, 1}}, {1, 1, 1}, {{-1, kNaN, -1}, {kNaN, 2, 2}},
                {-1, 0, -1}, {1, 2, 2}},
        // A box started at a corner of its own, as a tree build starts one.
        NaNCase{"start", {{kNaN, 0, 0}, {0, kNaN, 0}}, {5, 5, 5}, {{-5, -5, -5}, {1, 1, 1}},
                {kNaN, -5, -5}, {5, kNaN, 5}}),
    [](const testing::TestParamInfo<NaNCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace rt
