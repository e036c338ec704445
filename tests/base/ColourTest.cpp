// A channel's float value as a pixel byte.
#include "base/Colour.h"

#include <gtest/gtest.h>

#include <limits>

namespace rt {

namespace {

struct ByteCase {
    float value;
    uint8_t byte;
};

class ChannelBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(ChannelBytes, AreTruncatedAndSaturated) {
    EXPECT_EQ(ChannelByte(GetParam().value), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ChannelBytes,
    testing::Values(ByteCase{1.0f, 255}, ByteCase{0.999f, 254}, ByteCase{0.5f, 127},
                    ByteCase{0.0f, 0},
                    // Out of range or not a number: no integer conversion overflows.
                    ByteCase{1.5f, 255}, ByteCase{-0.5f, 0}, ByteCase{1e30f, 255},
                    ByteCase{std::numeric_limits<float>::quiet_NaN(), 0},
                    ByteCase{-std::numeric_limits<float>::infinity(), 0}));

} // namespace

} // namespace rt
