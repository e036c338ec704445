#include "scene/TextureImage.h"

#include <atomic>
#include <new>

namespace rt {

namespace {
constexpr std::align_val_t kTexelAlignment{16};
// Serials start at 1, so that 0 can stand for no texture.
std::atomic<uint64_t> lastSerial{0};
} // namespace

TextureImage::TextureImage(uint32_t width, uint32_t height)
    : serial(++lastSerial), width(width), height(height), widthMinusOne(float(width) - 1.0f) {
    // The size is taken in 64 bits: a 32-bit product could wrap and leave a
    // block smaller than the texels written into it.
    const uint64_t bytes = ByteSize();
    if (bytes > SIZE_MAX) throw std::bad_alloc();
    texels = static_cast<uint32_t*>(::operator new(std::size_t(bytes), kTexelAlignment));
}

TextureImage::TextureImage(TextureImage&& other) noexcept
    : serial(other.serial),
      texels(other.texels),
      width(other.width),
      height(other.height),
      widthMinusOne(other.widthMinusOne) {
    other.texels = nullptr;
}

TextureImage::~TextureImage() { ::operator delete(texels, kTexelAlignment); }

} // namespace rt
