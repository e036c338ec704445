// The graphics driver as a host program sees it: a plug-in library loaded by
// path, its one registered driver, and the typed calls that reach it by
// slot number.
#pragma once

#include <filesystem>

#include "DriverCalls.h"
#include "PluginLibrary.h"
#include "Services.h"

namespace host {

class Driver : public DriverCalls {
public:
    // Loads the library and lets it register its driver. Throws
    // std::runtime_error with a one-line message when the file is missing,
    // is not a plug-in, speaks another SDK version or registers no driver.
    // Screenshots go into `screenshotFolder`.
    Driver(const std::filesystem::path& library, const std::filesystem::path& screenshotFolder);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

private:
    // Declared first so that it is unloaded last, after the driver is gone.
    PluginLibrary library;
    Services services;
};

} // namespace host
