// A driver texture: packed 32-bit texels (alpha in bits 24-31, red 16-23,
// green 8-15, blue 0-7; in memory blue, green, red, alpha like a frame-buffer
// pixel), row by row from row 0, in a 16-byte-aligned block it owns. A
// cubemap is six square faces stacked vertically: +X, -X, +Y, -Y, +Z, -Z.
#pragma once

#include <cstdint>

#include "display/RaytracingDrv.h"
#include "sdk/IGraphicsDrvTexture.h"

class RaytracingDrv::MyTexture final : public Corvane::IGraphicsDrvTexture {
public:
    // Texels are left uninitialised; throws std::bad_alloc.
    MyTexture(RaytracingDrv* driver, uint32_t width, uint32_t height);
    MyTexture(const MyTexture&) = delete;
    MyTexture& operator=(const MyTexture&) = delete;
    ~MyTexture();

    void Release() override;
    Corvane::IGraphicsDrv* GetOwner() override;
    uint64_t GetMemorySize() override;
    void* DeletingDestructor(uint32_t flags) override;
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    bool GetFlag() override;

    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    // The float value of width - 1, by which the samplers scale coordinates.
    float WidthMinusOne() const { return widthMinusOne; }
    uint32_t Texel(uint32_t x, uint32_t y) const { return texels[std::size_t(y) * width + x]; }
    uint32_t* Texels() { return texels; }

private:
    bool flag = false;
    RaytracingDrv* driver;
    uint32_t* texels = nullptr;
    uint32_t width;
    uint32_t height;
    float widthMinusOne;
};

// The texture of `registry` that `handle` names; null when it names none
// (null, released, or not the driver's), so that a stale handle from the host
// is never followed.
RaytracingDrv::MyTexture* FindTexture(const RaytracingDrv::TextureRegistry& registry,
                                      Corvane::IGraphicsDrvTexture* handle);
