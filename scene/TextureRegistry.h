// The textures a driver made for the host, by the handle the host holds, so
// that a handle is only ever compared, never followed: a stale one finds
// nothing.
#pragma once

#include <functional>
#include <map>

#include "scene/TextureImage.h"
#include "sdk/IGraphicsDrvTexture.h"

namespace rt {

using TextureRegistry =
    std::map<CorvaneC_SDK_105::IGraphicsDrvTexture*, const TextureImage*, std::less<>>;

// The texels `handle` names; null when it names none (null, released, or not
// the driver's).
inline const TextureImage* FindTexture(const TextureRegistry& registry,
                                       CorvaneC_SDK_105::IGraphicsDrvTexture* handle) {
    const auto found = registry.find(handle);
    return found == registry.end() ? nullptr : found->second;
}

} // namespace rt
