// The Windows backend: USER32 for the window, messages, monitors, display
// settings and the warning box, GDI for the frame buffer and the overlay
// font, SHELL32 for the taskbar, OLE32 for GUIDs.
#include <windows.h>
#include <objbase.h>
#include <share.h>

#include <cstdio>

#include "Desktop.h"
#include "DisplaySettings.h"
#include "GdiFont.h"
#include "GdiSurface.h"
#include "Win32Window.h"
#include "platform/Platform.h"

namespace platform::win32 {
namespace {

// Holds no state; each override forwards to a Win32 call or to one of this backend's helpers.
class Win32Platform final : public Platform {
public:
    void ShowWarning(const wchar_t* text, const wchar_t* caption) override {
        // The box has no owner window, and the call returns only once the box is dismissed.
        MessageBoxW(nullptr, text, caption, MB_ICONEXCLAMATION);
    }

    void DebugOutput(const wchar_t* text) override { OutputDebugStringW(text); }

    void Beep(uint32_t frequencyHz, uint32_t durationMs) override {
        ::Beep(frequencyHz, durationMs);
    }

    // A failure leaves the all-zero GUID, which still names a file.
    Guid NewGuid() override {
        GUID made{};
        CoCreateGuid(&made);
        Guid guid;
        guid.data1 = made.Data1;
        guid.data2 = made.Data2;
        guid.data3 = made.Data3;
        // The eight bytes of Data4 are copied one at a time into the platform's own GUID.
        for (int i = 0; i < 8; ++i) guid.data4[i] = made.Data4[i];
        return guid;
    }

    File OpenFileForWriting(const std::wstring& path) override {
        // "wb" creates or truncates the file in binary mode, and _SH_DENYNO lets other processes
        // read and write it while it is open; a failed open hands File a null pointer.
        return File(_wfsopen(path.c_str(), L"wb", _SH_DENYNO));
    }

    std::vector<Rect> Monitors() override { return MonitorRectangles(); }
    bool TaskbarAutoHides() override { return win32::TaskbarAutoHides(); }
    std::optional<Rect> TaskbarRect() override { return TaskbarRectangle(); }

    std::optional<DisplayMode> DisplayModeAt(uint32_t index) override {
        return ListedDisplayMode(index);
    }
    std::optional<DisplayMode> CurrentDisplayMode() override { return CurrentDisplaySettings(); }
    bool TestDisplayMode(const DisplayMode& mode) override {
        // With testOnly set, SwitchDisplayMode only checks whether the mode would be accepted and
        // changes nothing.
        return SwitchDisplayMode(mode, true);
    }
    bool ChangeDisplayMode(const DisplayMode& mode) override {
        return SwitchDisplayMode(mode, false);
    }
    void RestoreDisplayMode() override { RestoreRegistryDisplayMode(); }

    std::unique_ptr<Window> OpenWindow(const WindowDescription& description) override {
        // Returns null when the system refuses the window.
        return Win32Window::Open(description);
    }

    // No TranslateMessage: the driver's window takes no typing.
    void PumpMessages() override {
        // PeekMessageA with PM_REMOVE never waits, so the loop drains the queued messages and
        // returns once the queue is empty.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == 1) DispatchMessageA(&message);
    }

    std::unique_ptr<Font> OpenFont(const FontRequest& request) override {
        return GdiFont::Open(request);
    }

    std::unique_ptr<Surface> CreateSurface(Window& window, uint32_t width, uint32_t height,
                                           Font* font, SurfaceFailure& failure) override {
        // The casts require a window and font made by this platform. The context is null until
        // OpenDrawingContext succeeds, and the surface is then made compatible with the screen.
        return GdiSurface::Create(static_cast<Win32Window&>(window).DrawingContext(), width,
                                  height, static_cast<GdiFont*>(font), failure);
    }
};

} // namespace
} // namespace platform::win32

namespace platform {

// The only place that names Win32Platform, which stays hidden in an anonymous namespace.
std::unique_ptr<Platform> CreatePlatform() { return std::make_unique<win32::Win32Platform>(); }

} // namespace platform
