/*
 * Tests Normalize and Reflect from VectorMath, including a tiny length and the zero vector.
 */
#include "base/VectorMath.h"

#include <gtest/gtest.h>

namespace rt {

namespace {

TEST(VectorMath, NormalizeGivesUnitLength) {
    const Vec3 n = Normalize({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    // A length far below float precision is still measured in double.
    const Vec3 tiny = Normalize({1e-30f, 0, 1e-30f});
    EXPECT_NEAR(tiny.x, 0.70710678f, 1e-6f);
}

TEST(VectorMath, ZeroLengthIsLeftAsItIs) {
    // A zero vector comes back as zeros, not as NaN from a zero divide.
    const Vec3 zero = Normalize({0, 0, 0});
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
}

TEST(VectorMath, ReflectMirrorsAboutTheNormal) {
    // (1,-1,0) mirrored about +y is (1,1,0), and the expected values show that the result is unit
    // length.
    const Vec3 r = Reflect({1, -1, 0}, {0, 1, 0});
    EXPECT_NEAR(r.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(r.y, 0.70710678f, 1e-6f);
    EXPECT_EQ(r.z, 0.0f);
}

} // namespace

} // namespace rt
