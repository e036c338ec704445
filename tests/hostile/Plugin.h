// The plug-in library loaded by path and its two exports, as a host finds
// them; the driver it registers is offered to `services`.
#pragma once

#include <cstdint>
#include <string>

namespace hostile {

class ForeignServices;

class Plugin {
public:
    explicit Plugin(const std::string& path);
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    uint32_t SdkVersion() const { return sdkVersion(); }
    void InitPlugins(ForeignServices* services) const { initPlugins(services); }

private:
    uint32_t (*sdkVersion)() = nullptr;
    void (*initPlugins)(ForeignServices*) = nullptr;
};

} // namespace hostile
