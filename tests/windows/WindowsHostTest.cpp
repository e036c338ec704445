// windows_host_test: loads GraphicsDrv_Raytracing.dll from its own folder as
// a host application does and drives it by slot number only: identity, video
// modes, a framed window, frames of a clear colour, screenshots and
// read-back, a resize, overlay text and the corner badge, a full-screen
// round trip and shutdown. One line per check; the exit code is non-zero if
// any failed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <exception>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "BitmapFile.h"
#include "Checks.h"
#include "PluginDll.h"
#include "WarningBoxWatcher.h"
#include "host/Array.h"
#include "host/PluginLibrary.h"
#include "host/ReferenceScene.h"
#include "host/Services.h"
#include "sdk/HostString.h"
#include "sdk/TextConversion.h"
#include "tests/abi/Slots.h"
#include "tests/common/OverlayCensus.h"

namespace {

namespace fs = std::filesystem;
using CorvaneC_SDK_105::HostString;
using CorvaneC_SDK_105::IString;
using CorvaneC_SDK_105::ToUTF8;
using namespace driver_slot;

// This is the window class name the driver registers. OpenFramedWindow also expects the window's
// title to be this same string.
constexpr wchar_t kClassName[] = L"Corvane_GraphicDrv_Raytracing_Window";
// This is the whole message of the box Initialize shows, compared exactly, so any change to the
// driver's wording fails the check.
constexpr wchar_t kAlphaWarning[] =
    L"This graphics driver is in alpha state. That means can be unstable and is not yet "
    L"finished and neither well optimized";

// The defaulted == compares all four fields. A driver mode matches a system mode only when width,
// height, depth and refresh rate all agree.
struct Mode {
    uint32_t width, height, bitsPerPixel, refreshRate;
    bool operator==(const Mode&) const = default;
};

// Formats a mode such as "1024x768 32 bits 60 Hz" for notes and failure details.
std::string Text(const Mode& mode) {
    char text[64];
    std::snprintf(text, sizeof text, "%ux%u %u bits %u Hz", mode.width, mode.height,
                  mode.bitsPerPixel, mode.refreshRate);
    return text;
}

// Prints at least six hex digits. kFirstClear.Gdi() prints as 0xBF7F3F, because a COLORREF keeps
// blue in its top byte.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

std::string Text(SIZE size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

// SIZE has no equality of its own. This overload lets checks compare client sizes directly.
bool operator==(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

// Modes as the system lists them, asked independently of the driver.
std::optional<Mode> SystemMode(DWORD which) {
    // dmSize must be set before EnumDisplaySettingsW fills the struct. A null device name asks
    // about the current display device.
    DEVMODEW settings{};
    settings.dmSize = sizeof settings;
    // Counting `which` up from 0 until this fails lists every mode. ENUM_CURRENT_SETTINGS asks for
    // the mode in use instead.
    if (!EnumDisplaySettingsW(nullptr, which, &settings)) return std::nullopt;
    return Mode{settings.dmPelsWidth, settings.dmPelsHeight, settings.dmBitsPerPel,
                settings.dmDisplayFrequency};
}

// A GDI colour, and the bytes blue, green, red it becomes in a picture.
struct Colour {
    // This is the clear colour as BeginScene takes it, alpha last. Alpha is never compared with
    // any pixel.
    float rgb[4];
    // These are the bytes a 24-bit bitmap pixel should hold, kept in the order the file stores
    // them.
    uint8_t blue, green, red;
    // RGB puts red in the low byte, so this equals what GetPixel answers for a window pixel of
    // this colour.
    COLORREF Gdi() const { return RGB(red, green, blue); }
};
// Channels times 255 truncated: 0.25 -> 63, 0.5 -> 127, 0.75 -> 191.
constexpr Colour kFirstClear{{0.25f, 0.5f, 0.75f, 1.0f}, 191, 127, 63};
// Every channel differs from kFirstClear, so a picture left over from the first frame fails the
// resized frame's checks.
constexpr Colour kSecondClear{{0.75f, 0.25f, 0.5f, 1.0f}, 127, 63, 191};

// `pixel` points at three bytes in blue, green, red order, as in a bitmap or the read-back.
bool IsColour(const uint8_t* pixel, const Colour& colour) {
    return pixel[0] == colour.blue && pixel[1] == colour.green && pixel[2] == colour.red;
}

// Drives one driver object only through its numbered slots and records each result in `checks`. A
// failed check does not stop the run. The one piece of shared state is `screenshots`, which
// NewScreenshot compares the folder against to find the file each screenshot made.
class HostTest {
public:
    HostTest(Checks& checks, void* driver, fs::path folder)
        : checks(checks), driver(driver), folder(std::move(folder)) {}

    void Identity();
    void VideoModes();
    HWND OpenFramedWindow();
    void WindowProcedure(HWND window);
    void FramesScreenshotsAndResize(HWND window);
    void OverlayTextAndBadge();
    void FullScreen();
    void ShutDown(HWND window, const Mode& before);
    // The reference scene at the reference client size, its screenshot
    // copied to `output` for comparison with the Linux build's picture.
    void ReferencePicture(const fs::path& output);

private:
    std::optional<WarningBoxWatcher::Seen> Initialize(void* mode, HostString& error);
    // Reads a mode object's four numbers through the mode's own slot table, in Mode's field order.
    static Mode ModeOf(void* mode) {
        return {CallSlot<uint32_t>(mode, video_mode_slot::kGetPixelWidth),
                CallSlot<uint32_t>(mode, video_mode_slot::kGetPixelHeight),
                CallSlot<uint32_t>(mode, video_mode_slot::kGetBitsPerPixel),
                CallSlot<uint32_t>(mode, video_mode_slot::kGetRefreshRate)};
    }
    // Wraps slots 16 and 17 as a SIZE. They answer 0x0 before Initialize and keep the last size
    // after Shutdown.
    SIZE DriverClient() {
        return {LONG(CallSlot<uint32_t>(driver, kGetWidth)),
                LONG(CallSlot<uint32_t>(driver, kGetHeight))};
    }
    void BeginScene(const Colour& colour);
    void RenderClear(const Colour& colour);
    std::optional<BitmapFile> NewScreenshot(const std::string& label);
    void ScreenshotMatchesReadback(const Colour& colour, const std::string& label);
    std::pair<uint32_t, uint32_t> Measure(const wchar_t* text);

    Checks& checks;
    void* driver;
    // This is the folder the driver writes screenshots into; Run creates it empty.
    fs::path folder;
    // Holds every path found in the folder at the last NewScreenshot. It starts empty, which works
    // because the folder starts empty.
    std::vector<fs::path> screenshots;
};

// Asks the identity slots before Initialize. Strings are compared exactly, and slots that write
// bytes are checked against buffers prefilled with a sentinel.
void HostTest::Identity() {
    checks.Expect(std::wcscmp(CallSlot<const wchar_t*>(driver, kGetName),
                              L"Realtime raytracing CPU(alpha,experimental)") == 0,
                  "slot 1 names the driver");
    checks.Expect(std::wcscmp(CallSlot<const wchar_t*>(driver, kGetDescription),
                              L"A realtime raytracing graphics driver based on 100% software "
                              L"rendering + GDI. \nIt uses multi-core CPUs. By the moment this "
                              L"graphics driver is VERY immature.\nDon't use this driver if you "
                              L"don't have a VERY powerful machine with, almost, quad core.") == 0,
                  "slot 2 describes it");
    checks.Expect(std::wcscmp(CallSlot<const wchar_t*>(driver, kGetAuthor), L"Aurel Kesting") == 0,
                  "slot 3 names the author");

    unsigned char version[8];
    // The 0xAA fill marks the bytes the slot leaves alone. The expected array keeps 0xAA after
    // three written bytes, so writing one byte too many or too few fails.
    std::memset(version, 0xAA, sizeof version);
    CallSlot<void>(driver, kGetVersion, static_cast<void*>(version));
    const unsigned char expectedVersion[8] = {0x00, 0x0E, 0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    checks.Expect(std::memcmp(version, expectedVersion, 8) == 0,
                  "slot 4 writes version 3584.0 in exactly three bytes");
    checks.Expect(CallSlot<uint32_t>(driver, kGetType) == 5, "slot 5 answers type 5");

    // This is the same sentinel test: 16 written bytes followed by four bytes that must stay 0xAA.
    unsigned char guid[20];
    std::memset(guid, 0xAA, sizeof guid);
    CallSlot<void>(driver, kGetGuid, static_cast<void*>(guid));
    const unsigned char expectedGuid[20] = {0x3A, 0xC0, 0x5B, 0x22, 0x5C, 0xCB, 0x35,
                                            0x4E, 0x95, 0x13, 0xEC, 0xD7, 0x28, 0xF7,
                                            0x02, 0xD9, 0xAA, 0xAA, 0xAA, 0xAA};
    checks.Expect(std::memcmp(guid, expectedGuid, 20) == 0,
                  "slot 7 writes {225BC03A-CB5C-4E35-9513-ECD728F702D9}");
    checks.Expect(
        CallSlot<void*>(driver, kGetWindowHandle) == nullptr && DriverClient() == SIZE{0, 0},
        "no window and a 0x0 client before Initialize");
}

// Compares the driver's mode list with the system's own enumeration, then checks the current-only
// variant. Each mode object the driver adds to the host array is released through its own slot.
void HostTest::VideoModes() {
    host::Array<void*> list;
    // Passing false asks for the full list of modes.
    CallSlot<void>(driver, kEnumerateVideoModes, false, static_cast<void*>(&list));
    std::vector<Mode> modes;
    for (void* mode : list.elements) modes.push_back(ModeOf(mode));
    std::vector<Mode> systemModes;
    // The loop stops at the first index the system rejects.
    for (DWORD index = 0; const auto mode = SystemMode(index); ++index)
        systemModes.push_back(*mode);
    for (const Mode& mode : systemModes) checks.Note("the system lists " + Text(mode));
    for (const Mode& mode : modes) checks.Note("the driver lists " + Text(mode));
    checks.Expect(!modes.empty(), "slot 14 lists video modes", std::to_string(modes.size()));
    bool allListed = true, allUsable = true, sorted = true;
    for (size_t i = 0; i < modes.size(); ++i) {
        const Mode& mode = modes[i];
        allListed &= std::find(systemModes.begin(), systemModes.end(), mode) != systemModes.end();
        allUsable &= mode.width >= 800 && mode.height >= 600 && mode.refreshRate >= 60 &&
                     mode.bitsPerPixel >= 16;
        if (i > 0) {
            // The sort key is pixels times refresh rate times bytes per pixel, computed in 64 bits
            // because 3840*2160*144*4 is past 32 bits. Equal keys count as sorted, since each key
            // need only not rise.
            auto key = [](const Mode& m) {
                return uint64_t{m.width} * m.height * m.refreshRate * (m.bitsPerPixel / 8);
            };
            sorted &= key(modes[i - 1]) >= key(mode);
        }
    }
    checks.Expect(allListed, "every mode is one the system enumerates");
    checks.Expect(allUsable, "every mode is at least 800x600, 60 Hz, 16 bits");
    checks.Expect(sorted, "modes run from the most demanding down");

    // Only the first listed mode's description is checked, against the numbers its own slots gave.
    // For example, 1920x1080 at 32 bits and 60 Hz must read "1920x1080 32bpp 60Hz NoAA".
    if (!list.elements.empty()) {
        HostString description;
        CallSlot<void>(list.elements.front(), video_mode_slot::kDescribe,
                       static_cast<void*>(&description));
        wchar_t expected[128];
        std::swprintf(expected, 128, L"%ux%u %ubpp %uHz NoAA", modes[0].width, modes[0].height,
                      modes[0].bitsPerPixel, modes[0].refreshRate);
        checks.Expect(std::wcscmp(description.GetWide(), expected) == 0,
                      "a mode describes itself", ToUTF8(description.GetWide()));
    }
    // Each mode object is released before the list is reused for the second call.
    for (void* mode : list.elements) CallSlot<void>(mode, video_mode_slot::kRelease);
    list.elements.clear();

    // Passing true asks for the current mode only: exactly one entry, equal to the mode the system
    // reports in use.
    CallSlot<void>(driver, kEnumerateVideoModes, true, static_cast<void*>(&list));
    const std::optional<Mode> current = SystemMode(ENUM_CURRENT_SETTINGS);
    const bool onlyCurrent =
        list.elements.size() == 1 && current && ModeOf(list.elements[0]) == *current;
    checks.Expect(onlyCurrent, "current-only lists exactly the current mode");
    for (void* mode : list.elements) CallSlot<void>(mode, video_mode_slot::kRelease);
}

// Initialize (slot 12) without `desktop`, its warning box dismissed; what
// the box said, none if no box came.
std::optional<WarningBoxWatcher::Seen> HostTest::Initialize(void* mode, HostString& error) {
    // The watcher runs its own thread but enumerates the windows of this thread. That lets it
    // dismiss a box shown while this thread is still inside the Initialize call.
    WarningBoxWatcher watcher;
    // The pointer handed over is the IString base of the HostString, cast before becoming void*,
    // which is what the slot receives.
    CallSlot<void>(driver, kInitialize, mode, false,
                   static_cast<void*>(static_cast<IString*>(&error)));
    // Finish joins the watching thread, and only then are the counts it wrote read.
    const WarningBoxWatcher::Seen seen = watcher.Finish();
    if (seen.boxes == 0) return std::nullopt;
    return seen;
}

// Opens the windowed driver with no mode given. It answers the window, or null when the driver
// gives none, which skips the later windowed steps in Run.
HWND HostTest::OpenFramedWindow() {
    HostString error;
    const auto box = Initialize(nullptr, error);
    checks.Expect(box && box->boxes == 1, "Initialize shows one warning box");
    // Text and caption are checked only when a box came; if none came, the count check above has
    // already failed.
    if (box) {
        checks.Expect(box->text == kAlphaWarning, "the box warns of the alpha state",
                      ToUTF8(box->text.c_str()));
        checks.Expect(box->caption == L"Warning", "the box's caption is Warning",
                      ToUTF8(box->caption.c_str()));
    }
    checks.Expect(error.IsEmpty(), "Initialize reports no error", error.GetUTF8());

    const auto window = static_cast<HWND>(CallSlot<void*>(driver, kGetWindowHandle));
    if (!checks.Expect(window != nullptr && IsWindow(window), "slot 15 answers a window"))
        return nullptr;
    wchar_t className[64] = {}, title[64] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, title, 64);
    checks.Expect(std::wcscmp(className, kClassName) == 0 && std::wcscmp(title, kClassName) == 0,
                  "class and title are the driver's", ToUTF8(className));
    checks.Expect(GetClassLongW(window, GCL_STYLE) == 0x223,
                  "class style CS_VREDRAW|CS_HREDRAW|CS_OWNDC|CS_NOCLOSE");
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    checks.Expect((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW && IsWindowVisible(window),
                  "a visible framed window");

    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // GetClientRect always answers a rect at 0,0, so its right and bottom are the width and
    // height.
    const SIZE clientSize{client.right, client.bottom};
    checks.Expect(SIZE{outer.right - outer.left, outer.bottom - outer.top} == SIZE{800, 600},
                  "the window is 800x600 with its frame");
    checks.Expect(DriverClient() == clientSize, "slots 16 and 17 answer the client size",
                  Text(DriverClient()));
    RECT framed = client;
    // This reverses the frame: the client rect grown by this system's frame for the same style
    // must give 800x600 again, whatever the frame thickness.
    AdjustWindowRectEx(&framed, WS_OVERLAPPEDWINDOW, FALSE, 0);
    checks.Expect(SIZE{framed.right - framed.left, framed.bottom - framed.top} == SIZE{800, 600},
                  "the client area is 800x600 less this system's frame");
    return window;
}

void HostTest::WindowProcedure(HWND window) {
    // A non-zero answer tells the system the background is already erased, so the default erase
    // does not paint over presented frames.
    checks.Expect(SendMessageW(window, WM_ERASEBKGND, 0, 0) == 1,
                  "the window procedure answers WM_ERASEBKGND with 1");
    MINMAXINFO sizes{};
    // The struct is sent zeroed, so the sizes checked are only what the procedure wrote into it.
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    checks.Expect(sizes.ptMinTrackSize.x == 800 && sizes.ptMinTrackSize.y == 600,
                  "no dragging below 800x600");
    // The primary monitor less the taskbar, as the shell reports it.
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const SIZE expected{workArea.right - workArea.left, workArea.bottom - workArea.top};
    checks.Expect(SIZE{sizes.ptMaxTrackSize.x, sizes.ptMaxTrackSize.y} == expected &&
                      SIZE{sizes.ptMaxSize.x, sizes.ptMaxSize.y} == expected,
                  "no growing or maximising past the work area " + Text(expected),
                  Text(SIZE{sizes.ptMaxTrackSize.x, sizes.ptMaxTrackSize.y}));
}

// BeginScene (slot 39) with a clear colour and nothing else.
void HostTest::BeginScene(const Colour& colour) {
    // An identity orientation with the eye on the z axis. Only the clear-coloured border outside
    // the traced picture is examined afterwards.
    const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float eye[3] = {0, 0, 10};
    CallSlot<void>(driver, kBeginScene, orientation, eye, 0.1f, 100.0f, 0.8f, colour.rgb,
                   uintptr_t{0}, uintptr_t{0}, 1.0f, uintptr_t{0}, false);
}

// A frame of the clear colour: BeginScene, RenderFrame (40), Present (41).
void HostTest::RenderClear(const Colour& colour) {
    BeginScene(colour);
    CallSlot<void>(driver, kRenderFrame);
    CallSlot<void>(driver, kPresent);
}

// TakeScreenshot (slot 44) makes one new file, named by a new GUID: a
// 24-bit bitmap of the client size.
std::optional<BitmapFile> HostTest::NewScreenshot(const std::string& label) {
    // The size is read before the screenshot because the file must match it.
    const SIZE client = DriverClient();
    CallSlot<void>(driver, kTakeScreenshot);
    std::vector<fs::path> found;
    // Each path now in the folder that is not in `screenshots` counts as made by this screenshot.
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
    std::vector<fs::path> made;
    for (const fs::path& path : found)
        if (std::find(screenshots.begin(), screenshots.end(), path) == screenshots.end())
            made.push_back(path);
    // The list is replaced even when the count is wrong, so the next screenshot is judged only
    // against files made since.
    screenshots = found;
    if (!checks.Expect(made.size() == 1, label + ": the screenshot makes one new file"))
        return std::nullopt;

    // Matches an upper-case hex GUID in braces followed by .bmp. regex_match requires the whole
    // file name to match, not just part of it.
    static const std::wregex kGuidName(
        L"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\\.bmp");
    const std::wstring name = made[0].filename().wstring();
    checks.Expect(std::regex_match(name, kGuidName), label + ": named by a new GUID",
                  ToUTF8(name.c_str()));
    BitmapFile bitmap = BitmapFile::Read(made[0]);
    // An empty answer means the file passed as a 24-bit bitmap of the client size; otherwise it
    // says what is wrong.
    const std::string problem = bitmap.Problem(uint32_t(client.cx), uint32_t(client.cy));
    if (!checks.Expect(problem.empty(), label + ": a 24-bit bitmap of the client size " +
                                            Text(client),
                       problem))
        return std::nullopt;
    return bitmap;
}

// ReadPixels (45) repeats the screenshot over its lower-left block of
// multiples of 16; the bottom-left corner, outside the ray-traced picture,
// is the clear colour.
void HostTest::ScreenshotMatchesReadback(const Colour& colour, const std::string& label) {
    const SIZE client = DriverClient();
    const std::optional<BitmapFile> screenshot = NewScreenshot(label);
    if (!screenshot) return;
    const BitmapFile& bitmap = *screenshot;
    checks.Expect(IsColour(bitmap.Pixel(0, 0), colour),
                  label + ": its bottom-left pixel is the clear colour");

    const auto* readback = CallSlot<const uint8_t*>(driver, kReadPixels);
    if (!checks.Expect(readback != nullptr, label + ": slot 45 answers the read-back")) return;
    // Masking with ~15 rounds each side down to a multiple of 16. A 784x562 client gives a 784x560
    // block.
    const uint32_t width = uint32_t(client.cx) & ~15u, height = uint32_t(client.cy) & ~15u;
    uint32_t differing = 0;
    // Read-back rows are packed at block width times three bytes. Read-back row 0 is compared with
    // bitmap row 0, the bottom one. Every differing pixel is counted rather than stopping at the
    // first.
    for (uint32_t row = 0; row < height; ++row)
        for (uint32_t x = 0; x < width; ++x)
            differing += std::memcmp(readback + (size_t{row} * width + x) * 3,
                                     bitmap.Pixel(x, row), 3) != 0;
    checks.Expect(differing == 0,
                  label + ": the read-back equals the screenshot over its " +
                      std::to_string(width) + "x" + std::to_string(height) + " block",
                  std::to_string(differing) + " pixels differ");
}

// Renders a frame in the window, checks a window pixel, the screenshot and the read-back, then
// resizes the window and does the same in the second colour.
void HostTest::FramesScreenshotsAndResize(HWND window) {
    RenderClear(kFirstClear);
    // What Present put on the window, read back through the window's own
    // device context.
    const HDC context = GetDC(window);
    const SIZE client = DriverClient();
    // The pixel sits two in from the left and three up from the bottom edge of the client area,
    // inside the corner region that holds the clear colour.
    const COLORREF shown = GetPixel(context, 2, client.cy - 3);
    ReleaseDC(window, context);
    checks.Expect(shown == kFirstClear.Gdi(), "Present shows the frame in the window",
                  "pixel " + Hex(shown) + ", frame " + Hex(kFirstClear.Gdi()));
    ScreenshotMatchesReadback(kFirstClear, "first frame");

    // This sets the outer size to 1000x700; the client area is that less the frame. The check
    // below needs only that the driver's size changed and equals GetClientRect's.
    SetWindowPos(window, nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RenderClear(kSecondClear);
    RECT resized{};
    GetClientRect(window, &resized);
    checks.Expect(DriverClient() == SIZE{resized.right, resized.bottom} &&
                      !(DriverClient() == client),
                  "after a resize slots 16 and 17 follow the client area", Text(DriverClient()));
    ScreenshotMatchesReadback(kSecondClear, "resized frame");
}

// MeasureText (slot 28): width, then height.
std::pair<uint32_t, uint32_t> HostTest::Measure(const wchar_t* text) {
    // The text is passed as its IString base. Width and height start at 0, so a slot that writes
    // nothing reads as 0.
    HostString string;
    string.SetWide(text);
    uint32_t width = 0, height = 0;
    CallSlot<void>(driver, kMeasureText, static_cast<void*>(static_cast<IString*>(&string)), &width,
                   &height);
    return {width, height};
}

// Red text (AddText, slot 27) over black: its pixels are shades of red near
// where it was queued; the corner badge fills much of the top-right square.
void HostTest::OverlayTextAndBadge() {
    // An empty string must still report the font's full height, with zero width.
    const auto [emptyWidth, fontHeight] = Measure(L"");
    checks.Expect(emptyWidth == 0 && fontHeight == 12,
                  "slot 28 measures an empty text as 0 wide and the font's 12 high",
                  std::to_string(emptyWidth) + "x" + std::to_string(fontHeight));
    // This is the Greek capital omega, which lies outside Latin-1; it must measure wider than 4
    // pixels.
    const uint32_t omega = Measure(L"\u03A9").first;
    checks.Expect(omega > 4, "a character beyond Latin-1 (U+03A9) is measured",
                  std::to_string(omega));

    // A black clear colour means every non-black pixel is overlay: text, badge or a stray.
    constexpr Colour kBlack{{0, 0, 0, 1}, 0, 0, 0};
    BeginScene(kBlack);
    HostString text;
    text.SetWide(L"Hello");
    const float red[4] = {1, 0, 0, 1};
    constexpr int32_t kTextX = 20, kTextY = 30;
    CallSlot<void>(driver, kAddText, kTextX, kTextY,
                   static_cast<void*>(static_cast<IString*>(&text)), red);
    // There is no Present here; the screenshot is taken straight after RenderFrame.
    CallSlot<void>(driver, kRenderFrame);
    const std::optional<BitmapFile> screenshot = NewScreenshot("text and badge");
    if (!screenshot) return;

    const SIZE client = DriverClient();
    const uint32_t width = uint32_t(client.cx), height = uint32_t(client.cy);
    // The measured width tells the census how far right the text reaches from kTextX.
    const uint32_t textWidth = Measure(L"Hello").first;
    // Census y counts from the top while bitmap rows count from the bottom, so y maps to row
    // height-1-y. In a 600-high picture, y 30 is row 569.
    const OverlayCensus census = CountOverlayPixels(
        width, height, kTextX, kTextY, textWidth,
        [&](uint32_t x, uint32_t y) { return screenshot->Pixel(x, height - 1 - y); });
    checks.Expect(census.textPixels > 20 && census.fullRed > 0,
                  "the text is drawn in its colour where it was queued",
                  std::to_string(census.textPixels) + " pixels, " +
                      std::to_string(census.fullRed) + " full red");
    // More than a quarter of a 128x128 square means more than 4096 pixels.
    checks.Expect(census.badgePixels > 128 * 128 / 4, "the badge fills the top-right corner",
                  std::to_string(census.badgePixels) + " pixels");
    checks.Expect(census.strays == 0, "nothing else is drawn",
                  std::to_string(census.strays) + " pixels");
}

void HostTest::ShutDown(HWND window, const Mode& before) {
    // The client size is saved before Shutdown so it can be compared afterwards.
    const SIZE client = DriverClient();
    CallSlot<void>(driver, kShutdown);
    checks.Expect(CallSlot<void*>(driver, kGetWindowHandle) == nullptr && !IsWindow(window),
                  "Shutdown destroys the window");
    checks.Expect(DriverClient() == client, "slots 16 and 17 keep the last client size");
    // This compares against the mode taken before any window opened, so a full-screen run must
    // also have put the display back.
    const std::optional<Mode> after = SystemMode(ENUM_CURRENT_SETTINGS);
    checks.Expect(after && *after == before, "the display mode is as before",
                  after ? Text(*after) : "none");
}

// Full screen in another listed mode of the current depth, and back: the
// least demanding one, the likeliest to be shown by any display.
void HostTest::FullScreen() {
    const std::optional<Mode> before = SystemMode(ENUM_CURRENT_SETTINGS);
    host::Array<void*> list;
    CallSlot<void>(driver, kEnumerateVideoModes, false, static_cast<void*>(&list));
    void* chosen = nullptr;
    // Each later match replaces `chosen`. In a list sorted from most demanding down, that leaves
    // the last qualifying mode.
    for (void* mode : list.elements) {
        const Mode listed = ModeOf(mode);
        if (before && listed.bitsPerPixel == before->bitsPerPixel && !(listed == *before))
            chosen = mode;
    }
    if (chosen == nullptr) {
        checks.Note("full screen not tried: no other mode of the current depth is listed");
    } else {
        const Mode mode = ModeOf(chosen);
        HostString error;
        // A full-screen Initialize still shows the warning box, which is dismissed the same way.
        const auto box = Initialize(chosen, error);
        checks.Expect(box && box->boxes == 1 && error.IsEmpty(),
                      "full-screen Initialize in " + Text(mode), error.GetUTF8());
        const std::optional<Mode> during = SystemMode(ENUM_CURRENT_SETTINGS);
        checks.Expect(during && *during == mode, "the display shows that mode",
                      during ? Text(*during) : "none");
        const auto window = static_cast<HWND>(CallSlot<void*>(driver, kGetWindowHandle));
        RECT outer{};
        GetWindowRect(window, &outer);
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        // The window must be a popup without a caption, placed at 0,0 and sized exactly to the
        // mode.
        checks.Expect(window != nullptr && (style & WS_POPUP) && !(style & WS_CAPTION) &&
                          outer.left == 0 && outer.top == 0 && outer.right == LONG(mode.width) &&
                          outer.bottom == LONG(mode.height),
                      "a borderless window covers the screen");
        checks.Expect(DriverClient() == SIZE{LONG(mode.width), LONG(mode.height)},
                      "its client area is the mode's size", Text(DriverClient()));
        RenderClear(kFirstClear);
        // ShutDown checks that the window is destroyed and that the display is back in the
        // starting mode.
        ShutDown(window, *before);
    }
    // The mode objects are released whether or not full screen was tried.
    for (void* mode : list.elements) CallSlot<void>(mode, video_mode_slot::kRelease);
}

void HostTest::ReferencePicture(const fs::path& output) {
    HostString error;
    Initialize(nullptr, error);
    const auto window = static_cast<HWND>(CallSlot<void*>(driver, kGetWindowHandle));
    if (!checks.Expect(error.IsEmpty() && window != nullptr, "Initialize for the reference scene",
                       error.GetUTF8()))
        return;
    // The client rect is grown by this system's frame, so the client area lands at the reference
    // size whatever the frame thickness.
    RECT outer{0, 0, LONG(reference::kClientWidth), LONG(reference::kClientHeight)};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);

    reference::Scene scene;
    checks.Expect(scene.Build(driver), "the reference scene's meshes are accepted");
    scene.Record(driver);
    // As in the overlay check, the screenshot follows RenderFrame without a Present.
    CallSlot<void>(driver, kRenderFrame);
    checks.Expect(DriverClient() == SIZE{LONG(reference::kClientWidth), LONG(reference::kClientHeight)},
                  "the reference client size", Text(DriverClient()));

    // Every path present before the screenshot is recorded. Any path absent from this list
    // afterwards is taken as the new file, the last one found if several appear.
    std::vector<fs::path> before;
    for (const auto& entry : fs::directory_iterator(folder)) before.push_back(entry.path());
    CallSlot<void>(driver, kTakeScreenshot);
    std::optional<fs::path> taken;
    for (const auto& entry : fs::directory_iterator(folder))
        if (std::find(before.begin(), before.end(), entry.path()) == before.end()) taken = entry.path();
    if (checks.Expect(taken.has_value(), "a screenshot of the reference scene")) {
        std::error_code failure;
        // With the error_code overload, a failed copy becomes a failed check instead of an
        // exception.
        fs::copy_file(*taken, output, fs::copy_options::overwrite_existing, failure);
        checks.Expect(!failure, "the reference picture is kept for comparison",
                      ToUTF8(output.c_str()));
    }
    // The driver is shut down here because no later step uses the window.
    CallSlot<void>(driver, kShutdown);
}

// Finds the executable's folder, where the DLL is loaded from and the reference picture is
// written. The resize keeps only the length GetModuleFileNameW reports as copied.
fs::path OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return fs::path(path).parent_path();
}

int Run(Checks& checks) {
    // A per-process folder inside the temp directory. It is removed first so leftover files cannot
    // count as new screenshots.
    const fs::path folder =
        fs::temp_directory_path() / (L"rt-screenshots-" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    {
        // The scope ends with `test`, then `services`, then `dll` destroyed in reverse order. The
        // DLL is therefore unloaded last.
        PluginDll dll(OwnFolder() / L"GraphicsDrv_Raytracing.dll");
        checks.Expect(dll.sdkVersion() == 105, "CorvaneSDKVersion answers 105");
        // Its separator ends the folder: the driver adds none.
        host::Services services(folder.wstring() + L"\\");
        dll.initPlugins(&services);
        // Without exactly one registered driver there is nothing to test, so the summary so far is
        // returned.
        if (!checks.Expect(services.Drivers().size() == 1,
                           "CorvaneInitPlugins registers one driver"))
            return checks.Summary();
        HostTest test(checks, services.Drivers().front(), folder);

        test.Identity();
        test.VideoModes();
        // This is the display mode before any window opens, which ShutDown later compares against.
        const std::optional<Mode> before = SystemMode(ENUM_CURRENT_SETTINGS);
        const HWND window = test.OpenFramedWindow();
        // The later steps run only with a window and a known current mode.
        if (window != nullptr && before) {
            test.WindowProcedure(window);
            test.FramesScreenshotsAndResize(window);
            test.OverlayTextAndBadge();
            // The windowed driver is shut down before FullScreen initializes it again. FullScreen
            // shuts down by itself, and ReferencePicture then initializes a third time.
            test.ShutDown(window, *before);
            test.FullScreen();
            test.ReferencePicture(OwnFolder() / L"windows-reference.bmp");
        }
        // The services release the driver (slot 0) as they go; the DLL is
        // unloaded after.
    }
    checks.Note("the driver released, the DLL unloaded");
    // The screenshot folder is removed only after the DLL is unloaded.
    fs::remove_all(folder);
    return checks.Summary();
}

} // namespace

int main() {
    Checks checks("windows_host_test");
    try {
        // Any exception, such as PluginDll failing to load the DLL or find an export, becomes one
        // failed check. The summary is still returned as the exit code.
        return Run(checks);
    } catch (const std::exception& error) {
        checks.Expect(false, "the test host runs to its end", error.what());
        return checks.Summary();
    }
}
