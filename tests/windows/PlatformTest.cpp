// windows_platform_test: the Win32 backend called directly, for what the
// DLL's slots do not show (the widths of single characters, text over a
// chosen background, partial fills, minimising, dragging limits, shared files).
// One line per check; the exit code is non-zero if any failed.
#include <windows.h>
#include <share.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Checks.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// RGB packs colours as 0x00BBGGRR, the same layout ClientPixel returns.
constexpr PackedRgb kBackground = RGB(10, 20, 30);
constexpr PackedRgb kPaint = RGB(200, 150, 100);
constexpr PackedRgb kRed = RGB(255, 0, 0);

// The colour of client pixel (x, y) of a bottom-up surface of `height` rows,
// packed as 0x00BBGGRR.
PackedRgb ClientPixel(Surface& surface, uint32_t width, uint32_t height, uint32_t x, uint32_t y) {
    // Memory rows run bottom-up at 4 bytes per pixel in blue, green, red order, so client row y is
    // memory row height - 1 - y: with height 32, y 0 reads row 31.
    const uint8_t* pixel = surface.Pixels() + (size_t{height - 1 - y} * width + x) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// Smallest 400 x 300 and largest 900 x 700 outer size, handed to the window description as its
// tracking-size callback.
TrackingSizes SmallWindowLimits() { return {{400, 300}, Size{900, 700}}; }

void WindowBehaviour(Checks& checks, Platform& system) {
    WindowDescription description;
    description.title = L"Platform test window";
    description.frame = WindowFrame::Framed;
    description.position = Point{30, 40};
    description.size = {600, 400};
    description.trackingSizes = SmallWindowLimits;
    const std::unique_ptr<Window> window = system.OpenWindow(description);
    if (!checks.Expect(window != nullptr, "a framed window opens")) return;
    const auto handle = static_cast<HWND>(window->NativeHandle());

    RECT outer{};
    GetWindowRect(handle, &outer);
    // Position and size describe the outer frame: 30, 40 plus 600 x 400 gives right 630 and bottom
    // 440.
    checks.Expect(outer.left == 30 && outer.top == 40 && outer.right == 630 && outer.bottom == 440,
                  "at its position in its outer size");
    RECT client{};
    GetClientRect(handle, &client);
    checks.Expect(window->ClientSize() == Size{uint32_t(client.right), uint32_t(client.bottom)},
                  "ClientSize answers the client rectangle");

    // Asking for 1200 x 1000 must come back clamped to 900 x 700, and 100 x 100 to 400 x 300.
    SetWindowPos(handle, nullptr, 0, 0, 1200, 1000, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(handle, &outer);
    checks.Expect(outer.right - outer.left == 900 && outer.bottom - outer.top == 700,
                  "the system keeps it within the largest tracking size");
    SetWindowPos(handle, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(handle, &outer);
    checks.Expect(outer.right - outer.left == 400 && outer.bottom - outer.top == 300,
                  "and above the smallest");

    checks.Expect(!window->IsMinimised(), "a shown window is not minimised");
    ShowWindow(handle, SW_MINIMIZE);
    system.PumpMessages();
    checks.Expect(window->IsMinimised(), "a minimised one is");
    // The window is restored before it is asked for its drawing context.
    ShowWindow(handle, SW_RESTORE);
    checks.Expect(window->OpenDrawingContext(), "the window gives its drawing context");
}

void SurfaceFill(Checks& checks, Platform& system, Window& window) {
    SurfaceFailure failure = SurfaceFailure::None;
    // A width of 0 must fail with the failure reported as a bitmap one, not as success with a null
    // surface.
    checks.Expect(system.CreateSurface(window, 0, 8, nullptr, failure) == nullptr &&
                      failure == SurfaceFailure::Bitmap,
                  "a surface without width is refused as a bitmap failure");

    const std::unique_ptr<Surface> surface = system.CreateSurface(window, 64, 32, nullptr, failure);
    if (!checks.Expect(surface != nullptr && failure == SurfaceFailure::None,
                       "a 64x32 surface"))
        return;
    surface->Fill({0, 0, 64, 32}, kBackground);
    // The rectangle is left, top, right, bottom with right and bottom exclusive: -5, -5, 10, 8
    // clips to pixels 0..9 by 0..7, which the next two checks probe.
    surface->Fill({-5, -5, 10, 8}, kPaint);
    checks.Expect(ClientPixel(*surface, 64, 32, 0, 0) == kPaint &&
                      ClientPixel(*surface, 64, 32, 9, 7) == kPaint,
                  "Fill paints its area from the top-left corner, bottom-up in memory");
    checks.Expect(ClientPixel(*surface, 64, 32, 10, 7) == kBackground &&
                      ClientPixel(*surface, 64, 32, 9, 8) == kBackground,
                  "and leaves its right and bottom edges out");

    AbcWidths widths;
    // This surface was made with no font, so measuring fails and WriteText leaves the background
    // untouched.
    checks.Expect(!surface->CharacterWidths('W', widths), "no widths without a font");
    surface->WriteText(2, 2, L"W", 1, kRed);
    checks.Expect(ClientPixel(*surface, 64, 32, 9, 9) == kBackground &&
                      ClientPixel(*surface, 64, 32, 20, 20) == kBackground,
                  "no text without a font");
}

// Red text over a background whose green and blue are zero: anti-aliasing
// mixes red only, and a transparent background leaves the cell's other
// pixels alone.
void SurfaceText(Checks& checks, Platform& system, Window& window) {
    const std::unique_ptr<Font> font = system.OpenFont({L"Microsoft Sans Serif", 12, 400});
    if (!checks.Expect(font != nullptr, "the overlay font opens")) return;
    SurfaceFailure failure = SurfaceFailure::None;
    const std::unique_ptr<Surface> surface = system.CreateSurface(window, 64, 32, font.get(),
                                                                 failure);
    if (!checks.Expect(surface != nullptr, "a surface with the font")) return;

    AbcWidths widths;
    const bool measured = surface->CharacterWidths('W', widths);
    // The advance of one character is the sum of its A, B and C widths.
    const float advance = widths.a + widths.b + widths.c;
    checks.Expect(measured && widths.b > 2 && advance > 4 && advance < 20,
                  "a 12-pixel W is a few pixels wide",
                  std::to_string(widths.a) + " + " + std::to_string(widths.b) + " + " +
                      std::to_string(widths.c));

    AbcWidths omega, pair;
    const bool omegaMeasured = surface->CharacterWidths(0x03A9, omega);
    // U+1D400 lies beyond the 16-bit range and needs a surrogate pair in UTF-16.
    const bool pairMeasured = surface->CharacterWidths(0x1D400, pair);
    checks.Expect(omegaMeasured && omega.a + omega.b + omega.c > 4,
                  "a character beyond Latin-1 (U+03A9) is a few pixels wide",
                  std::to_string(omega.a + omega.b + omega.c));
    checks.Expect(pairMeasured && pair.b > 0,
                  "a character of two UTF-16 units (U+1D400) has a width",
                  std::to_string(pair.b));

    surface->Fill({0, 0, 64, 32}, RGB(0, 0, 0));
    surface->WriteText(4, 4, L"WW", 2, kRed);
    int inked = 0, foreign = 0, outside = 0;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const PackedRgb colour = ClientPixel(*surface, 64, 32, x, y);
            // A value of 0 is the black fill, so only pixels the text changed are counted.
            if (colour == 0) continue;
            ++inked;
            foreign += GetGValue(colour) != 0 || GetBValue(colour) != 0;
            // The box allows a 2-pixel margin around the text started at (4, 4), two advances wide
            // and 20 rows high: with an advance of 11, any inked x < 2 or x >= 28 counts as
            // outside.
            outside += x < 2 || y < 2 || x >= 4 + 2 * uint32_t(advance) + 2 || y >= 4 + 20;
        }
    checks.Expect(inked > 4, "WriteText draws", std::to_string(inked) + " pixels");
    checks.Expect(foreign == 0, "in the text colour, blended with the background only");
    checks.Expect(outside == 0, "within the two characters' cells from the given top-left");
    // An opaque background would fill both whole cells, so the inked count must stay below two
    // advances times 12 rows, e.g. 264 with an advance of 11.
    checks.Expect(inked < int(2 * advance * 12), "over a transparent background",
                  std::to_string(inked) + " pixels of the cells");
}

void Files(Checks& checks, Platform& system) {
    const fs::path folder = fs::temp_directory_path();
    // The process id keeps concurrent runs from sharing one file.
    const fs::path path =
        folder / (L"platform-test-" + std::to_wstring(GetCurrentProcessId()) + L".bin");
    {
        File file = system.OpenFileForWriting(path.wstring());
        if (!checks.Expect(file != nullptr, "a file opens for writing")) return;
        std::fputs("abc", file.get());
        // Flushed so the second handle sees the three bytes while the writer stays open.
        std::fflush(file.get());
        // _SH_DENYNO asks for no sharing restriction, so this open succeeds only if the writer's
        // own open lets others read.
        std::FILE* reader = _wfsopen(path.c_str(), L"rb", _SH_DENYNO);
        char read[4] = {};
        const bool shared = reader != nullptr && std::fread(read, 1, 3, reader) == 3;
        if (reader != nullptr) std::fclose(reader);
        checks.Expect(shared && std::string(read) == "abc",
                      "another reader reads it while it is open");
    }
    // The inner scope has closed the writer, so the size on disk is final.
    checks.Expect(fs::file_size(path) == 3, "writing is raw: three bytes stay three");
    fs::remove(path);
    checks.Expect(system.OpenFileForWriting((folder / L"no such folder" / L"x.bin").wstring()) ==
                      nullptr,
                  "a file in a missing folder does not open");
}

void Guids(Checks& checks, Platform& system) {
    const Guid first = system.NewGuid(), second = system.NewGuid();
    checks.Expect(first.data1 != second.data1 || first.data2 != second.data2 ||
                      first.data3 != second.data3,
                  "two new GUIDs differ");
    // The top four bits of data3 hold the GUID version, and version 4 is the randomly generated
    // kind.
    checks.Expect(first.data3 >> 12 == 4, "a new GUID is random (version 4)");
}

void Desktop(Checks& checks, Platform& system) {
    const std::vector<Rect> monitors = system.Monitors();
    // The primary screen sits at the desktop origin with the size the system metrics report.
    const Rect primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    bool found = false;
    for (const Rect& monitor : monitors) found |= monitor == primary;
    checks.Expect(found, "the monitors include the primary screen");
    checks.Expect(system.CurrentDisplayMode().has_value() && system.DisplayModeAt(0).has_value(),
                  "the current and the first listed display mode");
}

// WindowBehaviour uses its own framed window; the surface checks need this second borderless
// window's drawing context and are skipped when it does not open, while the file, GUID and desktop
// checks run either way.
int Run(Checks& checks) {
    const std::unique_ptr<Platform> system = CreatePlatform();
    WindowBehaviour(checks, *system);
    WindowDescription description;
    description.title = L"Platform test surface";
    description.frame = WindowFrame::Borderless;
    description.position = Point{0, 0};
    description.size = {64, 32};
    const std::unique_ptr<Window> window = system->OpenWindow(description);
    if (checks.Expect(window != nullptr && window->OpenDrawingContext(),
                      "a borderless window with its drawing context")) {
        SurfaceFill(checks, *system, *window);
        SurfaceText(checks, *system, *window);
    }
    Files(checks, *system);
    Guids(checks, *system);
    Desktop(checks, *system);
    return checks.Summary();
}

} // namespace

int main() {
    Checks checks("windows_platform_test");
    // An escaping exception becomes one failed check, so Summary still prints the tally and
    // returns a non-zero exit code.
    try {
        return Run(checks);
    } catch (const std::exception& error) {
        checks.Expect(false, "the platform test runs to its end", error.what());
        return checks.Summary();
    }
}
