// The plug-in's two entry points: the SDK version it was built against, and
// the creation and registration of its one graphics driver.
#include <cstdint>
#include <memory>

#include "driver/RaytracingDrv.h"
#include "platform/Platform.h"
#include "sdk/HostServices.h"
#include "sdk/PluginEntry.h"

#if defined(_WIN32)
#define CORVANE_EXPORT extern "C" __declspec(dllexport)
#else
#define CORVANE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

constexpr uint32_t kSdkVersion = 105;
constexpr uint8_t kRegistrationAccepted = 1;

struct ReleaseDriver {
    void operator()(rt::RaytracingDrv* driver) const { driver->Release(); }
};

} // namespace

CORVANE_EXPORT uint32_t CorvaneSDKVersion() { return kSdkVersion; }

CORVANE_EXPORT void CorvaneInitPlugins(Corvane::HostServices* host) {
    if (host == nullptr) return;
    try {
        // A constructor that throws has its storage freed by the new-expression.
        std::unique_ptr<rt::RaytracingDrv, ReleaseDriver> driver(
            new rt::RaytracingDrv(host, platform::CreatePlatform()));
        // Anything but exactly 1 is a refusal; the owner then releases the
        // driver, as it does when the registration throws.
        if (host->RegisterGraphicsDriver(driver.get()) == kRegistrationAccepted) driver.release();
    } catch (...) {
        // Nothing may reach the host.
    }
}
