// A plug-in built against an older SDK than the viewer's: it answers version
// 104 and must not be asked for its drivers.
#include <cstdint>
#include <cstdlib>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT uint32_t CorvaneSDKVersion() { return 104; }

EXPORT void CorvaneInitPlugins(void*) { std::abort(); }
