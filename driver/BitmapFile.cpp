#include "driver/BitmapFile.h"

#include <vector>

namespace rt {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPixelOffset = kFileHeaderBytes + kInfoHeaderBytes;

void Put16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

} // namespace

bool WriteBitmapFile(std::FILE* file, const uint8_t* pixels, uint32_t width, uint32_t height) {
    // Rows of blue, green, red per pixel, padded with zeros to 4 bytes.
    const uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * height;

    // BITMAPFILEHEADER, then BITMAPINFOHEADER; every field little-endian.
    uint8_t header[kPixelOffset] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, kPixelOffset + imageBytes);  // file size; 6 and 8 reserved
    Put32(header + 10, kPixelOffset);              // offset of the pixel rows
    Put32(header + 14, kInfoHeaderBytes);
    Put32(header + 18, width);
    Put32(header + 22, height);                    // positive: bottom-up
    Put16(header + 26, 1);                         // planes
    Put16(header + 28, 24);                        // bits per pixel
    Put32(header + 34, imageBytes);                // 30: no compression; 38-53: 0
    bool written = std::fwrite(header, sizeof header, 1, file) == 1;

    // The frame buffer is bottom-up too, so its rows go out in memory order.
    std::vector<uint8_t> row(rowBytes, 0);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* source = pixels + size_t{y} * width * 4;
        for (uint32_t x = 0; x < width; ++x) {
            row[x * 3 + 0] = source[x * 4 + 0];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
        written &= std::fwrite(row.data(), 1, rowBytes, file) == rowBytes;
    }
    return written;
}

} // namespace rt
