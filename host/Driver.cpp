/*
 * Loads the plug-in library, checks its SDK version, lets it register its drivers with the host
 * services, and keeps the first one registered as the driver that DriverCalls reaches.
 */
#include "Driver.h"

#include <stdexcept>
#include <string>

namespace host {

namespace {

constexpr uint32_t kSdkVersion = 105;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

PluginLibrary Load(const std::filesystem::path& library) {
    std::error_code ignored;
    // The error code overload turns a filesystem failure into "missing" instead of throwing
    // std::filesystem_error.
    if (!std::filesystem::exists(library, ignored))
        throw std::runtime_error("no graphics driver at " + Quoted(library) +
                                 " (build it, or name another with --plugin)");
    return PluginLibrary(library.string());
}

} // namespace

Driver::Driver(const std::filesystem::path& libraryPath,
               const std::filesystem::path& screenshotFolder)
    : library(Load(libraryPath)), services(screenshotFolder.wstring()) {
    // The driver appends file names to the folder text as it is.
    if (!services.screenshotFolder.empty() && services.screenshotFolder.back() != L'/')
        services.screenshotFolder += L'/';
    const uint32_t version = library.sdkVersion();
    // The version is checked before initPlugins, so a library built for another SDK throws here
    // and never runs its registration.
    if (version != kSdkVersion)
        throw std::runtime_error(Quoted(libraryPath) + " speaks SDK version " +
                                 std::to_string(version) + "; this viewer speaks " +
                                 std::to_string(kSdkVersion));
    library.initPlugins(&services);
    if (services.Drivers().empty())
        throw std::runtime_error(Quoted(libraryPath) + " registered no graphics driver");
    // Only the front driver is used; any others stay registered in services unused.
    driver = services.Drivers().front();
}

} // namespace host
