/*
 * Loads the plug-in DLL by path and looks up its two required exports by name. If either export is
 * missing, the module is freed before throwing, so a failed construction leaves nothing loaded.
 * The destructor unloads the module.
 */
#include "PluginDll.h"

#include <stdexcept>

namespace {

// GetProcAddress answers a generic function pointer; the export's real type
// is known only to the caller.
template <typename Function>
Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

PluginDll::PluginDll(const std::wstring& path) {
    module = LoadLibraryW(path.c_str());
    if (module == nullptr)
        throw std::runtime_error("LoadLibraryW failed with error " + std::to_string(GetLastError()));
    sdkVersion = Export<CorvaneSDKVersionFunction>(module, "CorvaneSDKVersion");
    initPlugins = Export<CorvaneInitPluginsFunction>(module, "CorvaneInitPlugins");
    if (sdkVersion == nullptr || initPlugins == nullptr) {
        // Freed here because the destructor does not run when the constructor throws.
        FreeLibrary(module);
        throw std::runtime_error("the DLL lacks CorvaneSDKVersion or CorvaneInitPlugins");
    }
}

PluginDll::~PluginDll() { FreeLibrary(module); }
