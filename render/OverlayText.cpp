#include "render/OverlayText.h"

#include <algorithm>
#include <limits>

#include "render/CodePoints.h"
#include "scene/CameraState.h"

namespace rt {

namespace {

constexpr wchar_t kCaption[] = L"Raytracing(Sw)";
constexpr size_t kCaptionLength = sizeof kCaption / sizeof kCaption[0] - 1;
constexpr int32_t kCaptionTop = 75;
// The badge square the caption is centred over, at the client's top right.
constexpr int32_t kBadgeSide = 128;
// The caption is centred as if it were this much narrower, which puts it
// half as much right of the square's middle.
constexpr int32_t kCaptionNarrowing = 20;
// Text is written this much above the position it was queued at.
constexpr int32_t kTextRaise = 2;
constexpr platform::PackedRgb kWhite = 0xFFFFFF;

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

void WriteItem(platform::Surface& surface, int32_t x, int32_t y, const wchar_t* text,
               size_t length, platform::PackedRgb colour) {
    const int32_t top = std::max(y, kLowest + kTextRaise) - kTextRaise;
    surface.WriteText(x, top, text, length, colour);
}

} // namespace

uint32_t TextWidth(platform::Surface& surface, const wchar_t* text, size_t length) {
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

void DrawOverlayText(platform::Surface& surface, std::span<const TextItem> items,
                     uint32_t clientWidth) {
    if (items.empty()) return;
    for (const TextItem& item : items) {
        const float rgb[3] = {item.colour.r, item.colour.g, item.colour.b};
        WriteItem(surface, item.x, item.y, item.text.data(), item.text.size(), PackedRgbOf(rgb));
    }
    // Last, over the host's text; written directly rather than queued, so a
    // frame allocates nothing for it.
    // In 64 bits, so that no font's metrics can wrap the position around.
    const int64_t width = TextWidth(surface, kCaption, kCaptionLength);
    const int64_t x = ((kBadgeSide - (width - kCaptionNarrowing)) >> 1) + int64_t{clientWidth} -
                      kBadgeSide;
    WriteItem(surface, int32_t(std::clamp<int64_t>(x, kLowest, kHighest)), kCaptionTop, kCaption,
              kCaptionLength, kWhite);
}

} // namespace rt
