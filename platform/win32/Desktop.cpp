#include "Desktop.h"

#include <windows.h>
#include <shellapi.h>

namespace platform::win32 {
namespace {

Rect RectOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Without a device context the rectangle the system passes is the monitor's
// whole area (rcMonitor). Nothing may be thrown back through USER32.
BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT area, LPARAM list) noexcept {
    try {
        reinterpret_cast<std::vector<Rect>*>(list)->push_back(RectOf(*area));
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

} // namespace

std::vector<Rect> MonitorRectangles() {
    std::vector<Rect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool TaskbarAutoHides() {
    static_assert(sizeof(APPBARDATA) == 48, "the size the shell expects on Win64");
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    return (SHAppBarMessage(ABM_GETSTATE, &bar) & ABS_AUTOHIDE) != 0;
}

std::optional<Rect> TaskbarRectangle() {
    const HWND taskbar = FindWindowA("Shell_TrayWnd", "");
    RECT area{};
    if (taskbar == nullptr || !GetWindowRect(taskbar, &area)) return std::nullopt;
    return RectOf(area);
}

} // namespace platform::win32
