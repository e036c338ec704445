#include "WindowClass.h"

#include <windows.h>

#include "ClampedInt.h"

namespace platform::win32 {
namespace {

// CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_NOCLOSE
constexpr UINT kClassStyle = 0x223;
// IDI_APPLICATION, spelled for LoadIconA whatever UNICODE says.
const LPCSTR kApplicationIcon = MAKEINTRESOURCEA(32512);

// Process-wide: WM_GETMINMAXINFO arrives inside CreateWindowExA, before a
// window could carry data of its own.
TrackingSizesQuery trackingSizes = nullptr;

POINT PointOf(Size size) { return {ClampedInt(size.width), ClampedInt(size.height)}; }

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam) noexcept {
    switch (message) {
    case WM_DESTROY:
        // The host owns the message loop: no WM_QUIT from here.
        return 0;
    case WM_ERASEBKGND:
        // Every frame covers the whole client area.
        return 1;
    case WM_GETMINMAXINFO:
        // ptMaxSize is the maximised size; without a maximum the system's
        // own limits stay.
        if (trackingSizes != nullptr) {
            const TrackingSizes sizes = trackingSizes();
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = PointOf(sizes.minimum);
            if (sizes.maximum) info->ptMaxTrackSize = info->ptMaxSize = PointOf(*sizes.maximum);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

WindowClass::WindowClass(std::string className, TrackingSizesQuery query)
    : name(std::move(className)) {
    trackingSizes = query;
    // The rest stays zero: no extra bytes, no cursor, no menu, and no
    // background brush, since WM_ERASEBKGND is answered instead.
    WNDCLASSA description{};
    description.style = kClassStyle;
    description.lpfnWndProc = WindowProcedure;
    description.hInstance = GetModuleHandleA(nullptr);
    description.hIcon = LoadIconA(nullptr, kApplicationIcon);
    description.lpszClassName = name.c_str();
    RegisterClassA(&description);
}

WindowClass::~WindowClass() {
    // Fails, harmlessly, while another window of the class is open.
    UnregisterClassA(name.c_str(), GetModuleHandleA(nullptr));
}

} // namespace platform::win32
