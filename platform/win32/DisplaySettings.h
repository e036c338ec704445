// The display modes of the primary display: listing, testing, switching.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Platform.h"

namespace platform::win32 {

// The mode at `index` of the system's list, or the current one.
std::optional<DisplayMode> ListedDisplayMode(uint32_t index);
std::optional<DisplayMode> CurrentDisplaySettings();

// Full-screen switches; `testOnly` asks without changing anything.
bool SwitchDisplayMode(const DisplayMode& mode, bool testOnly);
// Back to the mode saved in the registry.
void RestoreRegistryDisplayMode();

} // namespace platform::win32
