// Sorting the pixels of a frame that shows one red text item and the corner
// badge on a black clear colour: text pixels near where the text was queued,
// badge pixels in the top-right 128 x 128 square, anything else a stray.
// Shared by the Linux and the Windows test hosts.
#pragma once

#include <cstdint>

struct OverlayCensus {
    int textPixels = 0;
    int fullRed = 0;  // text pixels of exactly the text colour
    int badgePixels = 0;
    int strays = 0;
};

// pixelAt(x, y): the blue, green, red bytes of client pixel (x, y), y from
// the top.
template <typename PixelAt>
OverlayCensus CountOverlayPixels(uint32_t width, uint32_t height, int32_t textX, int32_t textY,
                                 uint32_t textWidth, PixelAt pixelAt) {
    OverlayCensus census;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = pixelAt(x, y);
            if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) continue;
            const bool nearText = int64_t(x) + 2 >= textX && int64_t(x) < textX + textWidth + 2 &&
                                  int64_t(y) + 4 >= textY && int64_t(y) < textY + 16;
            if (nearText && pixel[0] == 0 && pixel[1] == 0) {
                ++census.textPixels;
                census.fullRed += pixel[2] == 255;
            } else if (x + 128 >= width && y < 128) {
                ++census.badgePixels;
            } else {
                ++census.strays;
            }
        }
    return census;
}
