/*
 * Checks how ParseCommandLine turns the viewer's arguments into a run's options, a help or version
 * text, or a one-line error, and how DefaultPluginPath picks the driver library from the viewer's
 * own location. Each parse prepends "rtview" as argv[0] and passes a fixed default plug-in, so a
 * test can tell the default from a chosen one. The outcome says which of Run, ShowHelp,
 * ShowVersion or Error applies, and text carries the message. The plug-in path tests lay out empty
 * files in a temporary folder and compare the chosen path.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/common/TempFolder.h"
#include "viewer/run/ViewerOptions.h"

namespace {

using viewer::CommandLine;
using viewer::ParseCommandLine;

// The default handed to every parse; tests expect it back unchanged when no --plugin is given.
const std::filesystem::path kDefaultPlugin = "/opt/rtview/GraphicsDrv_Raytracing.so";

// ParseCommandLine takes the whole argv, program name included, so Parse({"a.obj"}) passes argc 2
// with "rtview" first.
CommandLine Parse(std::initializer_list<const char*> arguments) {
    std::vector<const char*> argv{"rtview"};
    argv.insert(argv.end(), arguments);
    return ParseCommandLine(int(argv.size()), argv.data(), kDefaultPlugin);
}

// With no frames count the run stays interactive; the window defaults to 800 x 600, pictures go to
// ".", and rescaling is on.
TEST(ViewerOptions, NoArgumentsShowTheBuiltInSceneInAnInteractiveWindow) {
    const CommandLine line = Parse({});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text;
    EXPECT_EQ(line.options.plugin, kDefaultPlugin);
    EXPECT_TRUE(line.options.models.empty());
    EXPECT_FALSE(line.options.frames.has_value());
    EXPECT_EQ(line.options.outDir, ".");
    EXPECT_FALSE(line.options.environment.has_value());
    EXPECT_TRUE(line.options.rescale);
    EXPECT_FALSE(line.options.up.has_value());
    EXPECT_FALSE(line.options.driverBitmaps);
    EXPECT_FALSE(line.options.keepWinding);
    EXPECT_FALSE(line.options.resolution.has_value());
    EXPECT_EQ(line.options.width, 800u);
    EXPECT_EQ(line.options.height, 600u);
}

// The "--" ends option parsing, so "-odd name.obj" is kept as a model despite its dash, after
// bunny.ply in the given order; "--up -z" gives axis Z with the flag set, and --resolution is kept
// apart from --size.
TEST(ViewerOptions, EveryOptionAndSeveralModels) {
    const CommandLine line =
        Parse({"--plugin", "build/drv.so", "--frames", "12", "--out", "shots", "--env", "sky.png",
               "--no-rescale", "--size", "1024x768", "--up", "-z", "--driver-bitmaps", "--keep-winding", "--resolution", "3840x2160", "bunny.ply", "--",
               "-odd name.obj"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text;
    EXPECT_EQ(line.options.plugin, "build/drv.so");
    EXPECT_EQ(line.options.frames, 12u);
    EXPECT_EQ(line.options.outDir, "shots");
    EXPECT_EQ(line.options.environment, "sky.png");
    EXPECT_FALSE(line.options.rescale);
    EXPECT_EQ(line.options.up, (viewer::UpAxis{viewer::UpAxis::Axis::Z, true}));
    EXPECT_TRUE(line.options.driverBitmaps);
    EXPECT_TRUE(line.options.keepWinding);
    EXPECT_EQ(line.options.resolution, (viewer::ClientSize{3840, 2160}));
    EXPECT_EQ(line.options.width, 1024u);
    EXPECT_EQ(line.options.height, 768u);
    EXPECT_EQ(line.options.models,
              (std::vector<std::filesystem::path>{"bunny.ply", "-odd name.obj"}));
}

// Any of these picture options sets frames even without --frames, turning the run into a batch
// run.
TEST(ViewerOptions, PictureOptionsAskForABatchRun) {
    const CommandLine line =
        Parse({"--output", "shots/Bunny.PNG", "--window", "--accumulate", "16", "--verbose",
               "b.ply"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text;
    EXPECT_EQ(line.options.output, "shots/Bunny.PNG");
    EXPECT_TRUE(line.options.wholeWindow);
    EXPECT_EQ(line.options.accumulate, 16u);
    EXPECT_TRUE(line.options.verbose);
    EXPECT_TRUE(line.options.frames.has_value());
    // Without them a picture is one frame of the traced picture alone.
    const CommandLine plain = Parse({"--frames", "3"});
    EXPECT_FALSE(plain.options.output.has_value());
    EXPECT_FALSE(plain.options.wholeWindow);
    EXPECT_EQ(plain.options.accumulate, 1u);
    EXPECT_FALSE(plain.options.verbose);
    EXPECT_EQ(plain.options.frames, 3u);
}

// RTVIEW_VERSION comes from the build, so the text is the program name, a space, then that value.
TEST(ViewerOptions, VersionNamesTheProgramAndItsVersion) {
    const CommandLine line = Parse({"--version"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::ShowVersion) << line.text;
    EXPECT_EQ(line.text, std::string("rtview ") + RTVIEW_VERSION);
}

TEST(ViewerOptions, AnUnknownOptionPointsToHelp) {
    const CommandLine line = Parse({"--shiny", "a.obj"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Error);
    EXPECT_TRUE(line.text.ends_with("see --help")) << line.text;
}

// Options may sit between models and may take their value after "=" as well as in the next
// argument.
TEST(ViewerOptions, OptionsMayFollowTheModels) {
    const CommandLine line = Parse({"a.obj", "--frames=3", "b.stl"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text;
    EXPECT_EQ(line.options.frames, 3u);
    EXPECT_EQ(line.options.models, (std::vector<std::filesystem::path>{"a.obj", "b.stl"}));
}

// Both spellings must list every option, the 800x600 default size, and the words on where the
// plug-in is looked for.
TEST(ViewerOptions, HelpListsEveryOption) {
    for (const char* flag : {"--help", "-h"}) {
        const CommandLine line = Parse({flag});
        ASSERT_EQ(line.outcome, CommandLine::Outcome::ShowHelp) << flag;
        for (const char* expected :
             {"rtview", "MODEL", "--plugin", "--frames", "--out", "--env", "--no-rescale",
              "--size", "800x600", "--up", "installed or built with rtview"})
            EXPECT_NE(line.text.find(expected), std::string::npos) << expected << "\n" << line.text;
    }
}

// One rejected command line and the text its error must contain.
struct BadLine {
    std::vector<const char*> arguments;
    const char* named;  // what the message must mention
};

class BadCommandLine : public testing::TestWithParam<BadLine> {};

// Every error is a single non-empty line that names the offending option or argument.
TEST_P(BadCommandLine, GivesOneLineNamingTheProblem) {
    std::vector<const char*> argv{"rtview"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const CommandLine line = ParseCommandLine(int(argv.size()), argv.data(), kDefaultPlugin);
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Error);
    EXPECT_FALSE(line.text.empty());
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().named), std::string::npos) << line.text;
}

// Counts reject zero, negatives, fractions, words and values beyond 32 bits; sizes need exactly
// WxH with both sides positive and within a limit that 20000 exceeds; paths reject empty values; a
// flag that takes no value rejects "="; --up takes a minus only before the axis; --window cannot
// join --resolution; --output rejects a .jpg name, a folder and an empty value.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        BadLine{{"--bogus"}, "--bogus"}, BadLine{{"-x", "a.obj"}, "-x"},
        BadLine{{"--frames"}, "--frames"}, BadLine{{"--frames", "0"}, "--frames"},
        BadLine{{"--frames", "-2"}, "--frames"}, BadLine{{"--frames", "ten"}, "--frames"},
        BadLine{{"--frames", "2.5"}, "--frames"}, BadLine{{"--frames", "99999999999"}, "--frames"},
        BadLine{{"--size", "800"}, "--size"}, BadLine{{"--size", "0x600"}, "--size"},
        BadLine{{"--size", "800x"}, "--size"}, BadLine{{"--size", "800x600x2"}, "--size"},
        BadLine{{"--size", "20000x600"}, "--size"}, BadLine{{"--size", "-800x600"}, "--size"},
        BadLine{{"--env", ""}, "--env"}, BadLine{{"--plugin", ""}, "--plugin"},
        BadLine{{"--out", ""}, "--out"}, BadLine{{"--no-rescale=yes please"}, "--no-rescale"},
        BadLine{{"--up", "w"}, "--up"}, BadLine{{"--up", "z-"}, "--up"},
        BadLine{{"--up", ""}, "--up"}, BadLine{{"--accumulate", "0"}, "--accumulate"},
        BadLine{{"--accumulate", "5000"}, "--accumulate"},
        BadLine{{"--resolution", "4k"}, "--resolution"},
        BadLine{{"--resolution", "0x2160"}, "--resolution"},
        BadLine{{"--resolution", "3840x2160", "--window"}, "--window"},
        BadLine{{"--output", "picture.jpg"}, "--output"},
        BadLine{{"--output", "shots/"}, "--output"}, BadLine{{"--output", ""}, "--output"}));

// The library in the viewer's own folder wins over one in a sibling plugin folder.
TEST(DefaultPluginPath, PrefersTheLibraryBesideTheViewer) {
    TempFolder folder;
    const auto viewer = folder.Write("bin/rtview", "");
    const auto beside = folder.Write("bin/GraphicsDrv_Raytracing.so", "");
    folder.Write("plugin/GraphicsDrv_Raytracing.so", "");
    EXPECT_EQ(viewer::DefaultPluginPath(viewer), beside);
}

// With nothing beside the viewer, the plugin folder beside the viewer's folder is used, as in
// host/rtview and plugin/.
TEST(DefaultPluginPath, FindsTheBuildTreesPluginFolder) {
    TempFolder folder;
    const auto viewer = folder.Write("host/rtview", "");
    const auto built = folder.Write("plugin/GraphicsDrv_Raytracing.so", "");
    EXPECT_EQ(viewer::DefaultPluginPath(viewer), built);
}

// The installed folder is taken relative to the viewer's bin folder and normalized, so a prefix
// with a space still matches the file written there.
TEST(DefaultPluginPath, FindsTheInstalledPluginUnderAnyPrefix) {
    TempFolder folder;
    const auto viewer = folder.Write("opt/some prefix/bin/rtview", "");
    const auto installed = folder.Write(
        (std::filesystem::path("opt/some prefix/bin") / RTVIEW_INSTALLED_PLUGIN_DIR /
         "GraphicsDrv_Raytracing.so").lexically_normal().string(),
        "");
    EXPECT_EQ(viewer::DefaultPluginPath(viewer), installed);
}

// When no library exists anywhere, the path beside the viewer is returned even though the file is
// missing.
TEST(DefaultPluginPath, NamesTheLibraryBesideTheViewerWhenThereIsNone) {
    TempFolder folder;
    const auto viewer = folder.Write("bin/rtview", "");
    EXPECT_EQ(viewer::DefaultPluginPath(viewer), folder.path / "bin/GraphicsDrv_Raytracing.so");
}

} // namespace
