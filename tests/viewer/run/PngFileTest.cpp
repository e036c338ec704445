/*
 * Checks viewer::SavePng by writing a picture and reading it back with SDL_image, pixel by pixel,
 * in its place. Also checks that a failed save throws a runtime_error naming the file and leaves
 * no file behind, for an empty picture as well as a real one.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tests/common/TempFolder.h"
#include "viewer/run/PngFile.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

// The pixel at column x of row y, counted from the top, as red, green, blue.
Rgb PixelOf(SDL_Surface* image, int x, int y) {
    Uint8 r, g, b;
    // Rows lie pitch bytes apart, which can exceed the width times the bytes per pixel; the
    // pixel's bytes go into a 32-bit value for SDL_GetRGB to decode in the surface's own format.
    const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * image->format->BytesPerPixel, image->format->BytesPerPixel);
    SDL_GetRGB(value, image->format, &r, &g, &b);
    return {r, g, b};
}

TEST(PngFile, KeepsEveryPixelInItsPlace) {
    constexpr uint32_t kWidth = 32, kHeight = 16;
    viewer::Picture picture{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight * 3)};
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t x = 0; x < kWidth; ++x) {
            uint8_t* pixel = &picture.rgb[(row * kWidth + x) * 3];
            // Red falls with x, green rises with the row and blue rises with x, so swapped
            // channels, flipped rows or mirrored columns would show: at x 1, row 2 the pixel is
            // 254, 32, 8.
            pixel[0] = uint8_t(255 - x);
            pixel[1] = uint8_t(row * 16);
            pixel[2] = uint8_t(x * 8);
        }
    TempFolder folder;
    const auto file = folder.path / "picture.png";
    viewer::SavePng(picture, file);

    SDL_Surface* image = IMG_Load(file.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, int(kWidth));
    EXPECT_EQ(image->h, int(kHeight));
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgb expected{uint8_t(255 - x), uint8_t(row * 16), uint8_t(x * 8)};
            ASSERT_EQ(PixelOf(image, int(x), int(row)), expected) << x << ", " << row;
        }
    SDL_FreeSurface(image);
}

TEST(PngFile, FailuresNameTheFile) {
    TempFolder folder;
    const viewer::Picture black{16, 16, std::vector<uint8_t>(16 * 16 * 3, 0)};
    const auto missingFolder = folder.path / "no-such-folder" / "picture.png";
    const auto checkMessage = [&](const viewer::Picture& picture) {
        try {
            viewer::SavePng(picture, missingFolder);
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(missingFolder.string()), std::string::npos)
                << error.what();
        }
    };
    checkMessage(black);
    // An empty picture must fail with the file's name too.
    checkMessage({});
    // Neither failed save may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

} // namespace
