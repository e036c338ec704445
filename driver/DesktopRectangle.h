// The area that desktop-sized driver windows cover: the bounding rectangle of
// the monitors, optionally less the taskbar.
#pragma once

#include "platform/Platform.h"

namespace rt {

enum class MonitorChoice { All, FirstOnly };
enum class Taskbar { Included, TakenOff };

// With no monitor at all, an empty rectangle at (0, 0).
platform::Rect DesktopRectangle(platform::Platform& platform, MonitorChoice monitors,
                                Taskbar taskbar);

// Width and height of a rectangle; 0 where it is inverted.
platform::Size SizeOf(const platform::Rect& rect);

} // namespace rt
