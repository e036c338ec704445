// Loads the plug-in as a host does and shows frames of one clear colour in
// the driver's window for a while, so that a capture of the display can be
// checked. Usage: show_frames PLUGIN SECONDS RED GREEN BLUE (colour in 0..1).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Slots.h"
#include "host/PluginLibrary.h"
#include "host/Services.h"
#include "sdk/HostString.h"

int main(int argc, char** argv) {
    using namespace driver_slot;
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s PLUGIN SECONDS RED GREEN BLUE\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[2]);
    const float clear[3] = {float(std::atof(argv[3])), float(std::atof(argv[4])),
                            float(std::atof(argv[5]))};

    PluginLibrary library(argv[1]);
    host::Services services;
    library.initPlugins(&services);
    if (services.Drivers().size() != 1) return 1;
    void* driver = services.Drivers().front();

    CorvaneC_SDK_105::HostString error;
    CallSlot<void>(driver, kInitialize, static_cast<void*>(nullptr), false,
                   static_cast<void*>(&error));
    if (*error.GetUTF8() != '\0') {
        std::fprintf(stderr, "Initialize: %s\n", error.GetUTF8());
        return 1;
    }
    std::printf("window %ux%u\n", CallSlot<uint32_t>(driver, kGetWidth),
                CallSlot<uint32_t>(driver, kGetHeight));
    std::fflush(stdout);

    const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float eye[3] = {0, 0, 5};
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        CallSlot<void>(driver, kBeginScene, orientation, eye, 0.1f, 100.f, 0.8f, clear,
                       uintptr_t{0}, uintptr_t{0}, 1.f, uintptr_t{0}, false);
        CallSlot<void>(driver, kRenderFrame);
        CallSlot<void>(driver, kPresent);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    CallSlot<void>(driver, kShutdown);
    return 0;
}
