// 2D overlay requests: text and textured quads drawn over the picture, and
// the measurement of text for the host's layout.
#include <cwchar>

#include "BuiltinTextures.h"
#include "CodePoints.h"
#include "MyTexture.h"
#include "display/RaytracingDrv.h"
#include "sdk/ErrorHandlers.h"
#include "sdk/IString.h"

namespace {
// Drawn as it is: white times the texels, opaque where they are.
constexpr float kBadgeColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

void RaytracingDrv::AddText(int32_t x, int32_t y, Corvane::IString* text, const float* colour) {
    Corvane::NeutralOnError([&] {
        if (text == nullptr || colour == nullptr || text->IsEmpty()) return;
        const wchar_t* characters = text->GetWide();
        if (characters == nullptr) return;
        frameScene.textItems.push_back({x, y, characters, Rgba::Load(colour)});
    });
}

uint32_t RaytracingDrv::TextWidth(const wchar_t* text, size_t length) {
    if (!frameBuffer.Exists()) return 0;
    platform::Surface& surface = frameBuffer.Surface();
    float sum = 0.0f;
    for (const wchar_t *next = text, *end = text + length; next != end;) {
        platform::AbcWidths widths;
        if (surface.CharacterWidths(NextCodePoint(next, end), widths))
            sum += widths.a + widths.b + widths.c;
    }
    // Truncated toward zero; a sum no width can hold (negative, NaN, too
    // large) is none.
    constexpr float kWidthLimit = 4294967296.0f;
    return sum >= 0.0f && sum < kWidthLimit ? uint32_t(sum) : 0;
}

void RaytracingDrv::MeasureText(Corvane::IString* text, uint32_t* width, uint32_t* height) {
    Corvane::NeutralOnError([&] {
        const wchar_t* characters = text != nullptr ? text->GetWide() : nullptr;
        if (height != nullptr) *height = fontHeight;
        const size_t length = characters != nullptr ? std::wcslen(characters) : 0;
        if (width != nullptr) *width = TextWidth(characters, length);
    });
}

void RaytracingDrv::QueueQuad(QuadMap& quads, uint32_t x, uint32_t y, uint32_t width,
                              uint32_t height, Corvane::IGraphicsDrvTexture* texture,
                              const float* colour, float leftU, float topV, float rightU,
                              float bottomV) {
    Corvane::NeutralOnError([&] {
        if (colour == nullptr) return;
        // Only the driver's own textures can be sampled; anything else is
        // left out rather than read.
        MyTexture* own = OwnTexture(texture);
        if (texture != nullptr && own == nullptr) return;
        // The sums wrap as 32-bit values; the pass clips what wraps.
        quads[own].push_back({x, y, x + width, y + height, Rgba::Load(colour), leftU, topV, rightU,
                              bottomV});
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

void RaytracingDrv::QueueBadge() {
    if (badgeTexture == nullptr) return;
    // Through the driver's own operation, as any other quad under the text.
    AddQuad(clientWidth - kBadgeTextureSize, 0, kBadgeTextureSize, kBadgeTextureSize,
            badgeTexture, kBadgeColour, 0.0f, 1.0f, 1.0f, 0.0f);
}
