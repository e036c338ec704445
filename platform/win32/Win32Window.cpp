/*
 * Opens a shown top-level window of a class registered under the window's title and keeps that
 * class alive for as long as the window lives. Frames reach the window through BitBlt from a
 * GdiSurface's memory context. OpenDrawingContext takes the device context on first use and keeps
 * it; the destructor releases it before destroying the window. Present does nothing while no
 * context is open.
 */
#include "Win32Window.h"

#include "AnsiText.h"
#include "ClampedInt.h"
#include "GdiSurface.h"

namespace platform::win32 {

std::unique_ptr<Win32Window> Win32Window::Open(const WindowDescription& description) {
    // The title doubles as the class name.
    auto windowClass = std::make_unique<WindowClass>(AnsiText(description.title),
                                                     description.trackingSizes);
    // WS_OVERLAPPEDWINDOW is 0xCF0000; neither frame has an extended style.
    const DWORD style =
        description.frame == WindowFrame::Framed ? WS_OVERLAPPEDWINDOW : WS_POPUP;
    // Without a position, CW_USEDEFAULT lets the system place the window.
    const int x = description.position ? description.position->x : CW_USEDEFAULT;
    const int y = description.position ? description.position->y : CW_USEDEFAULT;
    // A child of the desktop window, with no menu and no creation data.
    const HWND window = CreateWindowExA(
        0, windowClass->Name(), windowClass->Name(), style, x, y,
        ClampedInt(description.size.width), ClampedInt(description.size.height),
        GetDesktopWindow(), nullptr, GetModuleHandleA(nullptr), nullptr);
    // On failure, windowClass is destroyed here, and that unregisters the class.
    if (window == nullptr) return nullptr;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return std::unique_ptr<Win32Window>(new Win32Window(std::move(windowClass), window));
}

Win32Window::~Win32Window() {
    // The context is released while the handle still names a live window.
    if (drawingContext != nullptr) ReleaseDC(window, drawingContext);
    DestroyWindow(window);
}

Size Win32Window::ClientSize() {
    RECT client{};
    // A failed query gives a zero size.
    if (!GetClientRect(window, &client)) return {};
    return {static_cast<uint32_t>(client.right - client.left),
            static_cast<uint32_t>(client.bottom - client.top)};
}

// Only exactly TRUE counts.
bool Win32Window::IsMinimised() { return IsIconic(window) == 1; }

bool Win32Window::OpenDrawingContext() {
    // The context is fetched once and then reused.
    if (drawingContext == nullptr) drawingContext = GetDC(window);
    return drawingContext != nullptr;
}

void Win32Window::Present(Surface& surface, uint32_t width, uint32_t height) {
    if (drawingContext == nullptr) return;
    // Copies the surface's top-left width by height pixels unscaled to the client origin.
    BitBlt(drawingContext, 0, 0, ClampedInt(width), ClampedInt(height),
           static_cast<GdiSurface&>(surface).MemoryContext(), 0, 0, SRCCOPY);
}

} // namespace platform::win32
