// The driver's window on Windows: a top-level window of the driver's class,
// with its device context once asked for.
#pragma once

#include <windows.h>

#include <memory>

#include "WindowClass.h"
#include "platform/Platform.h"

namespace platform::win32 {

class Win32Window final : public Window {
public:
    // A shown window, or null if the system refuses one.
    static std::unique_ptr<Win32Window> Open(const WindowDescription& description);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // The HWND.
    void* NativeHandle() override { return window; }
    Size ClientSize() override;
    bool IsMinimised() override;
    bool OpenDrawingContext() override;
    void Present(Surface& surface, uint32_t width, uint32_t height) override;

    // Null until OpenDrawingContext succeeds.
    HDC DrawingContext() const { return drawingContext; }

private:
    Win32Window(std::unique_ptr<WindowClass> windowClass, HWND window)
        : windowClass(std::move(windowClass)), window(window) {}

    // Declared first: it goes after the window.
    std::unique_ptr<WindowClass> windowClass;
    HWND window;
    HDC drawingContext = nullptr;
};

} // namespace platform::win32
