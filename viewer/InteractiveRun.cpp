/*
 * Runs the interactive loop. Each pass takes the window's pending events, lets the controls move
 * the camera and change the settings, and acts on what they request. It then renders one frame
 * with an overlay of frame rate, frame time, mesh and triangle counts. A screenshot is found by
 * comparing the output folder's .bmp files before and after the driver's call, and a small meter
 * averages the frame rate over half-second spans.
 */
#include "InteractiveRun.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>
#include <thread>

#include "Controls.h"
#include "OrbitCamera.h"
#include "Overlay.h"
#include "WindowEvents.h"

namespace viewer {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Request = ControlOutcome::Request;

// How often the frame rate on screen is brought up to date.
constexpr auto kRateInterval = std::chrono::milliseconds(500);
// A minimised window renders nothing: no need to ask for frames at full speed.
constexpr auto kMinimisedPause = std::chrono::milliseconds(50);

std::set<fs::path> Bitmaps(const fs::path& folder) {
    std::set<fs::path> files;
    std::error_code error;
    // The error_code form makes a missing or unreadable folder give an empty set instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".bmp") files.insert(entry.path());
    return files;
}

// The driver names its screenshot files itself: the new one is found by
// looking at the folder before and after.
void TakeScreenshot(host::Driver& driver, const fs::path& folder) {
    const std::set<fs::path> before = Bitmaps(folder);
    driver.TakeScreenshot();
    // Only the first new file in path order is reported.
    for (const fs::path& file : Bitmaps(folder))
        if (!before.contains(file)) {
            std::cout << "Screenshot written to " << file.string() << std::endl;
            return;
        }
    std::cerr << "rtview: warning: the driver wrote no screenshot into " << folder.string()
              << std::endl;
}

// Frames per second averaged over the last interval of at least kRateInterval.
class RateMeter {
public:
    void FrameDone(double seconds) {
        ++frames;
        // The first frame's own time gives a rate to show before the first interval ends.
        if (rate == 0) rate = 1 / seconds;
        const Clock::time_point now = Clock::now();
        if (now - since >= kRateInterval) {
            // For example, 31 frames in 0.52 s shows about 59.6 per second; the count then starts
            // over.
            rate = frames / std::chrono::duration<double>(now - since).count();
            frames = 0;
            since = now;
        }
    }
    double Rate() const { return rate; }

private:
    Clock::time_point since = Clock::now();
    int frames = 0;
    double rate = 0;
};

} // namespace

int RunInteractive(const ViewerRun& run) {
    WindowEvents events(run.window.Id());
    OrbitCamera camera(run.prepared.bounds, run.window.Size());
    ViewSettings settings = run.prepared.startSettings;
    const SceneFeatures features{run.scene.HasVertexColours(), run.scene.HasMirror()};
    std::cout << "Showing the scene in the driver's window. Controls:\n";
    for (const std::string& line : HelpLines()) std::cout << "  " << line << "\n";
    std::cout << std::flush;

    RateMeter rate;
    double lastFrame = 0;
    for (;;) {
        // Read once per pass, so the controls and the overlay see the same size.
        const ClientSize client = run.window.Size();
        for (const SDL_Event& event : events.Take()) {
            const ControlOutcome outcome = HandleEvent(event, client, camera, settings, features);
            switch (outcome.request) {
            case Request::None: break;
            case Request::Quit: return kSuccess;
            case Request::Screenshot: TakeScreenshot(run.driver, run.options.outDir); break;
            case Request::ResetView: std::cout << "View reset" << std::endl; break;
            case Request::Toggled:
                std::cout << outcome.mode << (outcome.on ? " on" : " off") << std::endl;
                break;
            case Request::Missing:
                std::cout << outcome.lack << std::endl;
                break;
            }
        }
        // While minimised, neither the overlay nor the meter advances, but events are still
        // handled above.
        if (run.window.Minimised()) {
            // RenderFrame still pumps the window's events, the restore among them.
            run.driver.RenderFrame();
            std::this_thread::sleep_for(kMinimisedPause);
            continue;
        }
        const OverlayFacts facts{.framesPerSecond = rate.Rate(),
                                 .frameMilliseconds = lastFrame * 1000,
                                 .meshes = run.scene.Meshes().size(),
                                 .triangles = run.prepared.triangles,
                                 .clientWidth = client.width,
                                 .clientHeight = client.height};
        // ShowFrame answers the frame's time in seconds. It feeds both the meter and the next
        // overlay's milliseconds.
        lastFrame =
            run.ShowFrame(run.Frame(camera.View(), settings, OverlayLines(facts, settings)));
        rate.FrameDone(lastFrame);
    }
}

} // namespace viewer
