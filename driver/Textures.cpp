// Textures and cubemaps made from the host's images, and their registry.
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "base/Colour.h"
#include "driver/LiveResources.h"
#include "driver/MyTexture.h"
#include "driver/RaytracingDrv.h"
#include "sdk/ErrorHandlers.h"
#include "sdk/Exception.h"
#include "sdk/HostImage.h"

namespace rt {

namespace {

void FillFromImage(TextureImage& texture, Corvane::HostImage& image) {
    // Sized once from the texture, not asked of the image at every step: an
    // image that changed its answer would otherwise be written past the
    // texels.
    uint32_t* texel = texture.Texels();
    for (uint32_t y = 0; y < texture.Height(); ++y)
        for (uint32_t x = 0; x < texture.Width(); ++x) *texel++ = PackTexel(image.GetPixel(x, y));
}

} // namespace

RaytracingDrv::MyTexture* RaytracingDrv::CreateTextureFrom(Corvane::HostImage* image,
                                                           uint32_t height) {
    const uint32_t width = image->GetWidth();
    if (width == 0 || height == 0) throw Corvane::Exception(L"Sorry, the texture image is empty!");
    TextureImage texels(width, height);
    FillFromImage(texels, *image);
    auto texture = std::make_unique<MyTexture>(this, std::move(texels));
    textures.insert(texture.get());
    live_resources::AddTexture(texture.get(), &texture->Image());
    return texture.release();
}

Corvane::IGraphicsDrvTexture* RaytracingDrv::CreateTexture(Corvane::HostImage* image, uintptr_t,
                                                           Corvane::IString* error) {
    return Corvane::ReportingErrors(error, [&]() -> Corvane::IGraphicsDrvTexture* {
        if (image == nullptr) throw Corvane::Exception(L"Sorry, there is no texture image!");
        return CreateTextureFrom(image, image->GetHeight());
    });
}

Corvane::IGraphicsDrvTexture* RaytracingDrv::CreateCubemap(Corvane::HostImage* image,
                                                           Corvane::IString* error) {
    return Corvane::ReportingErrors(error, [&]() -> Corvane::IGraphicsDrvTexture* {
        if (image == nullptr) throw Corvane::Exception(L"Sorry, there is no texture image!");
        // In 64 bits: a wrapped 6 x width would let a short image through.
        const uint64_t height = image->GetHeight();
        if (uint64_t(image->GetWidth()) * 6 != height)
            throw Corvane::Exception(L"Sorry, the cubemap texture must have height=6*width!");
        return CreateTextureFrom(image, uint32_t(height));
    });
}

void RaytracingDrv::ReleaseTextures() {
    // Taken out first, so that each texture's own leaving finds nothing to
    // erase while the walk goes on.
    std::set<MyTexture*> released;
    released.swap(textures);
    for (MyTexture* texture : released)
        Corvane::NeutralOnError([&] { texture->DeletingDestructor(Corvane::kDeleteMemory); });
}

void RaytracingDrv::ForgetTexture(MyTexture* texture) {
    textures.erase(texture);
    // Quads queued with it are skipped from now on: their texture is no
    // longer live.
    live_resources::RemoveTexture(texture);
}

const TextureImage* RaytracingDrv::LiveTexture(Corvane::IGraphicsDrvTexture* texture) {
    return FindTexture(live_resources::Textures(), texture);
}

} // namespace rt
