// rtinfo: loads a graphics-driver plug-in the way a host does and prints its
// SDK version and identity.
#include <cstdio>
#include <cwchar>
#include <exception>

#include "DriverSlots.h"
#include "PluginLibrary.h"
#include "Services.h"
#include "sdk/IGraphicsDrv.h"
#include "sdk/TextConversion.h"

int main(int argc, char** argv) {
    // Exactly one argument, the library path; a wrong count exits with 2, every other failure with
    // 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: rtinfo PLUGIN_LIBRARY\n");
        return 2;
    }
    try {
        PluginLibrary library(argv[1]);
        const uint32_t sdkVersion = library.sdkVersion();
        std::printf("SDK version: %u\n", sdkVersion);
        // Checked before initPlugins, so a plug-in answering any other SDK version is never handed
        // these services.
        if (sdkVersion != 105) {
            std::fprintf(stderr, "rtinfo: the plug-in answers SDK %u; this host speaks 105\n",
                         sdkVersion);
            return 1;
        }
        // Declared after the library, so it is destroyed first: its destructor releases the
        // drivers while the library is still open.
        host::Services services;
        library.initPlugins(&services);
        if (services.Drivers().empty()) {
            std::fprintf(stderr, "rtinfo: the plug-in registered no graphics driver\n");
            return 1;
        }
        // Only the first registered driver is queried.
        void* driver = services.Drivers().front();
        using CorvaneC_SDK_105::ToUTF8;
        using namespace host::slots;
        CorvaneC_SDK_105::PluginVersion version{};
        // Version and GUID start zeroed, then the driver fills them through the pointer it is
        // given.
        CallSlot<void>(driver, kGetVersion, &version);
        CorvaneC_SDK_105::PluginGuid g{};
        CallSlot<void>(driver, kGetGuid, &g);
        std::printf("Name: %s\n", ToUTF8(CallSlot<const wchar_t*>(driver, kGetName)).c_str());
        std::printf("Author: %s\n", ToUTF8(CallSlot<const wchar_t*>(driver, kGetAuthor)).c_str());
        std::printf("Version: %u.%u\n", version.number, version.revision);
        std::printf("Type: %u\n", CallSlot<uint32_t>(driver, kGetType));
        // Prints the GUID in the braced 8-4-4-4-12 hex form, its last two groups from the eight
        // data4 bytes.
        std::printf("GUID: {%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}\n", g.data1, g.data2,
                    g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                    g.data4[5], g.data4[6], g.data4[7]);
        std::printf("Description:\n%s\n",
                    ToUTF8(CallSlot<const wchar_t*>(driver, kGetDescription)).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rtinfo: %s\n", e.what());
        return 1;
    }
}
