// rtview: shows models, or a built-in scene, through the ray-tracing graphics
// driver, loading the plug-in and driving it by slot number as a host does.
// With a display it is interactive; with --frames, or without a display, it
// renders that many frames and writes the picture as a PNG file.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "viewer/run/BatchRun.h"
#include "viewer/run/Controls.h"
#include "viewer/run/InteractiveRun.h"
#include "viewer/run/LoadingScreen.h"
#include "viewer/run/PathChecks.h"
#include "viewer/run/ReadingLines.h"
#include "viewer/run/ViewerRun.h"
#include "viewer/terminal/InterruptGuard.h"
#include "viewer/terminal/TextFormat.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// Frames rendered when there is no display and --frames says nothing.
constexpr uint32_t kHeadlessFrames = 10;

fs::path ExecutablePath(const char* argv0) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::absolute(argv0) : self;
}

bool DisplayAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

int Run(const ViewerOptions& options) {
    // Off-screen, the driver's alpha-state warning goes to the terminal
    // instead of waiting in a box for a user who is not there.
    const bool interactive = !options.frames && DisplayAvailable();
    if (!interactive) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    CheckPaths(options);

    host::Driver driver(options.plugin, options.outDir);
    // A window opens first and shows the reading; off-screen the files are
    // read first, so that a bad file's one line is all the run says.
    std::optional<PreparedScene> prepared;
    if (!interactive) {
        ReadingLines lines(std::cerr);
        prepared = PrepareScene(options, std::cout, &lines);
    }
    // From here to the end Ctrl-C stops the run with its own exit code,
    // however long the step it interrupts; SDL, which starts with the
    // driver, then leaves the signal to the viewer.
    const InterruptGuard interrupt;
    std::cout << std::flush;  // before the driver's own words on standard error
    driver.Initialize();
    DriverWindow window(driver.WindowHandle());
    window.SetTitle("rtview: " + SceneName(options));
    const ClientSize wanted{options.width, options.height};
    window.Resize(wanted);
    if (const ClientSize granted = window.KeepOnDesktop(); granted != wanted)
        std::cout << "The window is " << granted.width << "x" << granted.height
                  << ": the driver keeps it between its own size limits and on the desktop\n";

    // Without --frames the window shows frames until the user quits, unless
    // SDL found no display to open it on.
    std::optional<uint32_t> frames = options.frames;
    if (!frames && DriverWindow::Headless()) {
        frames = kHeadlessFrames;
        std::cout << "No display: rendering " << *frames << " frames off-screen\n";
    }

    std::optional<LoadingScreen> loading;
    if (!prepared) {
        loading.emplace(driver, window.Id());
        try {
            prepared = PrepareScene(options, std::cout, &*loading);
        } catch (const LoadingStopped& stop) {
            if (!stop.Interrupted()) return kSuccess;
            std::cerr << "rtview: interrupted\n";
            return kInterrupted;
        }
    }
    DriverScene scene(driver, std::move(prepared->scene), options.environment, std::cerr);
    const std::string building = "Building the scene: " +
                                 Counted(prepared->triangles, "triangle", "triangles") + " in " +
                                 Counted(scene.Meshes().size(), "mesh", "meshes");
    std::cout << building << std::endl;
    if (loading) loading->Show(building);
    if (!scene.Build()) {
        std::cerr << "rtview: the scene build was cancelled\n";
        return kInterrupted;
    }
    loading.reset();
    const ViewerRun run{options, *prepared, driver, window, scene};
    return frames ? RunBatch(run, *frames) : RunInteractive(run);
}

} // namespace
} // namespace viewer

int main(int argc, char** argv) {
    using namespace viewer;
    const CommandLine line =
        ParseCommandLine(argc, argv, DefaultPluginPath(ExecutablePath(argv[0])));
    switch (line.outcome) {
    case CommandLine::Outcome::ShowHelp:
        std::cout << line.text << "\nIn the window:\n";
        for (const std::string& help : HelpLines()) std::cout << "  " << help << "\n";
        return kSuccess;
    case CommandLine::Outcome::ShowVersion: std::cout << line.text << "\n"; return kSuccess;
    case CommandLine::Outcome::Error:
        std::cerr << "rtview: " << line.text << "\n";
        return kUsageError;
    case CommandLine::Outcome::Run: break;
    }
    try {
        return Run(line.options);
    } catch (const std::exception& error) {
        std::cerr << "rtview: " << error.what() << "\n";
        return kFailure;
    }
}
