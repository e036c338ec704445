/*
 * Fills a mode from the platform's display mode and formats it as text for the host. It is torn
 * down through the deleting destructor, which Release calls with kDeleteMemory.
 */
#include "driver/VideoMode.h"

#include <string>

#include "sdk/ErrorHandlers.h"
#include "sdk/IString.h"

namespace rt {

RaytracingDrv::VideoMode::VideoMode(const platform::DisplayMode& mode)
    : width(mode.width),
      height(mode.height),
      bitsPerPixel(mode.bitsPerPixel),
      refreshRate(mode.refreshRate) {}

void RaytracingDrv::VideoMode::Release() { DeletingDestructor(Corvane::kDeleteMemory); }

void* RaytracingDrv::VideoMode::DeletingDestructor(uint32_t flags) {
    this->~VideoMode();
    // The memory is freed only when asked. Without kDeleteMemory the object is destroyed in place
    // and its storage stays with the caller.
    if (flags & Corvane::kDeleteMemory) ::operator delete(this);
    return this;
}

void RaytracingDrv::VideoMode::Describe(Corvane::IString* out) {
    Corvane::NeutralOnError([&] {
        if (out == nullptr) return;
        const std::wstring text = std::to_wstring(width) + L"x" + std::to_wstring(height) + L" " +
                                  std::to_wstring(bitsPerPixel) + L"bpp " +
                                  std::to_wstring(refreshRate) + L"Hz NoAA";
        out->SetWide(text.c_str());
    });
}

} // namespace rt
