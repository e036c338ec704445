// The driver window's client area and the part of it the driver ray-traces:
// a centred picture of at most 512 x 320 pixels. The rest of the window shows
// the clear colour and the overlay.
#pragma once

#include <algorithm>
#include <cstdint>

namespace viewer {

struct ClientSize {
    uint32_t width = 0, height = 0;
    bool operator==(const ClientSize&) const = default;
};

inline ClientSize TracedPicture(ClientSize client) {
    constexpr uint32_t kWidthLimit = 512, kHeightLimit = 320;
    return {std::min(kWidthLimit, client.width), std::min(kHeightLimit, client.height)};
}

} // namespace viewer
