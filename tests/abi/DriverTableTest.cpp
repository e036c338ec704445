// The driver as a host sees it: found through the exports, called by slot.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

#include "MeshDraw.h"
#include "Slots.h"
#include "host/Array.h"
#include "host/PluginLibrary.h"
#include "host/Progress.h"
#include "host/Services.h"
#include "sdk/HostString.h"

namespace {

using namespace driver_slot;

using Bool = bool;

// Loads the plug-in, lets it register through a fresh host::Services and keeps the one driver as
// the raw object pointer that CallSlot dispatches on by slot number.
class DriverTable : public testing::Test {
protected:
    void SetUp() override {
        library.initPlugins(&services);
        ASSERT_EQ(services.Drivers().size(), 1u);
        driver = services.Drivers().front();
    }

    // Declared before services, so the library is constructed first and destroyed last, after the
    // host objects that may hold its driver.
    PluginLibrary library{PLUGIN_PATH};
    host::Services services;
    void* driver = nullptr;
};

// Asks for the version both before and after initPlugins, so registering must not change it;
// exactly one object is offered and one driver registered.
TEST(PluginExports, AnswerVersion105AndRegisterExactlyOneDriver) {
    PluginLibrary library(PLUGIN_PATH);
    EXPECT_EQ(library.sdkVersion(), 105u);
    host::Services services;
    library.initPlugins(&services);
    EXPECT_EQ(services.Offered().size(), 1u);
    EXPECT_EQ(services.Drivers().size(), 1u);
    EXPECT_EQ(library.sdkVersion(), 105u);
}

// The exact texts, compared as wide strings; any change in the driver's strings fails here.
TEST_F(DriverTable, IdentityTexts) {
    EXPECT_STREQ(CallSlot<const wchar_t*>(driver, kGetName),
                 L"Realtime raytracing CPU(alpha,experimental)");
    EXPECT_STREQ(CallSlot<const wchar_t*>(driver, kGetDescription),
                 L"A realtime raytracing graphics driver based on 100% software rendering + "
                 L"GDI. \nIt uses multi-core CPUs. By the moment this graphics driver is VERY "
                 L"immature.\nDon't use this driver if you don't have a VERY powerful machine "
                 L"with, almost, quad core.");
    EXPECT_STREQ(CallSlot<const wchar_t*>(driver, kGetAuthor), L"Aurel Kesting");
}

// The 0xAA fill marks untouched bytes: only the first three may change, so GetVersion writes the
// 16-bit and 8-bit fields and nothing past them.
TEST_F(DriverTable, VersionWritesExactlyThreeBytes) {
    unsigned char record[16];
    std::memset(record, 0xAA, sizeof record);
    CallSlot<void>(driver, kGetVersion, static_cast<void*>(record));
    const unsigned char expected[16] = {0x00, 0x0E, 0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,
                                        0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(0, std::memcmp(record, expected, sizeof record));
}

// Twenty bytes with the same fill: the last four must survive, showing that exactly the 16-byte
// GUID record is written.
TEST_F(DriverTable, GuidBytes) {
    unsigned char guid[20];
    std::memset(guid, 0xAA, sizeof guid);
    CallSlot<void>(driver, kGetGuid, static_cast<void*>(guid));
    const unsigned char expected[20] = {0x3A, 0xC0, 0x5B, 0x22, 0x5C, 0xCB, 0x35, 0x4E, 0x95, 0x13,
                                        0xEC, 0xD7, 0x28, 0xF7, 0x02, 0xD9, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(0, std::memcmp(guid, expected, sizeof guid));
}

// Slot 5 answers 5, and the plug-in base's defaults hold, as does slot 43; slot 9 is only called
// with a value it ignores.
TEST_F(DriverTable, FixedAnswersOfThePluginBase) {
    EXPECT_EQ(CallSlot<uint32_t>(driver, kGetType), 5u);
    EXPECT_EQ(CallSlot<uintptr_t>(driver, kUnnamed6), 0u);
    EXPECT_FALSE(CallSlot<Bool>(driver, kUnnamed8));
    CallSlot<void>(driver, kUnnamed9, uintptr_t{1234});
    EXPECT_EQ(CallSlot<uintptr_t>(driver, kUnnamed10), 0u);
    EXPECT_EQ(CallSlot<uintptr_t>(driver, kReturnsZero43), 0u);
}

// Without Initialize there is no window, and width and height answer 0.
TEST_F(DriverTable, BeforeInitializeThereIsNoWindow) {
    EXPECT_EQ(CallSlot<void*>(driver, kGetWindowHandle), nullptr);
    EXPECT_EQ(CallSlot<uint32_t>(driver, kGetWidth), 0u);
    EXPECT_EQ(CallSlot<uint32_t>(driver, kGetHeight), 0u);
}

TEST_F(DriverTable, EverySlotIsCallableBeforeInitialize) {
    const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float vec[4] = {0, 0, 0, 1};
    host::Array<void*> modes;
    host::Progress progress;
    CorvaneC_SDK_105::HostString text;
    text.SetUTF8("text");
    uint32_t width = 99, height = 99;

    // Slots without a named constant here, each called with no arguments.
    for (size_t slot : {25, 26, 31, 32, 33, 36, 37, 42, 46, 47, 48, 49})
        CallSlot<void>(driver, slot);
    CallSlot<void>(driver, kShutdown);
    CallSlot<void>(driver, kEnumerateVideoModes, Bool{false}, static_cast<void*>(&modes));
    CallSlot<void>(driver, kReleaseTextures);
    CallSlot<void>(driver, kReleaseMeshes);
    CallSlot<void>(driver, kBuildHighpolyScene, static_cast<void*>(&progress));
    // A null progress object must be accepted as well as a real one.
    CallSlot<void>(driver, kBuildHighpolyScene, static_cast<void*>(nullptr));
    // A draw record with designated fields set and the rest left at their defaults.
    RecordMeshDraw(driver, {.normalMapSpace = 1, .mirror = 1, .environmentStrength = 0.5f});
    CallSlot<void>(driver, kAddText, int32_t{1}, int32_t{2}, static_cast<void*>(&text), vec);
    CallSlot<void>(driver, kMeasureText, static_cast<void*>(&text), &width, &height);
    CallSlot<void>(driver, kAddQuad, 0u, 0u, 8u, 8u, static_cast<void*>(nullptr), vec, 0.f, 1.f,
                   1.f, 0.f);
    CallSlot<void>(driver, kAddQuadOverText, 0u, 0u, 8u, 8u, static_cast<void*>(nullptr), vec, 0.f,
                   1.f, 1.f, 0.f);
    CallSlot<void>(driver, kSetGroundPlane, 10.f, 20.f, uintptr_t{0}, uintptr_t{0}, vec);
    CallSlot<void>(driver, kSetGroundColor, vec);
    CallSlot<void>(driver, kAddLight, vec, vec, vec, vec, 1.f, Bool{true}, 0.01f, 100.f,
                   uintptr_t{0}, 0.f, vec, vec, 0.5f);
    CallSlot<void>(driver, kBeginScene, orientation, vec, 0.1f, 100.f, 0.8f, vec, uintptr_t{0},
                   uintptr_t{0}, 1.f, uintptr_t{0}, Bool{false});
    CallSlot<void>(driver, kRenderFrame);
    CallSlot<void>(driver, kPresent);
    CallSlot<void>(driver, kTakeScreenshot);
    // With no window made, ReadPixels still answers null after a frame is rendered and presented.
    EXPECT_EQ(CallSlot<const uint8_t*>(driver, kReadPixels), nullptr);
    EXPECT_EQ(CallSlot<void*>(driver, kGetWindowHandle), nullptr);
}

// Shutdown with nothing initialised, called twice, must leave the driver without a window and must
// not fail.
TEST_F(DriverTable, ShutdownTwiceIsHarmless) {
    CallSlot<void>(driver, kShutdown);
    CallSlot<void>(driver, kShutdown);
    EXPECT_EQ(CallSlot<void*>(driver, kGetWindowHandle), nullptr);
}

} // namespace
