/*
 * Turns texture sources and cubemap files into host images of float RGBA values from 0 to 1. Files
 * and in-memory encoded bytes are decoded by SDL_image into a surface. ToImage converts that
 * surface to one byte order and copies it row by row, flipping the rows for textures. Raw ARGB
 * texels skip SDL and are unpacked by FromRaw. Each failure becomes a std::runtime_error that
 * names what was being decoded and its name.
 */
#include "viewer/files/TextureDecoding.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace viewer {

namespace {

enum class RowOrder { AsStored, BottomUp };

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

[[noreturn]] void Fail(const std::string& what, const std::string& name,
                       const std::string& reason) {
    throw std::runtime_error("cannot decode " + what + " '" + name + "': " + reason);
}

// SDL's surfaces come in many pixel formats; one byte order (red, green,
// blue, alpha in memory) keeps the conversion to floats simple.
host::Image ToImage(SDL_Surface* decoded, const std::string& what, const std::string& name,
                    RowOrder order) {
    if (decoded == nullptr) Fail(what, name, IMG_GetError());
    // Both surfaces are owned from here, so they are freed even when a later step throws.
    SurfacePointer original(decoded, SDL_FreeSurface);
    SurfacePointer surface(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0),
                           SDL_FreeSurface);
    if (!surface) Fail(what, name, SDL_GetError());
    // Locking makes `pixels` readable; rows are stepped by the pitch, not by width times four.
    if (SDL_LockSurface(surface.get()) != 0) Fail(what, name, SDL_GetError());
    const auto width = static_cast<uint32_t>(surface->w);
    const auto height = static_cast<uint32_t>(surface->h);
    host::Image image(width, height);
    for (uint32_t row = 0; row < height; ++row) {
        const auto* bytes =
            static_cast<const uint8_t*>(surface->pixels) + std::size_t(row) * surface->pitch;
        // For example, with height 4, surface row 0 (the picture's top) lands in image row 3.
        const uint32_t y = order == RowOrder::BottomUp ? height - 1 - row : row;
        for (uint32_t x = 0; x < width; ++x)
            for (int channel = 0; channel < 4; ++channel)
                image.Pixel(x, y)[channel] = bytes[x * 4 + channel] / 255.0f;
    }
    SDL_UnlockSurface(surface.get());
    return image;
}

host::Image FromRaw(const RawImage& raw, const std::string& name) {
    // This is checked before any texel is indexed, and width times height is taken in size_t so it
    // cannot wrap at 32 bits.
    if (raw.argb.size() != std::size_t(raw.width) * raw.height)
        Fail("texture", name, "its texel count does not match its size");
    host::Image image(raw.width, raw.height);
    for (uint32_t row = 0; row < raw.height; ++row)
        for (uint32_t x = 0; x < raw.width; ++x) {
            const uint32_t texel = raw.argb[std::size_t(row) * raw.width + x];
            // Flipped like decoded textures, so raw row 0 becomes the image's top row.
            float* pixel = image.Pixel(x, raw.height - 1 - row);
            pixel[0] = (texel >> 16 & 0xFF) / 255.0f;
            pixel[1] = (texel >> 8 & 0xFF) / 255.0f;
            pixel[2] = (texel & 0xFF) / 255.0f;
            // Alpha sits in the top byte: 0x80FF0000 gives red 1, green 0, blue 0 and alpha
            // 128/255, about 0.5.
            pixel[3] = (texel >> 24) / 255.0f;
        }
    return image;
}

// SDL's own message for a missing file names neither the cause nor the file.
SDL_Surface* DecodeFile(const std::filesystem::path& file, const std::string& what) {
    std::error_code error;
    // The error_code form does not throw; a missing path and a directory both end up here.
    if (!std::filesystem::is_regular_file(file, error)) Fail(what, file.string(), "no such file");
    return IMG_Load(file.c_str());
}

// The hint matters only for formats without a signature, such as TGA.
SDL_Surface* DecodeBytes(const EncodedImage& encoded) {
    // The stream reads the bytes where they lie, and the 1 passed to IMG_LoadTyped_RW makes
    // SDL_image close it.
    SDL_RWops* stream =
        SDL_RWFromConstMem(encoded.bytes.data(), static_cast<int>(encoded.bytes.size()));
    // With no hint, SDL_image picks the format from the bytes alone.
    const char* hint = encoded.formatHint.empty() ? nullptr : encoded.formatHint.c_str();
    return IMG_LoadTyped_RW(stream, 1, hint);
}

} // namespace

host::Image DecodeTexture(const TextureSource& source) {
    if (const auto* raw = std::get_if<RawImage>(&source.data)) return FromRaw(*raw, source.name);
    SDL_Surface* decoded = std::holds_alternative<std::filesystem::path>(source.data)
                               ? DecodeFile(std::get<std::filesystem::path>(source.data), "texture")
                               : DecodeBytes(std::get<EncodedImage>(source.data));
    return ToImage(decoded, "texture", source.name, RowOrder::BottomUp);
}

host::Image LoadCubemap(const std::filesystem::path& file) {
    const std::string what = "environment cubemap";
    host::Image image = ToImage(DecodeFile(file, what), what, file.string(), RowOrder::AsStored);
    // Rows are kept as stored, so the six faces stay in file order from top to bottom.
    if (image.GetHeight() != 6 * image.GetWidth())
        throw std::runtime_error("environment cubemap '" + file.string() + "' is " +
                                 std::to_string(image.GetWidth()) + " x " +
                                 std::to_string(image.GetHeight()) +
                                 " pixels; it needs six square faces stacked vertically "
                                 "(height = 6 x width)");
    return image;
}

} // namespace viewer
