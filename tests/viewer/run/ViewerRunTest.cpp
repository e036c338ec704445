// The batch and the interactive loops with the recording plug-in, in this
// process: what they render, when, and how Ctrl-C ends them.
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "tests/host/RecordingPluginTest.h"
#include "tests/viewer/ViewerScenes.h"
#include "viewer/look/SceneFraming.h"
#include "viewer/run/BatchRun.h"
#include "viewer/run/InteractiveRun.h"

namespace {

using viewer::kInterrupted;
using viewer::kSuccess;

// Each test gets a driver loaded with the recording plug-in, writing into folder.path, and a
// one-triangle scene. The window and scene are optionals so they can be built in the constructor
// body, after driver.Initialize, from the driver's window handle.
class ViewerRun : public WithRecordingPlugin {
protected:
    ViewerRun() {
        options.outDir = folder.path;
        driver.Initialize();
        prepared.name = "triangle";
        prepared.scene.meshes = {Triangle("triangle", 0, false)};
        prepared.bounds = viewer::MeshBounds(prepared.scene.meshes);
        prepared.triangles = 1;
        window.emplace(driver.WindowHandle());
        scene.emplace(driver, prepared.scene, std::nullopt, warnings);
    }
    // Puts SIGINT back to its default action so a handler left by a run does not carry into the
    // next test.
    ~ViewerRun() override { std::signal(SIGINT, SIG_DFL); }

    // Builds a fresh run from the fixture's parts on each call; *window and *scene are always set
    // by the constructor.
    viewer::ViewerRun Run() { return {options, prepared, driver, *window, *scene}; }

    // Counts renders summed over every logged frame, not the number of frames.
    int Renders() const {
        int renders = 0;
        for (const recording::Frame& frame : log->frames) renders += frame.renders;
        return renders;
    }

    viewer::ViewerOptions options;
    viewer::PreparedScene prepared;
    host::Driver driver{RECORDING_PLUGIN_PATH, folder.path};
    std::optional<viewer::DriverWindow> window;
    std::ostringstream warnings;
    std::optional<viewer::DriverScene> scene;
};

// A SDL_QUIT pushed from another thread after 600 ms ends the loop; an untouched window renders
// nothing more in that wait.
TEST_F(ViewerRun, AnUntouchedWindowRendersNoMoreFrames) {
    // The quit request comes from elsewhere while the window waits.
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const int exitCode = viewer::RunInteractive(Run());
    user.join();
    EXPECT_EQ(exitCode, kSuccess);
    // The first frame, and the second that shows the first one's time.
    EXPECT_EQ(Renders(), 2);
}

TEST_F(ViewerRun, AKeyThatChangesTheModesRendersOneFrame) {
    // N toggles showNormals: frame 1 draws without normals, frame 2 with them, and Escape then
    // ends the loop, so there are exactly three renders.
    log->keyPresses = {{2, SDLK_n}, {3, SDLK_ESCAPE}};
    EXPECT_EQ(viewer::RunInteractive(Run()), kSuccess);
    ASSERT_EQ(Renders(), 3);
    EXPECT_FALSE(log->frames[1].draws.at(0).showNormals);
    EXPECT_TRUE(log->frames[2].draws.at(0).showNormals);
}

TEST_F(ViewerRun, PWritesThePictureUnderTheScenesNameWithACounter) {
    // P and F12 each write one picture, named after the scene with a counter: 001, then 002.
    log->keyPresses = {{2, SDLK_p}, {2, SDLK_F12}, {2, 0}};
    EXPECT_EQ(viewer::RunInteractive(Run()), kSuccess);
    // The window as shown: all the pixels the driver hands back.
    SDL_Surface* image = IMG_Load((folder.path / "triangle-001.png").string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 800);
    EXPECT_EQ(image->h, 592);
    SDL_FreeSurface(image);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "triangle-002.png"));
    // The driver's own bitmap only when asked for.
    EXPECT_TRUE(log->screenshotFolders.empty());
}

TEST_F(ViewerRun, DriverBitmapsAskTheDriverForItsScreenshotToo) {
    // With driverBitmaps one P press gives both the PNG and exactly one screenshot request to the
    // driver.
    options.driverBitmaps = true;
    log->keyPresses = {{2, SDLK_p}, {2, 0}};
    EXPECT_EQ(viewer::RunInteractive(Run()), kSuccess);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "triangle-001.png"));
    EXPECT_EQ(log->screenshotFolders.size(), 1u);
}

struct InterruptCase {
    const char* name;
    bool batch;
};

class CtrlC : public ViewerRun, public testing::WithParamInterface<InterruptCase> {};

TEST_P(CtrlC, EndsTheRunWithItsOwnExitCode) {
    // The plug-in raises the interrupt at render 2, so a batch asked for 1000 frames and the
    // window loop both stop after two renders, return kInterrupted and write no final picture.
    log->raiseInterruptAtRender = 2;
    const int exitCode =
        GetParam().batch ? viewer::RunBatch(Run(), 1000) : viewer::RunInteractive(Run());
    EXPECT_EQ(exitCode, kInterrupted);
    EXPECT_EQ(Renders(), 2);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "triangle.png"));
}

// Each case's name becomes its test suffix, Batch or Window.
INSTANTIATE_TEST_SUITE_P(Modes, CtrlC,
                         testing::Values(InterruptCase{"Batch", true},
                                         InterruptCase{"Window", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ViewerRun, ABatchPictureWithoutTheWindowCarriesNoText) {
    // Two frames without wholeWindow give exactly two logged frames, none with any text drawn.
    EXPECT_EQ(viewer::RunBatch(Run(), 2), kSuccess);
    ASSERT_EQ(log->frames.size(), 2u);
    for (const recording::Frame& frame : log->frames) EXPECT_TRUE(frame.texts.empty());
}

// The picture of the whole window is rendered after the timed frames, with
// the rate they measured.
TEST_F(ViewerRun, AWholeWindowPictureShowsTheMeasuredRate) {
    // wholeWindow adds one frame after the three timed ones, four in all, whose first text is the
    // rate.
    options.wholeWindow = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(viewer::RunBatch(Run(), 3), kSuccess);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(log->frames.size(), 4u);
    const std::string rateLine = log->frames.back().texts.at(0).utf8;
    const std::size_t median = out.find("frames per second median");
    ASSERT_NE(median, std::string::npos) << out;
    // Steps back over two spaces from the phrase to the number's start: in "fps 59.9 frames per
    // second median" start lands on '5', and stod reads "59.9 " up to the space.
    const std::size_t start = out.rfind(' ', out.rfind(' ', median - 1) - 1) + 1;
    const double printed = std::stod(out.substr(start, median - start));
    EXPECT_NEAR(std::stod(rateLine), printed, 0.051) << rateLine << " / " << out;
    EXPECT_NE(rateLine.find("frames per second"), std::string::npos) << rateLine;
}

TEST_F(ViewerRun, AccumulatedFramesEachTurnTheCameraALittle) {
    // Four accumulated frames follow the one timed frame, five in all; each keeps the eye but
    // turns the orientation by less than 0.01 per entry, and the final picture is still written.
    options.accumulate = 4;
    EXPECT_EQ(viewer::RunBatch(Run(), 1), kSuccess);
    ASSERT_EQ(log->frames.size(), 5u);
    const std::array<float, 9>& timed = log->frames[0].orientation;
    for (std::size_t i = 1; i < log->frames.size(); ++i) {
        const recording::Frame& frame = log->frames[i];
        EXPECT_NE(frame.orientation, timed) << i;
        EXPECT_EQ(frame.eye, log->frames[0].eye) << i;
        for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(frame.orientation[k], timed[k], 1e-2f);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path / "triangle.png"));
}

} // namespace
