// The monitors and the taskbar, which decide where a desktop-covering
// window goes and how large the driver's window may grow.
#pragma once

#include <optional>
#include <vector>

#include "platform/Platform.h"

namespace platform::win32 {

// In the order the system enumerates them.
std::vector<Rect> MonitorRectangles();
bool TaskbarAutoHides();
std::optional<Rect> TaskbarRectangle();

} // namespace platform::win32
