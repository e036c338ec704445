// Where the traced picture lies in the client area: centred, at most the
// driver's limits, cut into bands of 16 rows and tiles of 16 x 16 pixels.
#pragma once

#include <cstdint>

namespace rt {

inline constexpr uint32_t kTileSize = 16;

struct PictureLayout {
    uint32_t xMargin = 0, yMargin = 0;
    // Counted from the limits, not from the clipped picture: bands and tiles
    // that do not fit are skipped one by one.
    uint32_t bands = 0, tileColumns = 0;
};

PictureLayout CentrePicture(uint32_t clientWidth, uint32_t clientHeight, uint32_t widthLimit,
                            uint32_t heightLimit);

// A band or tile column starting at `start` lies wholly inside a client
// extent of `extent` pixels.
constexpr bool TileFits(uint32_t start, uint32_t extent) {
    return uint64_t(start) + kTileSize <= extent;
}

} // namespace rt
