// Where a material's texture comes from: an image file, or image data the
// model file carries inside it (compressed file bytes or raw texels).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace viewer {

// The bytes of an image file (PNG, JPEG, ...) embedded in a model.
struct EncodedImage {
    std::vector<uint8_t> bytes;
    std::string formatHint;  // a file extension such as "png", or empty
};

// Decoded texels embedded in a model, top row first.
struct RawImage {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> argb;  // packed: alpha bits 24-31, red 16-23, green 8-15, blue 0-7
};

struct TextureSource {
    // The image file's path, or the model's path and the embedded reference;
    // it identifies the texture and names it in messages.
    std::string name;
    std::variant<std::filesystem::path, EncodedImage, RawImage> data;
};

} // namespace viewer
