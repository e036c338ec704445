#include "viewer/run/InteractiveRun.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>
#include <thread>

#include "viewer/look/OrbitCamera.h"
#include "viewer/run/Controls.h"
#include "viewer/run/PictureNames.h"
#include "viewer/run/PngFile.h"
#include "viewer/run/WindowEvents.h"
#include "viewer/terminal/InterruptGuard.h"
#include "viewer/terminal/TextFormat.h"

namespace viewer {

namespace {

namespace fs = std::filesystem;
using Request = ControlOutcome::Request;

// How long an idle window sleeps between looks at its events: short enough
// that input feels immediate, long enough to cost next to nothing.
constexpr auto kIdleWait = std::chrono::milliseconds(10);

std::set<fs::path> Bitmaps(const fs::path& folder) {
    std::set<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".bmp") files.insert(entry.path());
    return files;
}

// The driver's own bitmap, which it names itself: the new one is found by
// looking at the folder before and after. The driver leaves no file when its
// write fails; an empty one is still not taken for a screenshot.
void TakeDriverBitmap(const ViewerRun& run) {
    const fs::path& folder = run.options.outDir;
    const std::set<fs::path> before = Bitmaps(folder);
    run.driver.TakeScreenshot();
    for (const fs::path& file : Bitmaps(folder)) {
        if (before.contains(file)) continue;
        std::error_code error;
        if (fs::file_size(file, error) > 0 && !error) {
            std::cout << "The driver's own screenshot written to " << file.string() << std::endl;
            return;
        }
    }
    std::cerr << "rtview: the driver's screenshot failed: no bitmap written into "
              << folder.string() << std::endl;
}

// The window as shown, from the pixels the driver hands back, under the
// scene's name and a counter; the driver's bitmap too when asked for.
void TakeScreenshot(const ViewerRun& run, PictureNames& names) {
    const fs::path png = names.Numbered();
    try {
        SavePng(WholeWindow(run.driver.ReadPixels()), png);
        std::cout << "Screenshot written to " << png.string() << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "rtview: screenshot failed: " << error.what() << std::endl;
    }
    if (run.options.driverBitmaps) TakeDriverBitmap(run);
}

// Empties SDL's queue as the driver's frame would, the event watch keeping
// what the viewer reads, and sleeps a moment when nothing came. SDL's own
// SDL_WaitEventTimeout is no use here: on X11 it wakes itself with an event
// sent to the window over a second connection, which can arrive after the
// driver has destroyed the window and then ends the program with an X error.
void WaitForEvents() {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event) == 1) any = true;
    if (!any) std::this_thread::sleep_for(kIdleWait);
}

// What a window event asks of the picture.
struct WindowNeed {
    bool render = false, present = false;
};

WindowNeed NeedOf(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return {};
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return {true, false};
    // The driver's frame buffer still holds the picture: showing it again
    // is enough.
    case SDL_WINDOWEVENT_EXPOSED: return {false, true};
    }
    return {};
}

} // namespace

int RunInteractive(const ViewerRun& run) {
    InterruptGuard interrupt;
    WindowEvents events(run.window.Id());
    OrbitCamera camera(run.prepared.bounds, run.window.Size());
    ViewSettings settings = run.prepared.startSettings;
    const SceneFeatures features{run.scene.HasVertexColours(), run.scene.HasMirror()};
    PictureNames screenshots(run.options.outDir, run.prepared.name);
    std::cout << "Showing the scene in the driver's window. Controls:\n";
    for (const std::string& line : HelpLines()) std::cout << "  " << line << "\n";
    std::cout << std::flush;

    // The first frame has no time to show yet: the second one shows it.
    uint32_t pendingFrames = 2;
    bool present = false;
    uint32_t shown = 0;
    double lastFrame = 0;
    for (;;) {
        if (interrupt.StopRequested()) {
            std::cerr << "rtview: interrupted\n";
            return kInterrupted;
        }
        const ClientSize client = run.window.Size();
        for (const SDL_Event& event : events.Take()) {
            const OrbitPose pose = camera.Pose();
            const ViewSettings before = settings;
            const ControlOutcome outcome = HandleEvent(event, client, camera, settings, features);
            switch (outcome.request) {
            case Request::None: break;
            case Request::Quit: return kSuccess;
            case Request::Screenshot: TakeScreenshot(run, screenshots); break;
            case Request::ResetView: std::cout << "View reset" << std::endl; break;
            case Request::Toggled:
                std::cout << outcome.mode << (outcome.on ? " on" : " off") << std::endl;
                break;
            case Request::Missing:
                std::cout << outcome.lack << std::endl;
                break;
            }
            const WindowNeed need = NeedOf(event);
            if (need.render || camera.Pose() != pose || settings != before)
                pendingFrames = std::max(pendingFrames, 1u);
            present = present || need.present;
        }
        if (run.window.Minimised() || (pendingFrames == 0 && !present)) {
            WaitForEvents();
            continue;
        }
        if (pendingFrames == 0) {
            run.driver.Present();
            present = false;
            continue;
        }
        lastFrame = run.ShowFrame(
            run.Frame(camera.View(), settings, run.Overlay(lastFrame, client, settings)));
        --pendingFrames;
        present = false;
        ++shown;
        if (run.options.verbose)
            std::cout << Format("Frame %u shown: %.1f ms", shown, lastFrame * 1000) << std::endl;
    }
}

} // namespace viewer
