#include "CameraState.h"

namespace {

uint32_t ChannelByte(float channel) {
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) return 0;  // also NaN
    if (scaled >= 255.0f) return 255;
    return static_cast<uint32_t>(scaled);
}

} // namespace

uint32_t GdiColourOf(const float* rgb) {
    return ChannelByte(rgb[0]) | ChannelByte(rgb[1]) << 8 | ChannelByte(rgb[2]) << 16;
}
