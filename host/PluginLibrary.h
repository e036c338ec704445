// A plug-in library loaded by path, as a host loads it, and calls into its
// objects by slot number only.
#pragma once

#include <string>

#include "SlotCall.h"
#include "sdk/PluginEntry.h"

class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& path);
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    CorvaneSDKVersionFunction sdkVersion = nullptr;
    CorvaneInitPluginsFunction initPlugins = nullptr;

private:
    void* handle = nullptr;
};
