// The overlay text pass: the queued text items, then the driver's caption
// over the corner badge, in the overlay font over the picture.
#include <algorithm>
#include <limits>

#include "display/RaytracingDrv.h"
#include "scene/CameraState.h"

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
constexpr platform::GdiColour kWhite = 0xFFFFFF;

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

void WriteItem(platform::Surface& surface, int32_t x, int32_t y, const wchar_t* text,
               size_t length, platform::GdiColour colour) {
    const int32_t top = std::max(y, kLowest + kTextRaise) - kTextRaise;
    surface.WriteText(x, top, text, length, colour);
}

} // namespace

void RaytracingDrv::DrawOverlayText() {
    if (frameScene.textItems.empty() || !frameBuffer.Exists()) return;
    platform::Surface& surface = frameBuffer.Surface();
    for (const TextItem& item : frameScene.textItems) {
        const float rgb[3] = {item.colour.red, item.colour.green, item.colour.blue};
        WriteItem(surface, item.x, item.y, item.text.data(), item.text.size(), GdiColourOf(rgb));
    }
    // Last, over the host's text; written directly rather than queued, so a
    // frame allocates nothing for it.
    // In 64 bits, so that no font's metrics can wrap the position around.
    const int64_t width = TextWidth(kCaption, kCaptionLength);
    const int64_t x = ((kBadgeSide - (width - kCaptionNarrowing)) >> 1) + int64_t{clientWidth} -
                      kBadgeSide;
    WriteItem(surface, int32_t(std::clamp<int64_t>(x, kLowest, kHighest)), kCaptionTop, kCaption,
              kCaptionLength, kWhite);
}
