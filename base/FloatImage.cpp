/*
 * Allocates and frees FloatImage's aligned pixel store; Resize releases first, so old contents
 * never survive, and a zero width or height leaves the image empty.
 */
#include "base/FloatImage.h"

#include <new>

namespace rt {

namespace {
constexpr std::align_val_t kAlignment{16};
constexpr size_t kEntryBytes = 4 * sizeof(float);
} // namespace

void FloatImage::Resize(uint32_t newWidth, uint32_t newHeight) {
    Release();
    const size_t bytes = size_t{newWidth} * newHeight * kEntryBytes;
    if (bytes == 0) return;
    // The sizes are set only after this allocation succeeds, so a throw leaves the image empty.
    data = static_cast<float*>(::operator new(bytes, kAlignment));
    width = newWidth;
    height = newHeight;
}

void FloatImage::Release() {
    if (data != nullptr) ::operator delete(data, kAlignment);
    data = nullptr;
    width = 0;
    height = 0;
}

} // namespace rt
