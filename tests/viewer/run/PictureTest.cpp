#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "viewer/run/Picture.h"
#include "viewer/run/PictureAverage.h"

namespace {

using viewer::ClientSize;
using viewer::Picture;

// A handed-back block whose pixel (x, y), y counted from the bottom row,
// holds blue x, green y, red 200.
struct Block {
    Block(uint32_t width, uint32_t height) : width(width), height(height) {
        bgr.resize(std::size_t(width) * height * 3);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                uint8_t* pixel = &bgr[(std::size_t(y) * width + x) * 3];
                pixel[0] = uint8_t(x);
                pixel[1] = uint8_t(y);
                pixel[2] = 200;
            }
    }
    host::Readback Readback() const { return {width, height, bgr.data()}; }

    uint32_t width, height;
    std::vector<uint8_t> bgr;
};

std::array<uint8_t, 3> At(const Picture& picture, uint32_t x, uint32_t row) {
    const uint8_t* pixel = &picture.rgb[(std::size_t(row) * picture.width + x) * 3];
    return {pixel[0], pixel[1], pixel[2]};
}

TEST(Picture, TheWholeWindowTurnsTopDownAndRedGreenBlue) {
    const Block block(48, 32);
    const Picture picture = viewer::WholeWindow(block.Readback());
    ASSERT_EQ(picture.width, 48u);
    ASSERT_EQ(picture.height, 32u);
    EXPECT_EQ(At(picture, 0, 0), (std::array<uint8_t, 3>{200, 31, 0}));
    EXPECT_EQ(At(picture, 47, 31), (std::array<uint8_t, 3>{200, 0, 47}));
}

struct BlockCase {
    const char* name;
    ClientSize client;
    uint32_t width, height;  // of the traced picture that the block holds
    uint32_t left, bottom;   // its lower-left pixel in the block, counted from the bottom
};

class TracedBlock : public testing::TestWithParam<BlockCase> {};

// The driver centres its picture of at most 512 x 320 in the window, halving
// the margins downward; the block it hands back is the window's lower left
// in whole 16-pixel steps.
TEST_P(TracedBlock, IsCutFromWhereTheDriverTracedIt) {
    const BlockCase& c = GetParam();
    const Block block(c.client.width & ~15u, c.client.height & ~15u);
    const Picture picture = viewer::TracedBlock(block.Readback(), c.client);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    const uint32_t top = c.bottom + c.height - 1;
    EXPECT_EQ(At(picture, 0, 0), (std::array<uint8_t, 3>{200, uint8_t(top), uint8_t(c.left)}));
    EXPECT_EQ(At(picture, c.width - 1, c.height - 1),
              (std::array<uint8_t, 3>{200, uint8_t(c.bottom), uint8_t(c.left + c.width - 1)}));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TracedBlock,
    testing::Values(
        // Margins 144 and 140: rows 140 to 459 from the top are 459 to 140
        // from the bottom.
        BlockCase{"Default", {800, 600}, 512, 320, 144, 140},
        // Margins 4 and 5, but the block stops at column 511 and at row 319
        // from the bottom: the picture's last 4 columns and top 5 rows lie
        // outside it.
        BlockCase{"JustLarger", {520, 330}, 508, 315, 4, 5},
        BlockCase{"Small", {128, 96}, 128, 96, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(PictureAverage, IsTheRoundedMeanOfEachChannel) {
    viewer::PictureAverage average;
    average.Add({1, 1, {0, 10, 255}});
    average.Add({1, 1, {1, 20, 255}});
    average.Add({1, 1, {1, 31, 254}});
    EXPECT_EQ(average.Mean().rgb, (std::vector<uint8_t>{1, 20, 255}));
    EXPECT_THROW(average.Add({2, 1, {0, 0, 0, 0, 0, 0}}), std::invalid_argument);
}

} // namespace
