#include "scene/CameraState.h"

#include "base/Colour.h"

namespace rt {

// Each channel clamped (NaN gives 0), so none spills into its neighbour.
uint32_t PackedRgbOf(const float* rgb) {
    return uint32_t(ChannelByte(rgb[0])) | uint32_t(ChannelByte(rgb[1])) << 8 |
           uint32_t(ChannelByte(rgb[2])) << 16;
}

} // namespace rt
