// A driver on a fake machine with a host whose screenshot folder is a fresh
// temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "driver/RaytracingDrv.h"
#include "host/Services.h"
#include "sdk/HostString.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/TempFolder.h"

namespace rt {

class DriverFixture : public testing::Test {
protected:
    struct ReleaseDriver {
        void operator()(RaytracingDrv* driver) const { driver->Release(); }
    };

    DriverFixture() { services.screenshotFolder = folder.wstring() + L"/"; }

    // Initialises and checks that nothing went wrong.
    void Open(Corvane::IVideoMode* mode = nullptr, bool desktop = false) {
        Corvane::HostString error;
        driver->Initialize(mode, desktop, &error);
        ASSERT_STREQ(error.GetUTF8(), "");
    }

    // Initialises and answers the error text.
    std::string OpenFailing(Corvane::IVideoMode* mode = nullptr, bool desktop = false) {
        Corvane::HostString error;
        driver->Initialize(mode, desktop, &error);
        return error.GetUTF8();
    }

    // A clear colour through BeginScene, with a camera nobody looks at.
    void BeginScene(float red, float green, float blue) {
        const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float eye[3] = {0, 0, 5};
        const float clear[3] = {red, green, blue};
        driver->BeginScene(orientation, eye, 0.1f, 100.f, 0.8f, clear, 0, 0, 1.f, 0, false);
    }

    fake::FakeSystem machine;
    // Declared before the driver, which goes first.
    TempFolder temporary;
    std::filesystem::path folder = temporary.path;
    host::Services services;
    std::unique_ptr<RaytracingDrv, ReleaseDriver> driver{
        new RaytracingDrv(&services, machine.MakePlatform())};
};

} // namespace rt
