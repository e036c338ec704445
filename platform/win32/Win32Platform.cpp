// Stand-in for the Win32 backend so that the Windows DLL links: it offers no
// window, monitor, display mode, font or file, so Initialize fails cleanly
// with "Can't create Win32 main window".
#include "platform/Platform.h"

namespace platform {
namespace {

class Win32Platform final : public Platform {
public:
    void ShowWarning(const wchar_t*, const wchar_t*) override {}
    void DebugOutput(const wchar_t*) override {}
    void Beep(uint32_t, uint32_t) override {}
    Guid NewGuid() override { return {}; }
    File OpenFileForWriting(const std::wstring&) override { return nullptr; }
    std::vector<Rect> Monitors() override { return {}; }
    bool TaskbarAutoHides() override { return false; }
    std::optional<Rect> TaskbarRect() override { return std::nullopt; }
    std::optional<DisplayMode> DisplayModeAt(uint32_t) override { return std::nullopt; }
    std::optional<DisplayMode> CurrentDisplayMode() override { return std::nullopt; }
    bool TestDisplayMode(const DisplayMode&) override { return false; }
    bool ChangeDisplayMode(const DisplayMode&) override { return false; }
    void RestoreDisplayMode() override {}
    std::unique_ptr<Window> OpenWindow(const WindowDescription&) override { return nullptr; }
    void PumpMessages() override {}
    std::unique_ptr<Font> OpenFont(const FontRequest&) override { return nullptr; }
    std::unique_ptr<Surface> CreateSurface(Window&, uint32_t, uint32_t, Font*,
                                           SurfaceFailure& failure) override {
        failure = SurfaceFailure::Bitmap;
        return nullptr;
    }
};

} // namespace

std::unique_ptr<Platform> CreatePlatform() { return std::make_unique<Win32Platform>(); }

} // namespace platform
