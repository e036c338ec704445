/*
 * Rounds the limits down to whole tiles, clips the result to the client, and centres it with
 * margins.
 */
#include "render/PictureLayout.h"

#include <algorithm>

namespace rt {

PictureLayout CentrePicture(uint32_t clientWidth, uint32_t clientHeight, uint32_t widthLimit,
                            uint32_t heightLimit) {
    // A limit of 500 becomes 496.
    const uint32_t widthInTiles = widthLimit / kTileSize * kTileSize;
    const uint32_t heightInTiles = heightLimit / kTileSize * kTileSize;
    const uint32_t pictureWidth = std::min(widthInTiles, clientWidth);
    const uint32_t pictureHeight = std::min(heightInTiles, clientHeight);
    PictureLayout layout;
    // With a client 300 wide and a limit of 512, the picture is 300 wide and the margin is 0.
    // tileColumns stays 32, and TileFits skips the columns that fall outside.
    layout.xMargin = (clientWidth - pictureWidth) >> 1;
    layout.yMargin = (clientHeight - pictureHeight) >> 1;
    layout.bands = heightInTiles / kTileSize;
    layout.tileColumns = widthInTiles / kTileSize;
    return layout;
}

} // namespace rt
