/*
 * Tests how host::Driver loads a graphics plug-in and reports what goes wrong as a
 * std::runtime_error whose message names the cause. The recording plug-in shares a log with the
 * tests. Tests set fields in it to make the plug-in fail, then read back what the driver passed
 * it, such as the screenshot folder and the pixel read-back. ErrorOf turns a throwing action into
 * its message, so each test only searches the text.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include "RecordingPluginTest.h"
#include "host/Driver.h"

namespace {

using host::Driver;

// Returns the message of the runtime_error the action throws, or an empty string when it throws
// none; other exception types are not caught and end the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

class DriverLoading : public WithRecordingPlugin {};

TEST_F(DriverLoading, AMissingLibraryIsNamedWithAHint) {
    // A library name in the test folder that nothing has written, so loading it must fail for a
    // missing file.
    const auto missing = folder.path / "GraphicsDrv_Raytracing.so";
    const std::string message = ErrorOf([&] { Driver driver(missing, folder.path); });
    EXPECT_NE(message.find(missing.string()), std::string::npos) << message;
    EXPECT_NE(message.find("--plugin"), std::string::npos) << message;
}

TEST_F(DriverLoading, AFileThatIsNoPluginIsRefused) {
    const auto text = folder.Write("notes.so", "not a library");
    EXPECT_NE(ErrorOf([&] { Driver driver(text, folder.path); }).find("notes.so"),
              std::string::npos);
}

TEST_F(DriverLoading, AnotherSdkVersionIsRefusedBeforeAnyDriverIsMade) {
    // The old plug-in aborts the process if it is asked for its drivers.
    const std::string message = ErrorOf([&] { Driver driver(OLD_SDK_PLUGIN_PATH, folder.path); });
    // Both the plug-in's version, 104, and the expected one, 105, must appear in the message.
    EXPECT_NE(message.find("SDK version 104"), std::string::npos) << message;
    EXPECT_NE(message.find("105"), std::string::npos) << message;
}

TEST_F(DriverLoading, APluginWithoutDriverIsRefused) {
    // The recording plug-in reads this flag in CorvaneInitPlugins and then registers nothing.
    log->registerDriver = false;
    const std::string message = ErrorOf([&] { Driver driver(RECORDING_PLUGIN_PATH, folder.path); });
    EXPECT_NE(message.find("no graphics driver"), std::string::npos) << message;
}

TEST_F(DriverLoading, TheDriversInitializeMessageIsPassedOn) {
    log->initializeError = "Can't create Win32 main window";
    Driver driver(RECORDING_PLUGIN_PATH, folder.path);
    const std::string message = ErrorOf([&] { driver.Initialize(); });
    EXPECT_NE(message.find("Can't create Win32 main window"), std::string::npos) << message;
}

// The folder spelt with and without a trailing slash must reach the plug-in as the same wide
// string, ending in exactly one slash.
TEST_F(DriverLoading, ScreenshotsGoIntoTheFolderWhateverItsSpelling) {
    for (const std::string& spelling : {folder.path.string(), folder.path.string() + "/"}) {
        Driver driver(RECORDING_PLUGIN_PATH, spelling);
        driver.Initialize();
        driver.TakeScreenshot();
    }
    const std::wstring expected = folder.path.wstring() + L"/";
    ASSERT_EQ(log->screenshotFolders.size(), 2u);
    EXPECT_EQ(log->screenshotFolders[0], expected);
    EXPECT_EQ(log->screenshotFolders[1], expected);
}

// The plug-in's window is 800 by 600, and its ReadPixels rounds each side down to a multiple of
// 16, so 600 becomes 592 and 800 stays. The byte checked is channel 2 of the last pixel, at x 799
// and y 591, so the far corner proves the whole rounded area was copied.
TEST_F(DriverLoading, TheReadBackCoversWholeBlocksOfSixteen) {
    Driver driver(RECORDING_PLUGIN_PATH, folder.path);
    driver.Initialize();
    const host::Readback picture = driver.ReadPixels();
    EXPECT_EQ(picture.width, 800u);
    EXPECT_EQ(picture.height, 592u);
    ASSERT_NE(picture.bgr, nullptr);
    EXPECT_EQ(picture.bgr[(591 * 800 + 799) * 3 + 2], recording::PatternByte(799, 591, 2));
}

} // namespace
