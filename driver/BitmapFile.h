// Saving a frame buffer as a 24-bit Windows bitmap file.
#pragma once

#include <cstdint>
#include <cstdio>

namespace rt {

// Writes `pixels` (32-bit, bottom-up rows of width x 4 bytes, as the frame
// buffer holds them) to `file` as an uncompressed bottom-up 24-bit bitmap.
// False if any write failed.
bool WriteBitmapFile(std::FILE* file, const uint8_t* pixels, uint32_t width, uint32_t height);

} // namespace rt
