// Reading back a screenshot: a 24-bit bottom-up Windows bitmap file, checked
// field by field against the layout a viewer expects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct BitmapFile {
    // Empty if the file cannot be read.
    static BitmapFile Read(const std::filesystem::path& path);

    // What is wrong with the file as a width x height picture; empty if
    // nothing is.
    std::string Problem(uint32_t width, uint32_t height) const;

    // Blue, green, red of pixel x in memory row `row` (row 0 is the bottom).
    const uint8_t* Pixel(uint32_t x, uint32_t row) const;

    uint32_t RowBytes() const;
    uint32_t Width() const;

    std::vector<uint8_t> bytes;
};
