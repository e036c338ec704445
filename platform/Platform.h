// The operating-system and windowing services the driver needs, behind one
// interface. Backends: win32/ (the Windows DLL), sdl/ (Linux), and a
// scriptable fake in the tests. This folder is the only place that includes
// operating-system or windowing headers.
//
// Everything here is called on the host's thread, the one that owns the
// driver's window. Coordinates are pixels; rectangles are half-open (right
// and bottom exclusive), y grows downwards, the primary monitor's top-left
// corner is (0, 0) and other monitors may lie at negative coordinates.
//
// Backends must not define macros that clash with the names below: include
// <windows.h> with NOMINMAX and keep it out of this header (the names avoid
// the Win32 A/W macros such as CreateWindow, CreateFont and DrawText).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as the Windows graphics device interface takes it (COLORREF):
// red in bits 0-7, green in bits 8-15, blue in bits 16-23, bits 24-31 zero.
using GdiColour = uint32_t;

// A full-screen display mode. Win32: the DEVMODEA fields dmPelsWidth,
// dmPelsHeight, dmBitsPerPel and dmDisplayFrequency.
struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t refreshRate = 0;  // Hz
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// A globally unique identifier in the Windows GUID layout.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};

// The horizontal extent of one character in pixels, as GetCharABCWidthsFloat
// answers it: a = space before the glyph's ink, b = width of the ink, c =
// space after it; a + b + c is the pen advance. a and c may be negative.
struct AbcWidths {
    float a = 0;
    float b = 0;
    float c = 0;
};

// The sizes between which the user may drag or maximise the driver's window,
// outer size including the frame. Win32: WM_GETMINMAXINFO sets
// ptMinTrackSize to `minimum` and, when `maximum` is present, ptMaxTrackSize
// and ptMaxSize to it; the message answers 0.
struct TrackingSizes {
    Size minimum;
    std::optional<Size> maximum;
};

// Asked every time the window system needs the tracking sizes, so that a
// change made after the window exists applies at the next drag. It is
// process-wide (the same function for every window) because Win32 sends
// WM_GETMINMAXINFO before CreateWindowExA returns, before a window could
// carry data of its own.
using TrackingSizesQuery = TrackingSizes (*)();

enum class WindowFrame {
    // Title bar, sizing border, system menu, minimise and maximise boxes.
    // Win32: style WS_OVERLAPPEDWINDOW (0xCF0000), extended style 0.
    Framed,
    // No decoration at all: over the desktop, or full screen after
    // ChangeDisplayMode. Win32: style WS_POPUP, extended style 0.
    Borderless,
};

struct WindowDescription {
    // Also the window class name on Win32. The class is registered by the
    // first OpenWindow that needs it, with the style CS_VREDRAW | CS_HREDRAW
    // | CS_OWNDC | CS_NOCLOSE (0x223), no extra bytes, the host executable's
    // instance (GetModuleHandleA(nullptr)), LoadIconA(nullptr,
    // IDI_APPLICATION), no cursor, no background brush, no menu; a failed
    // registration is not an error (the class may exist already). The
    // window procedure answers WM_DESTROY with 0 (posting no quit message),
    // WM_ERASEBKGND with 1, WM_GETMINMAXINFO from `trackingSizes`, and
    // leaves every other message to DefWindowProcA.
    const wchar_t* title = L"";
    WindowFrame frame = WindowFrame::Framed;
    // Outer top-left corner; none: the system's default (CW_USEDEFAULT).
    std::optional<Point> position;
    // Outer size, frame included.
    Size size;
    TrackingSizesQuery trackingSizes = nullptr;
};

class Surface;

// The driver's one window, shown from the moment it is opened. Win32: a
// top-level window whose parent is the desktop window (GetDesktopWindow()),
// no menu, no creation data. Destroying the object releases the drawing
// context (ReleaseDC) and then destroys the window (DestroyWindow).
class Window {
public:
    virtual ~Window() = default;

    // What the host receives as the driver's window: the HWND on Win32, the
    // SDL_Window pointer on SDL.
    virtual void* NativeHandle() = 0;

    // The client area as last laid out by the window system; the messages
    // that change it are handled by Platform::PumpMessages.
    virtual Size ClientSize() = 0;

    // Win32: IsIconic answers exactly 1.
    virtual bool IsMinimised() = 0;

    // Acquires the window's drawing context (GetDC), which surfaces are
    // made compatible with and Present copies into. False if the system
    // gives none. Called once, right after OpenWindow.
    virtual bool OpenDrawingContext() = 0;

    // Copies the top-left width x height pixels of the surface (one made by
    // the same Platform) to the client area at (0, 0), unscaled. No wait for the display; failures
    // are ignored. Win32: BitBlt(windowDC, 0, 0, width, height, memoryDC,
    // 0, 0, SRCCOPY).
    virtual void Present(Surface& surface, uint32_t width, uint32_t height) = 0;
};

// The overlay font. Win32: an HFONT, deleted with DeleteObject.
class Font {
public:
    virtual ~Font() = default;
};

struct FontRequest {
    const wchar_t* face = L"";
    // Character height in pixels (the em size, not the cell height).
    // Win32: CreateFontA height -characterHeight, width 0, escapement 0,
    // orientation 0, not italic, underlined or struck out, DEFAULT_CHARSET
    // (1), OUT_TT_ONLY_PRECIS (7), clip precision 0, PROOF_QUALITY (2),
    // VARIABLE_PITCH (2), the face converted to the ANSI code page.
    uint32_t characterHeight = 0;
    // 100 (thin) to 900 (black), 400 regular, as LOGFONT lfWeight.
    uint32_t weight = 400;
};

// The frame buffer's memory together with what draws into it: the overlay
// font for text, and filling. Win32: a DIB section (BITMAPINFOHEADER biSize
// 40, biWidth = width, biHeight = +height, biPlanes 1, biBitCount 32,
// BI_RGB, all other fields 0, DIB_RGB_COLORS, no file mapping) selected
// into a memory device context compatible with the window's, with
// background mode TRANSPARENT (1) and the font selected. Destroying the
// object deletes the memory device context (DeleteDC), then the DIB
// (DeleteObject).
class Surface {
public:
    virtual ~Surface() = default;

    // width x height pixels of four bytes blue, green, red, alpha; rows of
    // width x 4 bytes follow each other without a gap, bottom-up: memory row
    // 0 is the bottom row of the picture, so client row y lives in memory
    // row height - 1 - y. Writable by any thread while no other Surface
    // call runs. Win32: the DIB's bit pointer.
    virtual uint8_t* Pixels() = 0;

    // Fills the part of `area` (client coordinates) that lies inside the
    // surface. Win32: CreateSolidBrush, select, FillRect, select the previous
    // brush back, DeleteObject.
    virtual void Fill(const Rect& area, GdiColour colour) = 0;

    // The widths of one character, named by its Unicode code point, in the
    // surface's font; false if there is no font or the system cannot tell.
    // Win32: GetCharABCWidthsFloatW on the memory device context with the
    // code point as first and last character; a code point beyond U+FFFF,
    // which that query cannot name, is measured as its UTF-16 surrogate pair
    // by GetTextExtentPoint32W, the whole advance in b.
    virtual bool CharacterWidths(uint32_t codePoint, AbcWidths& widths) = 0;

    // Draws `length` characters of `text` with the surface's font, the top
    // of the character cell at y (client coordinates), anti-aliased in
    // `colour` over a transparent background: pixels between the strokes
    // keep their values, and anything outside the surface is clipped.
    // Nothing is drawn without a font. Win32: SetTextColor, then TextOutW.
    virtual void WriteText(int32_t x, int32_t y, const wchar_t* text, size_t length,
                           GdiColour colour) = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Why CreateSurface gave no surface.
enum class SurfaceFailure {
    None,
    Bitmap,          // Win32: CreateDIBSection answered null
    DrawingContext,  // Win32: CreateCompatibleDC answered null
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal warning box with an OK button and the exclamation icon; returns
    // when the user closed it (headless backends print it instead).
    // Win32: MessageBoxW(nullptr, text, caption, MB_ICONEXCLAMATION).
    virtual void ShowWarning(const wchar_t* text, const wchar_t* caption) = 0;

    // A line for a developer's debugger; users never see it.
    // Win32: OutputDebugStringW.
    virtual void DebugOutput(const wchar_t* text) = 0;

    // Sounds the system speaker, returning after the sound; silent where
    // there is no speaker. Win32: Beep.
    virtual void Beep(uint32_t frequencyHz, uint32_t durationMs) = 0;

    // Win32: CoCreateGuid.
    virtual Guid NewGuid() = 0;

    // Opens `path` for writing raw bytes, creating the file or truncating
    // it, with other readers and writers allowed; null if that fails.
    // Win32: _wfsopen(path, L"wb", _SH_DENYNO).
    virtual File OpenFileForWriting(const std::wstring& path) = 0;

    // --- Monitors and taskbar

    // The rectangles of all display monitors in the system's order, the
    // primary first. Win32: EnumDisplayMonitors(nullptr, nullptr, ...),
    // rcMonitor of each.
    virtual std::vector<Rect> Monitors() = 0;

    // Win32: bit 0 (ABS_AUTOHIDE) of SHAppBarMessage(ABM_GETSTATE) with an
    // APPBARDATA whose cbSize is 48.
    virtual bool TaskbarAutoHides() = 0;

    // The taskbar's window rectangle, none if there is no taskbar.
    // Win32: GetWindowRect of FindWindowA("Shell_TrayWnd", "").
    virtual std::optional<Rect> TaskbarRect() = 0;

    // --- Display modes of the primary display

    // The mode at `index` of the system's list, none past its end. The list
    // may hold a mode more than once. Win32: EnumDisplaySettingsA(nullptr,
    // index) into a zeroed DEVMODEA with dmSize 156 and dmDriverExtra 0;
    // anything but exactly 1 ends the list.
    virtual std::optional<DisplayMode> DisplayModeAt(uint32_t index) = 0;

    // Win32: EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS).
    virtual std::optional<DisplayMode> CurrentDisplayMode() = 0;

    // Whether ChangeDisplayMode would succeed, without changing anything.
    // Win32: ChangeDisplaySettingsA with CDS_TEST | CDS_FULLSCREEN (6)
    // answers DISP_CHANGE_SUCCESSFUL.
    virtual bool TestDisplayMode(const DisplayMode& mode) = 0;

    // Switches the display for a full-screen window that the next
    // OpenWindow creates borderless at (0, 0) in the mode's size. Win32:
    // ChangeDisplaySettingsA with a zeroed DEVMODEA, dmSize 156, dmFields
    // DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY
    // (0x5C0000), the four values, and CDS_FULLSCREEN (4); true when it
    // answers DISP_CHANGE_SUCCESSFUL.
    virtual bool ChangeDisplayMode(const DisplayMode& mode) = 0;

    // Back to the mode saved in the registry; harmless when none was
    // changed. Win32: ChangeDisplaySettingsA(nullptr, 0).
    virtual void RestoreDisplayMode() = 0;

    // --- The driver's window and drawing

    // A new shown window (Win32: ShowWindow SW_SHOW, then UpdateWindow), or
    // null if the system refuses one.
    virtual std::unique_ptr<Window> OpenWindow(const WindowDescription& description) = 0;

    // Delivers every queued message of the host thread's windows to their
    // window procedures, without waiting for more. Win32: PeekMessageA(&msg,
    // nullptr, 0, 0, PM_REMOVE) while it answers exactly 1, DispatchMessageA
    // each (no TranslateMessage).
    virtual void PumpMessages() = 0;

    // The overlay font, or null if the system has none to offer (the driver
    // goes on without text).
    virtual std::unique_ptr<Font> OpenFont(const FontRequest& request) = 0;

    // A surface of width x height pixels (contents undefined) for drawing
    // in `window`, with `font` (may be null) for its text; `font` must
    // outlive it. Null with the reason in `failure` if the system refuses;
    // a size of 0 in either direction is refused as Bitmap.
    virtual std::unique_ptr<Surface> CreateSurface(Window& window, uint32_t width,
                                                   uint32_t height, Font* font,
                                                   SurfaceFailure& failure) = 0;
};

// The backend this library was built with. It creates no window and touches
// no display setting until asked.
std::unique_ptr<Platform> CreatePlatform();

} // namespace platform
