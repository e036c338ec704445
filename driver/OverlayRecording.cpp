// 2D overlay requests: text and textured quads drawn over the picture, and
// the measurement of text for the host's layout.
#include <cwchar>
#include <optional>

#include "driver/MyTexture.h"
#include "driver/RaytracingDrv.h"
#include "render/OverlayText.h"
#include "scene/BuiltinTextures.h"
#include "sdk/ErrorHandlers.h"
#include "sdk/IString.h"

namespace rt {

namespace {
// Drawn as it is: white times the texels, opaque where they are.
constexpr float kBadgeColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

void RaytracingDrv::AddText(int32_t x, int32_t y, Corvane::IString* text, const float* colour) {
    Corvane::NeutralOnError([&] {
        if (text == nullptr || colour == nullptr || text->IsEmpty()) return;
        const wchar_t* characters = text->GetWide();
        if (characters == nullptr) return;
        frameScene.textItems.push_back({x, y, characters, Colour::Load(colour)});
    });
}

void RaytracingDrv::MeasureText(Corvane::IString* text, uint32_t* width, uint32_t* height) {
    Corvane::NeutralOnError([&] {
        const wchar_t* characters = text != nullptr ? text->GetWide() : nullptr;
        if (height != nullptr) *height = fontHeight;
        const size_t length = characters != nullptr ? std::wcslen(characters) : 0;
        // Without a frame buffer there is no font to measure with.
        if (width != nullptr)
            *width = frameBuffer.Exists() ? TextWidth(frameBuffer.Surface(), characters, length)
                                          : 0;
    });
}

void RaytracingDrv::QueueQuad(QuadMap& quads, uint32_t x, uint32_t y, uint32_t width,
                              uint32_t height, Corvane::IGraphicsDrvTexture* texture,
                              const float* colour, float leftU, float topV, float rightU,
                              float bottomV) {
    Corvane::NeutralOnError([&] {
        if (colour == nullptr) return;
        // Only live textures of this process's drivers can be sampled;
        // anything else is left out rather than read.
        const TextureImage* texels = LiveTexture(texture);
        if (texture != nullptr && texels == nullptr) return;
        QueuedQuads& queued = quads[texture];
        const uint64_t serial = texels != nullptr ? texels->Serial() : 0;
        // Quads of a texture released since, whose address the new one took,
        // go with it.
        if (queued.textureSerial != serial) {
            queued.quads.clear();
            queued.textureSerial = serial;
        }
        // The sums wrap as 32-bit values; the pass clips what wraps.
        queued.quads.push_back({x, y, x + width, y + height, Colour::Load(colour), leftU, topV,
                                rightU, bottomV});
    });
}

void RaytracingDrv::AddQuad(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                            Corvane::IGraphicsDrvTexture* texture, const float* colour,
                            float leftU, float topV, float rightU, float bottomV) {
    QueueQuad(frameScene.quadsUnderText, x, y, width, height, texture, colour, leftU, topV, rightU,
              bottomV);
}

void RaytracingDrv::AddQuadOverText(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                    Corvane::IGraphicsDrvTexture* texture, const float* colour,
                                    float leftU, float topV, float rightU, float bottomV) {
    QueueQuad(frameScene.quadsOverText, x, y, width, height, texture, colour, leftU, topV, rightU,
              bottomV);
}

std::optional<FrameQuad> RaytracingDrv::BadgeQuad() const {
    if (badgeTexture == nullptr) return std::nullopt;
    FrameQuad badge;
    badge.handle = badgeTexture;
    badge.texture = &badgeTexture->Image();
    // Wraps as any quad's sums do when the client is narrower than the badge;
    // the pass clips what wraps.
    const uint32_t left = clientWidth - kBadgeTextureSize;
    badge.quad = {left, 0, left + kBadgeTextureSize, kBadgeTextureSize, Colour::Load(kBadgeColour),
                  0.0f, 1.0f, 1.0f, 0.0f};
    return badge;
}

} // namespace rt
