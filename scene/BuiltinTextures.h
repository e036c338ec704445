// The two pictures every driver carries: the grey tiled floor of the ground
// plane and the corner badge. Drawn by code once per Initialize, so the data
// stays readable here rather than as a block of bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/TextureImage.h"

namespace rt {

inline constexpr uint32_t kGroundTextureSize = 256;
inline constexpr uint32_t kBadgeTextureSize = 128;

// 256 x 256 pixels of three bytes (red, green, blue; all equal: grey), row by row.
std::vector<uint8_t> DrawGroundImage();
// 128 x 128 pixels of four bytes (red, green, blue, alpha), row 0 at the
// bottom: the badge quad maps v = 1 to its top edge.
std::vector<uint8_t> DrawBadgeImage();

// The two images as texels.
TextureImage GroundTexels();
TextureImage BadgeTexels();

} // namespace rt
