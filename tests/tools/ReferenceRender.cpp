// reference_render PLUGIN FOLDER: renders the reference scene with the Linux
// plug-in, headless, at the reference client size, and leaves its screenshot
// in FOLDER (which must end with a separator), for comparison with the
// Windows build's picture of the same scene.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "host/PluginLibrary.h"
#include "host/ReferenceScene.h"
#include "host/Services.h"
#include "sdk/HostString.h"
#include "tests/abi/Slots.h"
#include "sdk/TextConversion.h"

int main(int argc, char** argv) {
    using namespace driver_slot;
    if (argc != 3) {
        std::fprintf(stderr, "usage: reference_render PLUGIN FOLDER/\n");
        return 2;
    }
    // The warning box must not wait for anyone, whatever display there is.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        PluginLibrary library(argv[1]);
        host::Services services(CorvaneC_SDK_105::FromUTF8(argv[2]));
        library.initPlugins(&services);
        if (services.Drivers().empty()) throw std::runtime_error("no driver registered");
        void* driver = services.Drivers().front();

        CorvaneC_SDK_105::HostString error;
        CallSlot<void>(driver, kInitialize, static_cast<void*>(nullptr), false,
                       static_cast<void*>(&error));
        if (!error.IsEmpty()) throw std::runtime_error(error.GetUTF8());
        const uint32_t width = CallSlot<uint32_t>(driver, kGetWidth),
                       height = CallSlot<uint32_t>(driver, kGetHeight);
        if (width != reference::kClientWidth || height != reference::kClientHeight)
            throw std::runtime_error("the client area is " + std::to_string(width) + "x" +
                                     std::to_string(height));

        reference::Scene scene;
        if (!scene.Build(driver)) throw std::runtime_error("the driver refused a mesh");
        scene.Record(driver);
        CallSlot<void>(driver, kRenderFrame);
        CallSlot<void>(driver, kTakeScreenshot);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reference_render: %s\n", e.what());
        return 1;
    }
}
