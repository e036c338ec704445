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

// A colour of 8-bit channels packed as 0x00BBGGRR: red in the low byte.
using PackedRgb = uint32_t;

// A full-screen display mode.
struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t refreshRate = 0;  // Hz
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// A 128-bit globally unique identifier in its four fields, the way it is
// written out: 8, 4, 4 and 4 + 12 hexadecimal digits.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};

// The horizontal extent of one character in pixels: a = space before the
// glyph's ink, b = width of the ink, c = space after it; a + b + c is the pen
// advance. a and c may be negative.
struct AbcWidths {
    float a = 0;
    float b = 0;
    float c = 0;
};

// The sizes between which the user may drag or maximise the driver's window,
// outer size including the frame. Without `maximum` the window system's own
// limit stays; with it, a maximised window takes that size too.
struct TrackingSizes {
    Size minimum;
    std::optional<Size> maximum;
};

// Asked every time the window system needs the tracking sizes, so that a
// change made after the window exists applies at the next drag. It is
// process-wide (the same function for every window) because a window system
// may ask while the window is still being created, before it could carry
// data of its own.
using TrackingSizesQuery = TrackingSizes (*)();

enum class WindowFrame {
    // Title bar, sizing border, system menu, minimise and maximise boxes.
    Framed,
    // No decoration at all: over the desktop, or full screen after
    // ChangeDisplayMode.
    Borderless,
};

// What OpenWindow makes. Closing the window ends nothing but the window (the
// host owns the message loop), and nothing paints its background: every
// frame covers it.
struct WindowDescription {
    const wchar_t* title = L"";
    WindowFrame frame = WindowFrame::Framed;
    // Outer top-left corner; none: where the window system puts new windows.
    std::optional<Point> position;
    // Outer size, frame included.
    Size size;
    TrackingSizesQuery trackingSizes = nullptr;
};

class Surface;

// The driver's one window, a top-level one, shown from the moment it is
// opened. Destroying the object releases the drawing context and then
// closes the window.
class Window {
public:
    virtual ~Window() = default;

    // What the host receives as the driver's window: the window system's own
    // handle of it.
    virtual void* NativeHandle() = 0;

    // The client area as last laid out by the window system; the messages
    // that change it are handled by Platform::PumpMessages.
    virtual Size ClientSize() = 0;

    // Whether the window is minimised to the taskbar.
    virtual bool IsMinimised() = 0;

    // Acquires the window's drawing context, which surfaces are made
    // compatible with and Present copies into. False if the system gives
    // none. Called once, right after OpenWindow.
    virtual bool OpenDrawingContext() = 0;

    // Copies the top-left width x height pixels of the surface (one made by
    // the same Platform) to the client area at (0, 0), unscaled. No wait for
    // the display; failures are ignored.
    virtual void Present(Surface& surface, uint32_t width, uint32_t height) = 0;
};

// The overlay font; destroying the object releases it.
class Font {
public:
    virtual ~Font() = default;
};

struct FontRequest {
    const wchar_t* face = L"";
    // Character height in pixels (the em size, not the cell height). The
    // face is upright, unadorned, outline-only, proportional and drawn at
    // its best quality, in whatever character set offers it.
    uint32_t characterHeight = 0;
    // 100 (thin) to 900 (black), 400 regular.
    uint32_t weight = 400;
};

// The frame buffer's memory together with what draws into it: the overlay
// font for text, and filling. Destroying the object releases what draws
// first, then the memory.
class Surface {
public:
    virtual ~Surface() = default;

    // width x height pixels of four bytes blue, green, red, alpha; rows of
    // width x 4 bytes follow each other without a gap, bottom-up: memory row
    // 0 is the bottom row of the picture, so client row y lives in memory
    // row height - 1 - y. Writable by any thread while no other Surface
    // call runs.
    virtual uint8_t* Pixels() = 0;

    // Fills the part of `area` (client coordinates) that lies inside the
    // surface.
    virtual void Fill(const Rect& area, PackedRgb colour) = 0;

    // The widths of one character, named by its Unicode code point, in the
    // surface's font; false if there is no font or the system cannot tell.
    // A character the system measures only as a whole has its whole advance
    // in b.
    virtual bool CharacterWidths(uint32_t codePoint, AbcWidths& widths) = 0;

    // Draws `length` characters of `text` with the surface's font, the top
    // of the character cell at y (client coordinates), anti-aliased in
    // `colour` over a transparent background: pixels between the strokes
    // keep their values, and anything outside the surface is clipped.
    // Nothing is drawn without a font.
    virtual void WriteText(int32_t x, int32_t y, const wchar_t* text, size_t length,
                           PackedRgb colour) = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Why CreateSurface gave no surface.
enum class SurfaceFailure {
    None,
    Bitmap,          // no pixel memory
    DrawingContext,  // the memory, but nothing to draw into it with
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal warning box with an OK button and the exclamation icon; returns
    // when the user closed it (headless backends print it instead).
    virtual void ShowWarning(const wchar_t* text, const wchar_t* caption) = 0;

    // A line for a developer's debugger; users never see it.
    virtual void DebugOutput(const wchar_t* text) = 0;

    // Sounds the system speaker, returning after the sound; silent where
    // there is no speaker.
    virtual void Beep(uint32_t frequencyHz, uint32_t durationMs) = 0;

    // A new, random identifier.
    virtual Guid NewGuid() = 0;

    // Opens `path` for writing raw bytes, creating the file or truncating
    // it, with other readers and writers allowed; null if that fails.
    virtual File OpenFileForWriting(const std::wstring& path) = 0;

    // --- Monitors and taskbar

    // The whole rectangles of all display monitors in the system's order,
    // the primary first.
    virtual std::vector<Rect> Monitors() = 0;

    // Whether the taskbar hides itself until the pointer comes near.
    virtual bool TaskbarAutoHides() = 0;

    // The taskbar's window rectangle, none if there is no taskbar.
    virtual std::optional<Rect> TaskbarRect() = 0;

    // --- Display modes of the primary display

    // The mode at `index` of the system's list, none past its end. The list
    // may hold a mode more than once; the first index the system does not
    // answer ends it.
    virtual std::optional<DisplayMode> DisplayModeAt(uint32_t index) = 0;

    // The mode the display shows now; none if the system cannot tell.
    virtual std::optional<DisplayMode> CurrentDisplayMode() = 0;

    // Whether ChangeDisplayMode would succeed, without changing anything.
    virtual bool TestDisplayMode(const DisplayMode& mode) = 0;

    // Switches the display, without saving the mode as its setting, for a
    // full-screen window that the next OpenWindow creates borderless at
    // (0, 0) in the mode's size; true when the switch was made.
    virtual bool ChangeDisplayMode(const DisplayMode& mode) = 0;

    // Back to the mode the system keeps as the display's setting; harmless
    // when none was changed.
    virtual void RestoreDisplayMode() = 0;

    // --- The driver's window and drawing

    // A new window, shown at once, or null if the system refuses one.
    virtual std::unique_ptr<Window> OpenWindow(const WindowDescription& description) = 0;

    // Handles every queued message of the host thread's windows, without
    // waiting for more.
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
