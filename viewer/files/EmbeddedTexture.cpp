/*
 * Copies an assimp embedded texture into a TextureSource: compressed file bytes with their format
 * hint when the height is 0, and otherwise texels packed into 32-bit ARGB words.
 */
#include "viewer/files/EmbeddedTexture.h"

#include <assimp/texture.h>

#include <cstring>

namespace viewer {

TextureSource EmbeddedTextureSource(const aiTexture& texture, std::string name) {
    if (texture.mHeight == 0) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(texture.pcData);
        // The hint is read up to HINTMAXTEXTURELEN characters at most, so a hint without a
        // terminator still ends.
        EncodedImage encoded{
            {bytes, bytes + texture.mWidth},
            std::string(texture.achFormatHint, strnlen(texture.achFormatHint, HINTMAXTEXTURELEN))};
        return {std::move(name), std::move(encoded)};
    }
    RawImage raw{texture.mWidth, texture.mHeight, {}};
    raw.argb.reserve(std::size_t(texture.mWidth) * texture.mHeight);
    for (std::size_t i = 0; i < std::size_t(texture.mWidth) * texture.mHeight; ++i) {
        const aiTexel& t = texture.pcData[i];
        raw.argb.push_back(uint32_t(t.a) << 24 | uint32_t(t.r) << 16 | uint32_t(t.g) << 8 | t.b);
    }
    return {std::move(name), std::move(raw)};
}

} // namespace viewer
