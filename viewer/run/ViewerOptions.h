// The viewer's command line, rtview [options] [MODEL...], parsed into plain
// values so that the program and its tests see the same answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "viewer/files/UpAxis.h"
#include "viewer/look/ClientArea.h"

namespace viewer {

struct ViewerOptions {
    std::filesystem::path plugin;                      // the driver library to load
    std::vector<std::filesystem::path> models;         // none: the built-in scene
    std::optional<uint32_t> frames;                    // batch mode: render this many, then quit
    std::filesystem::path outDir = ".";                // where screenshots and pictures go
    std::optional<std::filesystem::path> output;       // the batch picture's own name
    bool wholeWindow = false;                          // the batch picture shows the whole window
    uint32_t accumulate = 1;                           // frames averaged into the batch picture
    std::optional<ClientSize> resolution;              // a still of this size, made of tiles
    bool verbose = false;                              // a line for every frame the window shows
    bool driverBitmaps = false;                        // P also saves the driver's own bitmap
    std::optional<std::filesystem::path> environment;  // cubemap image
    bool rescale = true;                               // centre the models and scale them to fit
    bool keepWinding = false;                          // faces stay wound as the files have them
    std::optional<UpAxis> up;                          // none: each file's own, else y
    uint32_t width = 800, height = 600;                // the window's client size
};

struct CommandLine {
    enum class Outcome { Run, ShowHelp, ShowVersion, Error };
    Outcome outcome = Outcome::Run;
    ViewerOptions options;  // for Run
    // For ShowHelp the usage text and for ShowVersion the program's name and
    // version (print it, exit 0); for Error one line saying what is wrong
    // (print it to standard error, exit non-zero).
    std::string text;
};

// argv[0] is the program; defaultPlugin is what --plugin defaults to.
CommandLine ParseCommandLine(int argc, const char* const* argv,
                             const std::filesystem::path& defaultPlugin);

// The driver library built beside the viewer: in the viewer's own folder
// when installed, else in the build tree's plugin folder next to its own.
std::filesystem::path DefaultPluginPath(const std::filesystem::path& viewerExecutable);

} // namespace viewer
