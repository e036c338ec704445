// The overlay text pass and the measure of text in the overlay font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Platform.h"
#include "scene/TextItem.h"

namespace rt {

// The pen advance of `length` wide characters in the surface's font,
// truncated to whole pixels.
uint32_t TextWidth(platform::Surface& surface, const wchar_t* text, size_t length);

// The queued text items, then the driver's caption over the corner badge of a
// client `clientWidth` pixels wide; nothing without items.
void DrawOverlayText(platform::Surface& surface, std::span<const TextItem> items,
                     uint32_t clientWidth);

} // namespace rt
