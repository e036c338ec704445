// Textures for the tests of the passes beneath the driver: texels owned here
// and entered in a registry under a stand-in handle which, like the host's,
// is only ever compared, never followed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/TextureRegistry.h"

namespace rt {

class TextureShelf {
public:
    // Keeps the texels and enters them; answers their handle.
    CorvaneC_SDK_105::IGraphicsDrvTexture* Add(TextureImage image) {
        images.push_back(std::make_unique<TextureImage>(std::move(image)));
        auto* handle = reinterpret_cast<CorvaneC_SDK_105::IGraphicsDrvTexture*>(images.back().get());
        registry.emplace(handle, images.back().get());
        return handle;
    }
    // The handle leaves the registry, as a released texture's does; the
    // texels stay, so nothing that still names it can read freed memory.
    void Remove(CorvaneC_SDK_105::IGraphicsDrvTexture* handle) { registry.erase(handle); }
    // Other texels under the same handle: a texture released and another
    // made at its address.
    void Replace(CorvaneC_SDK_105::IGraphicsDrvTexture* handle, TextureImage image) {
        images.push_back(std::make_unique<TextureImage>(std::move(image)));
        registry[handle] = images.back().get();
    }

    const TextureImage* Texels(CorvaneC_SDK_105::IGraphicsDrvTexture* handle) const {
        return FindTexture(registry, handle);
    }
    const TextureRegistry& Registry() const { return registry; }

private:
    std::vector<std::unique_ptr<TextureImage>> images;
    TextureRegistry registry;
};

// width x height texels of one colour; bytes red, green, blue, alpha.
inline TextureImage PlainTexels(uint32_t width, uint32_t height, uint8_t red, uint8_t green,
                                uint8_t blue, uint8_t alpha = 255) {
    TextureImage texels(width, height);
    const uint32_t texel =
        uint32_t(alpha) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
    for (uint32_t i = 0; i < width * height; ++i) texels.Texels()[i] = texel;
    return texels;
}

} // namespace rt
