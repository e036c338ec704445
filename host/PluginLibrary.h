// A plug-in library loaded by path, as a host loads it, and calls into its
// objects by slot number only.
#pragma once

#include <cstddef>
#include <string>

#include "plugin/PluginEntry.h"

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

// Calls entry `slot` of the object's virtual table with the object first,
// exactly as code compiled against the host's SDK does.
template <typename Result, typename... Args>
Result CallSlot(void* object, size_t slot, Args... args) {
    auto table = *static_cast<void* const* const*>(object);
    auto function = reinterpret_cast<Result (*)(void*, Args...)>(table[slot]);
    return function(object, args...);
}
