// Opening and closing the driver's window and display state.
#include "driver/RaytracingDrv.h"

#include <new>
#include <stdexcept>
#include <string>

#include "driver/DesktopRectangle.h"
#include "driver/MyTexture.h"
#include "driver/WindowSizeLimits.h"
#include "scene/BuiltinTextures.h"
#include "sdk/ErrorHandlers.h"
#include "sdk/Exception.h"
#include "sdk/HostString.h"
#include "sdk/IVideoMode.h"

namespace rt {

namespace {

// Every Initialize shows this warning through the platform before it opens any window.
constexpr wchar_t kAlphaWarning[] =
    L"This graphics driver is in alpha state. That means can be unstable and is not yet "
    L"finished and neither well optimized";
constexpr wchar_t kWindowTitle[] = L"Corvane_GraphicDrv_Raytracing_Window";
// The client size asked for when there is neither a mode nor desktop.
constexpr platform::Size kDefaultWindowSize{800, 600};

// fontHeight keeps the same height, and MeasureText reports it as the height of any text.
constexpr wchar_t kOverlayFace[] = L"Microsoft Sans Serif";
constexpr uint32_t kOverlayFontHeight = 12;
constexpr uint32_t kOverlayFontWeight = 100;

// Copies the host mode's four values into the form the platform needs to change the display.
platform::DisplayMode DisplayModeOf(Corvane::IVideoMode& mode) {
    return {mode.GetPixelWidth(), mode.GetPixelHeight(), mode.GetBitsPerPixel(),
            mode.GetRefreshRate()};
}

// 80 x 3000 photons. Any allocation failure of the indirect light is
// reported as the photon map's.
void CreatePhotonMap(IndirectLight& indirectLight) {
    constexpr int32_t kPhotons = 80 * 3000;
    try {
        indirectLight.Create(kPhotons);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(kPhotonMapOutOfMemory);
    }
}

// Never returns. The message names the mode as the host describes it.
[[noreturn]] void FailVideoMode(Corvane::IVideoMode& mode) {
    Corvane::HostString description;
    mode.Describe(&description);
    const std::wstring message =
        std::wstring(L"Can't set video mode ") + description.GetWide() +
        L" . Please sure your monitor and graphics card support it or change it in the  viewer "
        L"3D settings";
    throw Corvane::Exception(message.c_str());
}

} // namespace

// Four cases: a mode without `desktop` is full screen in that mode; a mode
// with `desktop` is a borderless window over all monitors; no mode with
// `desktop` is a framed window over all monitors less the taskbar; neither is
// a framed 800 x 600 window wherever the system puts it.
void RaytracingDrv::OpenDriverWindow(Corvane::IVideoMode* mode, bool desktop) {
    platform::WindowDescription description;
    description.title = kWindowTitle;
    description.trackingSizes = WindowTrackingSizes;

    platform::Rect area;
    platform::Size maximum;
    if (desktop) {
        area = DesktopRectangle(*platform, MonitorChoice::All,
                                mode ? Taskbar::Included : Taskbar::TakenOff);
        maximum = SizeOf(area);
    } else if (mode) {
        maximum = {mode->GetPixelWidth(), mode->GetPixelHeight()};
    } else {
        maximum =
            SizeOf(DesktopRectangle(*platform, MonitorChoice::FirstOnly, Taskbar::TakenOff));
    }
    // The size limit is set before the window opens. In the case with neither mode nor desktop,
    // the limit is the first monitor's area less the taskbar, while the window starts at 800 x
    // 600.
    SetMaximumWindowSize(maximum);

    if (mode) {
        // Only full screen changes the display, since a desktop mode keeps the current one. A
        // refused change throws before any window exists.
        if (!desktop && !platform->ChangeDisplayMode(DisplayModeOf(*mode))) FailVideoMode(*mode);
        description.frame = platform::WindowFrame::Borderless;
        description.position = platform::Point{area.left, area.top};
        description.size = maximum;
    } else {
        description.frame = platform::WindowFrame::Framed;
        if (desktop) description.position = platform::Point{area.left, area.top};
        description.size = desktop ? maximum : kDefaultWindowSize;
    }

    window = platform->OpenWindow(description);
    // When this throws, a display mode that was already changed stays changed until the next
    // Shutdown restores it.
    if (!window) throw Corvane::Exception(L"Can't create Win32 main window");
}

void RaytracingDrv::Initialize(Corvane::IVideoMode* mode, bool desktop, Corvane::IString* error) {
    Corvane::ReportingErrors(error, [&] {
        // Runs first, so a repeated Initialize starts from nothing: the old window, font, buffers,
        // textures and meshes are released and the display mode is restored.
        Shutdown();
        platform->ShowWarning(kAlphaWarning, L"Warning");
        OpenDriverWindow(mode, desktop);

        // The frame buffer and GetWidth and GetHeight use the client area, not the outer window
        // size asked for.
        const platform::Size client = window->ClientSize();
        clientWidth = client.width;
        clientHeight = client.height;
        if (!window->OpenDrawingContext())
            throw Corvane::Exception(L"Can't get the Dc of the window!");

        fontHeight = kOverlayFontHeight;
        // Opened before ResizeFrameBuffer, which gives the font to the frame buffer for drawing
        // overlay text.
        font = platform->OpenFont({kOverlayFace, kOverlayFontHeight, kOverlayFontWeight});

        // Needs the window, its drawing context and the font to be open already. It also resizes
        // the renderer to the same size.
        ResizeFrameBuffer(clientWidth, clientHeight);
        // Not entered in the registry: the host never names them.
        groundTexture = new MyTexture(this, GroundTexels());
        badgeTexture = new MyTexture(this, BadgeTexels());
        frameScene.Clear();
        // Comes last, so when the photon map fails, everything opened before it stays held until
        // the next Shutdown.
        CreatePhotonMap(indirectLight);
    });
}

// The destructor and the start of Initialize both call this, so it must cope with a driver that
// was never opened. The frame buffer goes before the window and font it was made with, the host's
// textures and meshes go before the built-in textures, and the display mode is restored last,
// after its window has closed.
void RaytracingDrv::Shutdown() {
    Corvane::NeutralOnError([&] {
        ReleaseFrameBuffer();
        indirectLight.Release();
        window.reset();
        font.reset();
        ReleaseTextures();
        ReleaseMeshes();
        DestroyBuiltinTextures();
        platform->RestoreDisplayMode();
    });
}

void RaytracingDrv::DestroyBuiltinTextures() {
    // Each built-in texture was made with this driver, so deleting it also runs ForgetTexture.
    // Nulling each pointer keeps a second Shutdown from deleting it again.
    for (MyTexture** texture : {&groundTexture, &badgeTexture}) {
        if (*texture != nullptr) (*texture)->DeletingDestructor(Corvane::kDeleteMemory);
        *texture = nullptr;
    }
}

// Null before a window opens and again after Shutdown resets it.
void* RaytracingDrv::GetWindowHandle() { return window ? window->NativeHandle() : nullptr; }

// Zero before the first Initialize, and Shutdown does not reset it.
uint32_t RaytracingDrv::GetWidth() { return clientWidth; }

uint32_t RaytracingDrv::GetHeight() { return clientHeight; }

} // namespace rt
