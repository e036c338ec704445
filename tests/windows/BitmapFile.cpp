/*
 * Reads a file whole into bytes and judges it as an uncompressed 24-bit bitmap with a 54-byte
 * header. Problem compares each header field with the value a width x height picture needs, then
 * checks the total size and that every row's padding is zero, returning the first mismatch as
 * text. Width, RowBytes and Pixel read straight from the bytes without bounds checks, so they rely
 * on Problem having returned empty first.
 */
#include "BitmapFile.h"

#include <fstream>
#include <iterator>

namespace {

constexpr uint32_t kPixelOffset = 54;

// Little-endian: the loop starts at the last byte so it ends up most significant, e.g. bytes 0x20
// 0x03 read with size 2 give 0x0320 = 800.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + size_t(i)];
    return value;
}

} // namespace

BitmapFile BitmapFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The {} end iterator reads to end of file; a file that does not open yields no bytes.
    return {std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {})};
}

uint32_t BitmapFile::Width() const { return Little(bytes, 18, 4); }

// Rows are padded to a multiple of four bytes: width 5 is 15 bytes of pixels, rounded up to 16.
uint32_t BitmapFile::RowBytes() const { return (Width() * 3 + 3) / 4 * 4; }

const uint8_t* BitmapFile::Pixel(uint32_t x, uint32_t row) const {
    return bytes.data() + kPixelOffset + size_t{row} * RowBytes() + size_t{x} * 3;
}

std::string BitmapFile::Problem(uint32_t width, uint32_t height) const {
    // Guards the header reads below, which would otherwise index past the end.
    if (bytes.size() < kPixelOffset) return "only " + std::to_string(bytes.size()) + " bytes";
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = rowBytes * height;
    struct Field {
        const char* name;
        size_t offset;
        int size;
        uint32_t expected;
    };
    // A positive height is what makes the rows bottom-up; the signature is the two ASCII bytes
    // "BM" read little-endian.
    const Field fields[] = {
        {"signature", 0, 2, 0x4D42},       {"file size", 2, 4, kPixelOffset + imageBytes},
        {"reserved", 6, 4, 0},             {"pixel offset", 10, 4, kPixelOffset},
        {"header size", 14, 4, 40},        {"width", 18, 4, width},
        {"height", 22, 4, height},         {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 24},     {"compression", 30, 4, 0},
        {"image size", 34, 4, imageBytes}, {"resolution", 38, 4, 0},
        {"resolution", 42, 4, 0},          {"colours used", 46, 4, 0},
        {"important colours", 50, 4, 0},
    };
    for (const Field& field : fields) {
        const uint32_t value = Little(bytes, field.offset, field.size);
        if (value != field.expected)
            return std::string(field.name) + " is " + std::to_string(value) + ", not " +
                   std::to_string(field.expected);
    }
    if (bytes.size() != kPixelOffset + imageBytes)
        return "the file has " + std::to_string(bytes.size()) + " bytes";
    // Bytes from width * 3 up to rowBytes in each row are padding and must all be zero.
    for (uint32_t row = 0; row < height; ++row)
        for (uint32_t at = width * 3; at < rowBytes; ++at)
            if (bytes[kPixelOffset + size_t{row} * rowBytes + at] != 0)
                return "row " + std::to_string(row) + " has a padding byte that is not zero";
    return {};
}
