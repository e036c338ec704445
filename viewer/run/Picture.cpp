#include "viewer/run/Picture.h"

#include <algorithm>

namespace viewer {

namespace {

// The rectangle at `left`, `top` (counted from the block's top-left corner)
// of the handed-back block, clipped to it. The block's rows are bottom-up
// and its pixels blue, green, red.
Picture Cut(const host::Readback& readback, int64_t left, int64_t top, int64_t width,
            int64_t height) {
    const int64_t right = std::min<int64_t>(left + width, readback.width);
    const int64_t bottom = std::min<int64_t>(top + height, readback.height);
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    Picture picture;
    if (readback.bgr == nullptr || right <= left || bottom <= top) return picture;
    picture.width = uint32_t(right - left);
    picture.height = uint32_t(bottom - top);
    picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
    uint8_t* to = picture.rgb.data();
    for (int64_t y = top; y < bottom; ++y) {
        const uint8_t* from =
            readback.bgr + (std::size_t(readback.height - 1 - y) * readback.width + left) * 3;
        for (int64_t x = left; x < right; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return picture;
}

} // namespace

Picture WholeWindow(const host::Readback& readback) {
    return Cut(readback, 0, 0, readback.width, readback.height);
}

Picture TracedBlock(const host::Readback& readback, ClientSize client) {
    const ClientSize traced = TracedPicture(client);
    // Placed as the driver places it; the block the driver hands back starts
    // below the window's top rows that do not fill 16 pixels.
    const int64_t left = (client.width - traced.width) / 2;
    const int64_t top = (client.height - traced.height) / 2 - int64_t(client.height) +
                        int64_t(readback.height);
    return Cut(readback, left, top, traced.width, traced.height);
}

} // namespace viewer
