/*
 * Turns the command line into a ViewerOptions value in two passes. CLI11 first gathers every
 * option as raw text and every flag as a bool. Each text value is then checked and converted by
 * hand, so a bad value gets one line naming its option. Help, version and CLI11's own parse errors
 * come back as outcomes, not exceptions. Options that ask for a picture imply a batch run of
 * kPictureFrames when --frames is absent. DefaultPluginPath picks the first driver library it
 * finds among fixed places relative to the executable.
 */
#include "viewer/run/ViewerOptions.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <limits>

namespace viewer {

namespace {

// The library's file name, looked for in each candidate folder of DefaultPluginPath.
constexpr const char* kPluginFileName = "GraphicsDrv_Raytracing.so";
// The upper bound on both sides of --size and of --resolution.
constexpr uint32_t kLargestClientSide = 16384;
// Frames of a batch run that asks for a picture but says nothing of --frames.
constexpr uint32_t kPictureFrames = 10;
// More frames than this add nothing a person can see to an averaged picture.
constexpr uint32_t kMostAccumulated = 4096;

// A whole number from 1 to `largest`, digits only.
std::optional<uint32_t> ParseCount(std::string_view text, uint32_t largest) {
    // from_chars accepts no spaces and no '+' sign, and takes no '-' for an unsigned type, so "
    // 5", "+5", "-5" and "" all fail; so does a number too large for uint32_t.
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text, so "5x" fails; "0" fails on value == 0, and 20000 fails
    // against the 16384 bound.
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > largest)
        return std::nullopt;
    return value;
}

// "800x600" into width and height, both 1..16384.
bool ParseSize(const std::string& text, uint32_t& width, uint32_t& height) {
    // Splits at the first 'x': "800x600x2" leaves "600x2" for the height, which ParseCount
    // rejects, and "x600" leaves an empty width, which fails too.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = ParseCount(std::string_view(text).substr(0, x), kLargestClientSide);
    const auto h = ParseCount(std::string_view(text).substr(x + 1), kLargestClientSide);
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

// An Error outcome carries default options, which the caller does not read.
CommandLine Error(std::string text) { return {CommandLine::Outcome::Error, {}, std::move(text)}; }

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv,
                             const std::filesystem::path& defaultPlugin) {
    CLI::App app("Loads models and shows them through the ray-tracing graphics driver.", "rtview");
    // Values are held as strings so that the checks below, not CLI11's conversions, decide what is
    // accepted and word the messages.
    std::string plugin = defaultPlugin.string(), outDir = ".", environment, size = "800x600";
    std::string frames, up, output, accumulate, resolution;
    std::vector<std::string> models;
    bool noRescale = false, keepWinding = false, wholeWindow = false, verbose = false, driverBitmaps = false;
    app.add_option("MODEL", models,
                   "Model files to show (OBJ, PLY, OFF, STL, glTF, FBX, Collada, ...); "
                   "none shows the built-in scene")
        ->type_name("FILE");
    app.add_option("--plugin", plugin,
                   "The graphics driver library to load (default: the one installed or built "
                   "with rtview)")
        ->type_name("PATH");
    app.add_option("--frames", frames,
                   "Render N frames off-screen, print the frame rate, write the picture as a PNG "
                   "file and quit; --output, --window, --accumulate and the lack of a display "
                   "ask for such a run of 10 frames")
        ->type_name("N");
    app.add_option("--out", outDir, "Folder for screenshots and the batch picture; made if missing")
        ->type_name("DIR")
        ->default_str(".");
    app.add_option("--output", output,
                   "Name of the batch picture; by default DIR/NAME.png, NAME the first model's "
                   "with +N for N more, never replacing a file already there")
        ->type_name("FILE.png");
    app.add_flag("--window", wholeWindow,
                 "The batch picture shows the whole window: overlay text, frame rate and badge; "
                 "by default it is the traced picture alone");
    app.add_option("--accumulate", accumulate,
                   "Average N frames, each with the camera moved by a fraction of a pixel, "
                   "into an anti-aliased batch picture")
        ->type_name("N");
    app.add_option("--resolution", resolution,
                   "The batch picture's size, such as 3840x2160: traced in tiles of the driver's "
                   "picture, without indirect light")
        ->type_name("WxH");
    app.add_flag("--verbose", verbose, "Print a line for every frame the window shows");
    app.add_flag("--driver-bitmaps", driverBitmaps,
                 "P also asks the driver for its own screenshot, a bitmap file named by a GUID");
    // CLI11 answers --version by throwing CallForVersion, which the catch below turns into the
    // ShowVersion outcome.
    app.set_version_flag("--version", std::string("rtview ") + RTVIEW_VERSION);
    app.add_option("--env", environment,
                   "Environment cubemap image: six square faces stacked vertically "
                   "(+X, -X, +Y, -Y, +Z, -Z)")
        ->type_name("FILE");
    app.add_flag("--no-rescale", noRescale, "Keep the models' own position and size");
    app.add_flag("--keep-winding", keepWinding,
                 "Keep each face wound as the file has it; by default the faces of PLY, OBJ, OFF "
                 "and STL files are turned to agree with their neighbours and to face outward");
    // default_str only sets the default shown in the help text; the value itself comes from
    // `size`'s initial text.
    app.add_option("--size", size, "Window client size")->type_name("WxH")->default_str(size);
    app.add_option("--up", up,
                   "The models' up axis: x, y or z, with - for a downward axis (-y: the model "
                   "hangs upside down); by default the file's own where its "
                   "format records one, else y")
        ->type_name("AXIS");

    try {
        // parse throws for --help, --version and malformed input; each catch turns one of these
        // into its outcome.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {CommandLine::Outcome::ShowHelp, {}, app.help()};
    } catch (const CLI::CallForVersion& version) {
        // The exception's what() carries the version text given to set_version_flag.
        return {CommandLine::Outcome::ShowVersion, {}, version.what()};
    } catch (const CLI::ParseError& error) {
        // The pointer to --help is appended to CLI11's own message.
        return Error(std::string(error.what()) + "; see --help");
    }

    CommandLine result;
    ViewerOptions& options = result.options;
    // --size always has text, its default "800x600" if not given, so it is always checked.
    if (!ParseSize(size, options.width, options.height))
        return Error("--size: expected WIDTHxHEIGHT with sides from 1 to " +
                     std::to_string(kLargestClientSide) + ", such as 800x600; got '" + size + "'");
    // app.count tells whether the option was given at all, so an explicit empty value, as in
    // --frames "", is reported instead of being ignored.
    if (app.count("--frames") > 0) {
        // The only upper bound on --frames is the largest uint32_t.
        options.frames = ParseCount(frames, std::numeric_limits<uint32_t>::max());
        if (!options.frames)
            return Error("--frames: expected a whole number of frames from 1 up; got '" + frames +
                         "'");
    }
    if (app.count("--up") > 0) {
        // ParseUpAxis answering empty means the text was not accepted.
        options.up = ParseUpAxis(up);
        if (!options.up) return Error("--up: expected x, y or z, optionally signed (-y); got '" + up + "'");
    }
    if (app.count("--accumulate") > 0) {
        const auto count = ParseCount(accumulate, kMostAccumulated);
        if (!count)
            return Error("--accumulate: expected a whole number of frames from 1 to " +
                         std::to_string(kMostAccumulated) + "; got '" + accumulate + "'");
        // Without --accumulate, options.accumulate keeps its default of 1.
        options.accumulate = *count;
    }
    if (app.count("--resolution") > 0) {
        ClientSize still;
        if (!ParseSize(resolution, still.width, still.height))
            return Error("--resolution: expected WIDTHxHEIGHT with sides from 1 to " +
                         std::to_string(kLargestClientSide) + ", such as 3840x2160; got '" +
                         resolution + "'");
        options.resolution = still;
    }
    // The extension is compared in lower case, so "Shot.PNG" passes. "out/" has no file name, and
    // ".png" alone has an empty extension under std::filesystem, so both are rejected.
    if (app.count("--output") > 0) {
        const std::filesystem::path file = output;
        std::string extension = file.extension().string();
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (!file.has_filename() || extension != ".png")
            return Error("--output: expected a PNG file name such as picture.png; got '" + output +
                         "'");
        options.output = file;
    }
    options.wholeWindow = wholeWindow;
    options.verbose = verbose;
    options.driverBitmaps = driverBitmaps;
    // Asking for a picture asks for a batch run.
    if (wholeWindow && options.resolution)
        return Error("--resolution: a still of tiles shows the traced picture, not the window "
                     "(--window)");
    // The frame count is implied only when --frames is absent: "--output a.png" alone gives a
    // 10-frame batch run, while "--frames 3 --output a.png" keeps 3. --accumulate is tested by
    // count because options.accumulate defaults to 1.
    if (!options.frames && (options.output || wholeWindow || options.resolution ||
                            app.count("--accumulate") > 0))
        options.frames = kPictureFrames;
    // The defaults are non-empty, so these catch empty values given on the command line.
    if (plugin.empty()) return Error("--plugin: the path is empty");
    if (outDir.empty()) return Error("--out: the folder name is empty");
    // The environment string is empty whenever --env is not given, so it is checked only when the
    // option was named.
    if (app.count("--env") > 0 && environment.empty())
        return Error("--env: the file name is empty");
    options.plugin = plugin;
    options.outDir = outDir;
    // The model names are turned from strings into paths in command-line order, which sets the
    // order of loading and of naming.
    options.models.assign(models.begin(), models.end());
    if (app.count("--env") > 0) options.environment = environment;
    // The --no-rescale flag is inverted into the positive setting that PrepareScene reads.
    options.rescale = !noRescale;
    options.keepWinding = keepWinding;
    return result;
}

// The candidates are tried in order: beside the executable, then the installed plugin folder, then
// the build tree's plugin folder. The first that exists is returned, normalised; if none exists,
// the first candidate is returned as it stands.
std::filesystem::path DefaultPluginPath(const std::filesystem::path& viewerExecutable) {
    const std::filesystem::path folder = viewerExecutable.parent_path();
    const std::filesystem::path candidates[] = {
        folder / kPluginFileName,
        // Installed: the same relative place under any prefix.
        folder / RTVIEW_INSTALLED_PLUGIN_DIR / kPluginFileName,
        folder.parent_path() / "plugin" / kPluginFileName,  // the build tree
    };
    // The error_code form of exists makes a path that cannot be checked count as absent instead of
    // throwing; the same code object is reused for each candidate.
    std::error_code error;
    for (const std::filesystem::path& candidate : candidates)
        if (std::filesystem::exists(candidate, error)) return candidate.lexically_normal();
    return candidates[0];
}

} // namespace viewer
