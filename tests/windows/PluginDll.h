// The plug-in DLL loaded as a host application loads it: LoadLibraryW and
// the two exports found by name with GetProcAddress.
#pragma once

#include <windows.h>

#include <string>

#include "sdk/PluginEntry.h"

class PluginDll {
public:
    // Throws std::runtime_error if the DLL does not load or lacks an export.
    explicit PluginDll(const std::wstring& path);
    ~PluginDll();
    PluginDll(const PluginDll&) = delete;
    PluginDll& operator=(const PluginDll&) = delete;

    CorvaneSDKVersionFunction sdkVersion = nullptr;
    CorvaneInitPluginsFunction initPlugins = nullptr;

private:
    HMODULE module = nullptr;
};
