/*
 * Implements the driver's texture object, which allocates its texel block aligned and sized in 64
 * bits, frees it on destruction and then notifies the driver it holds. It also answers the host's
 * queries on size and owner. Release goes through DeletingDestructor with the free bit, the same
 * path as the host's slot.
 */
#include "MyTexture.h"

#include <new>

namespace {
constexpr std::align_val_t kTexelAlignment{16};
}

RaytracingDrv::MyTexture::MyTexture(RaytracingDrv* driver, uint32_t width, uint32_t height)
    : driver(driver), width(width), height(height), widthMinusOne(float(width) - 1.0f) {
    // The size is taken in 64 bits: a 32-bit product could wrap and leave a
    // block smaller than the texels written into it.
    const uint64_t bytes = uint64_t(width) * height * sizeof(uint32_t);
    // Only where size_t is narrower than 64 bits can this fire; such a block is refused as an
    // allocation failure.
    if (bytes > SIZE_MAX) throw std::bad_alloc();
    texels = static_cast<uint32_t*>(::operator new(std::size_t(bytes), kTexelAlignment));
}

RaytracingDrv::MyTexture::~MyTexture() {
    ::operator delete(texels, kTexelAlignment);
    texels = nullptr;
    // A texture made with a null driver skips this notification.
    if (driver != nullptr) driver->ForgetTexture(this);
}

void RaytracingDrv::MyTexture::Release() { DeletingDestructor(Corvane::kDeleteMemory); }

Corvane::IGraphicsDrv* RaytracingDrv::MyTexture::GetOwner() { return driver; }

uint64_t RaytracingDrv::MyTexture::GetMemorySize() {
    // Recomputed in 64 bits as the constructor does, e.g. 4096 by 4096 gives 67108864 bytes.
    return uint64_t(width) * height * sizeof(uint32_t);
}

void* RaytracingDrv::MyTexture::DeletingDestructor(uint32_t flags) {
    this->~MyTexture();
    if (flags & Corvane::kDeleteMemory) ::operator delete(this);
    return this;
}

uint32_t RaytracingDrv::MyTexture::GetWidth() { return width; }

uint32_t RaytracingDrv::MyTexture::GetHeight() { return height; }

bool RaytracingDrv::MyTexture::GetFlag() { return flag; }
