// The frame buffer's row layout and the float image beside it.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/FloatImage.h"
#include "driver/FrameBuffer.h"
#include "tests/common/FakePlatform.h"

namespace rt {

namespace {

TEST(FrameBuffer, RowsAreBottomUpWithoutGaps) {
    fake::FakeSystem machine;
    auto platform = machine.MakePlatform();
    auto window = platform->OpenWindow({});
    FrameBuffer buffer;
    buffer.Create(*platform, *window, nullptr, 801, 601);

    EXPECT_EQ(buffer.Width(), 801u);
    EXPECT_EQ(buffer.Height(), 601u);
    // 801 pixels of 4 bytes each make 3204 bytes per row, with no padding.
    EXPECT_EQ(buffer.RowBytes(), 3204u);
    EXPECT_EQ(buffer.MemoryRow(1) - buffer.MemoryRow(0), 3204);
    // Rows are stored bottom-up, so the bottom client row (600) is the first memory row, and
    // client row 0 starts 600 * 3204 bytes in.
    EXPECT_EQ(buffer.ClientRow(600), buffer.Pixels());
    EXPECT_EQ(buffer.ClientRow(0), buffer.Pixels() + 600 * 3204);
    // The fake surface holds 4 bytes for every pixel of the 801 x 601 buffer.
    EXPECT_EQ(machine.LastSurface()->pixels.size(), 801u * 601u * 4u);
}

TEST(FrameBuffer, ReleaseLeavesNoPixels) {
    fake::FakeSystem machine;
    auto platform = machine.MakePlatform();
    auto window = platform->OpenWindow({});
    FrameBuffer buffer;
    buffer.Create(*platform, *window, nullptr, 16, 16);
    buffer.Release();
    EXPECT_FALSE(buffer.Exists());
    EXPECT_EQ(buffer.Pixels(), nullptr);
    // The fake keeps the surface's record after release, so the test can see it was closed.
    EXPECT_FALSE(machine.LastSurface()->open);
}

TEST(FloatImage, HoldsFourAlignedFloatsPerPixel) {
    FloatImage image;
    image.Resize(801, 601);
    EXPECT_EQ(image.Width(), 801u);
    EXPECT_EQ(image.Height(), 601u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.Data()) % 16, 0u);
    // Row 1 starts 801 * 4 floats after row 0: there is no gap between rows.
    EXPECT_EQ(image.At(0, 1) - image.Data(), 801 * 4);
    // The last entry is writable (the sanitizer build checks the bounds).
    image.At(800, 600)[3] = -1.0f;
    image.Release();
    EXPECT_EQ(image.Data(), nullptr);
}

TEST(FloatImage, AnEmptySizeHoldsNothing) {
    FloatImage image;
    // A zero width allocates nothing, even with a non-zero height.
    image.Resize(0, 600);
    EXPECT_EQ(image.Data(), nullptr);
    EXPECT_EQ(image.Width(), 0u);
}

} // namespace

} // namespace rt
