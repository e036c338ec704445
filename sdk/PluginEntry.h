// The plug-in's two exported entry points, as a host finds them by name:
// their names and signatures are part of the binary contract.
#pragma once

#include <cstdint>

namespace CorvaneC_SDK_105 {
class HostServices;
}

extern "C" {
uint32_t CorvaneSDKVersion();
void CorvaneInitPlugins(CorvaneC_SDK_105::HostServices* host);
}

using CorvaneSDKVersionFunction = uint32_t (*)();
using CorvaneInitPluginsFunction = void (*)(CorvaneC_SDK_105::HostServices*);
