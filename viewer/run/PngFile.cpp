#include "viewer/run/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "viewer/run/CheckedWrite.h"

namespace viewer {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
    throw std::runtime_error("cannot write '" + file.string() + "': " + reason);
}

// An SDL stream that appends what is written to a byte vector, so that the
// encoder's output reaches the disk through one checked write.
size_t AppendToVector(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size * count);
    return count;
}

struct FreeStream {
    void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
};

} // namespace

void SavePng(const Picture& picture, const std::filesystem::path& file) {
    if (picture.width == 0 || picture.height == 0) Fail(file, "the driver handed back no picture");
    // RGB24 is SDL's name for the bytes red, green, blue in that order.
    std::unique_ptr<SDL_Surface, FreeSurface> surface(SDL_CreateRGBSurfaceWithFormat(
        0, int(picture.width), int(picture.height), 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) Fail(file, SDL_GetError());
    const std::size_t rowBytes = std::size_t(picture.width) * 3;
    for (uint32_t y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch,
                    picture.rgb.data() + std::size_t(y) * rowBytes, rowBytes);
    std::vector<uint8_t> encoded;
    std::unique_ptr<SDL_RWops, FreeStream> stream(SDL_AllocRW());
    if (!stream) Fail(file, SDL_GetError());
    // SDL_AllocRW leaves the other operations unset: this stream neither
    // reads nor seeks.
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops*) { return 0; };
    stream->write = AppendToVector;
    stream->hidden.unknown.data1 = &encoded;
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) Fail(file, IMG_GetError());
    WriteWholeFile(file, encoded);
}

} // namespace viewer
