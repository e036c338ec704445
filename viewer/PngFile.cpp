/*
 * Copies packed RGB rows into an SDL surface and saves it with SDL_image, throwing
 * std::runtime_error naming the file on any failure.
 */
#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace viewer {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Never returns, so callers can use it as an early exit without an else.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
    throw std::runtime_error("cannot write '" + file.string() + "': " + reason);
}

} // namespace

void SavePng(const Picture& picture, const std::filesystem::path& file) {
    if (picture.width == 0 || picture.height == 0) Fail(file, "the driver handed back no picture");
    // RGB24 is SDL's name for the bytes red, green, blue in that order.
    std::unique_ptr<SDL_Surface, FreeSurface> surface(SDL_CreateRGBSurfaceWithFormat(
        0, int(picture.width), int(picture.height), 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) Fail(file, SDL_GetError());
    // The picture's rows are packed, while the surface's pitch may be padded, hence one copy per
    // row; a width of 5 gives 15 bytes.
    const std::size_t rowBytes = std::size_t(picture.width) * 3;
    for (uint32_t y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch,
                    picture.rgb.data() + std::size_t(y) * rowBytes, rowBytes);
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) Fail(file, IMG_GetError());
}

} // namespace viewer
