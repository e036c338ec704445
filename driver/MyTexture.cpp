/*
 * Gives the host-facing texture handle over a TextureImage it owns. Its sizes and memory figure
 * come from the image, and when it is destroyed it asks the driver, if there is one, to forget it.
 */
#include "driver/MyTexture.h"

#include <utility>

namespace rt {

// Takes the image by moving it, leaving the caller's moved-from.
RaytracingDrv::MyTexture::MyTexture(RaytracingDrv* driver, TextureImage&& image)
    : driver(driver), image(std::move(image)) {}

RaytracingDrv::MyTexture::~MyTexture() {
    if (driver != nullptr) driver->ForgetTexture(this);
}

void RaytracingDrv::MyTexture::Release() { DeletingDestructor(Corvane::kDeleteMemory); }

Corvane::IGraphicsDrv* RaytracingDrv::MyTexture::GetOwner() { return driver; }

// Counts only the texel bytes, not the handle itself.
uint64_t RaytracingDrv::MyTexture::GetMemorySize() { return image.ByteSize(); }

void* RaytracingDrv::MyTexture::DeletingDestructor(uint32_t flags) {
    this->~MyTexture();
    if (flags & Corvane::kDeleteMemory) ::operator delete(this);
    return this;
}

uint32_t RaytracingDrv::MyTexture::GetWidth() { return image.Width(); }

uint32_t RaytracingDrv::MyTexture::GetHeight() { return image.Height(); }

bool RaytracingDrv::MyTexture::GetFlag() { return flag; }

} // namespace rt
