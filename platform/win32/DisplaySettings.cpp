#include "DisplaySettings.h"

#include <windows.h>

namespace platform::win32 {
namespace {

static_assert(sizeof(DEVMODEA) == 156, "the DEVMODEA size the system expects");

std::optional<DisplayMode> EnumeratedMode(DWORD which) {
    DEVMODEA settings{};
    settings.dmSize = sizeof settings;
    settings.dmDriverExtra = 0;
    // Only exactly TRUE counts as an answer.
    if (EnumDisplaySettingsA(nullptr, which, &settings) != TRUE) return std::nullopt;
    return DisplayMode{settings.dmPelsWidth, settings.dmPelsHeight, settings.dmBitsPerPel,
                       settings.dmDisplayFrequency};
}

} // namespace

std::optional<DisplayMode> ListedDisplayMode(uint32_t index) {
    // The last two indices are the system's names of the current and the
    // registry's modes, not list entries.
    if (index >= ENUM_REGISTRY_SETTINGS) return std::nullopt;
    return EnumeratedMode(index);
}

std::optional<DisplayMode> CurrentDisplaySettings() {
    return EnumeratedMode(ENUM_CURRENT_SETTINGS);
}

bool SwitchDisplayMode(const DisplayMode& mode, bool testOnly) {
    DEVMODEA settings{};
    settings.dmSize = sizeof settings;
    // 0x5C0000: the four fields below.
    settings.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    settings.dmPelsWidth = mode.width;
    settings.dmPelsHeight = mode.height;
    settings.dmBitsPerPel = mode.bitsPerPixel;
    settings.dmDisplayFrequency = mode.refreshRate;
    // CDS_FULLSCREEN (4) makes the change temporary, never written to the
    // registry; with CDS_TEST (6 together) nothing changes at all.
    const DWORD flags = testOnly ? CDS_TEST | CDS_FULLSCREEN : CDS_FULLSCREEN;
    return ChangeDisplaySettingsA(&settings, flags) == DISP_CHANGE_SUCCESSFUL;
}

void RestoreRegistryDisplayMode() { ChangeDisplaySettingsA(nullptr, 0); }

} // namespace platform::win32
