// A driver texture as the host holds it: the handle over its texels. The
// passes beneath the driver see only the texels.
#pragma once

#include <cstdint>

#include "driver/RaytracingDrv.h"
#include "scene/TextureImage.h"
#include "sdk/IGraphicsDrvTexture.h"

namespace rt {

class RaytracingDrv::MyTexture final : public Corvane::IGraphicsDrvTexture {
public:
    // A null driver: a texture no registry hears of when it goes.
    MyTexture(RaytracingDrv* driver, TextureImage&& image);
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

    const TextureImage& Image() const { return image; }
    TextureImage& Image() { return image; }

private:
    bool flag = false;
    RaytracingDrv* driver;
    TextureImage image;
};

} // namespace rt
