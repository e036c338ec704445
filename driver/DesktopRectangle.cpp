/*
 * Finds the area that desktop-sized windows cover. It takes the union of the monitor rectangles,
 * either all of them or just the first, and can shrink that union by the size of a visible
 * taskbar. SizeOf clamps inverted rectangles to zero, and the taskbar step uses it to choose which
 * edge to trim.
 */
#include "driver/DesktopRectangle.h"

#include <algorithm>

namespace rt {

namespace {

void TakeOffTaskbar(platform::Platform& platform, platform::Rect& desktop) {
    // An auto-hidden bar or no bar leaves the desktop whole.
    if (platform.TaskbarAutoHides()) return;
    const std::optional<platform::Rect> taskbar = platform.TaskbarRect();
    if (!taskbar) return;
    // The trim always comes off the bottom or the right, whichever edge the bar sits at: a 1920 x
    // 40 bar takes 40 off the bottom.
    const platform::Size bar = SizeOf(*taskbar);
    // A bar docked at the left or right is as tall as its monitor: taking its
    // height would leave no desktop, so its width comes off instead.
    if (bar.width >= bar.height)
        desktop.bottom -= static_cast<int32_t>(bar.height);
    else
        desktop.right -= static_cast<int32_t>(bar.width);
}

} // namespace

platform::Size SizeOf(const platform::Rect& rect) {
    // 64-bit differences keep right - left from overflowing when the edges sit near the int32
    // limits.
    const int64_t width = int64_t{rect.right} - rect.left;
    const int64_t height = int64_t{rect.bottom} - rect.top;
    return {static_cast<uint32_t>(std::max<int64_t>(width, 0)),
            static_cast<uint32_t>(std::max<int64_t>(height, 0))};
}

platform::Rect DesktopRectangle(platform::Platform& platform, MonitorChoice monitors,
                                Taskbar taskbar) {
    const std::vector<platform::Rect> all = platform.Monitors();
    if (all.empty()) return {};
    // With FirstOnly, or a single monitor, the loop below never runs and the first rectangle
    // stands alone.
    const size_t used = monitors == MonitorChoice::FirstOnly ? 1 : all.size();
    platform::Rect desktop = all.front();
    for (size_t i = 1; i < used; ++i) {
        desktop.left = std::min(desktop.left, all[i].left);
        desktop.top = std::min(desktop.top, all[i].top);
        desktop.right = std::max(desktop.right, all[i].right);
        desktop.bottom = std::max(desktop.bottom, all[i].bottom);
    }
    if (taskbar == Taskbar::TakenOff) TakeOffTaskbar(platform, desktop);
    return desktop;
}

} // namespace rt
