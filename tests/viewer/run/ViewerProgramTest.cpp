// The rtview program as a user runs it, without a display: batch runs that
// write a picture, and the errors that end a run with one line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/TempFolder.h"
#include "tests/host/RecordingPlugin.h"
#include "tests/viewer/RunProgram.h"
#include "viewer/run/Picture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 4 8 7 3\nf 1 5 8 4\nf 2 3 7 6\n";

class ViewerProgram : public testing::Test {
protected:
    ProgramResult Run(std::vector<std::string> arguments) {
        return RunProgram(RTVIEW_PATH, arguments, folder.path);
    }

    TempFolder folder;
};

bool OneLineStartingWithTheProgram(const std::string& text) {
    return text.rfind("rtview: ", 0) == 0 && std::count(text.begin(), text.end(), '\n') == 1 &&
           text.back() == '\n';
}

// A PNG file's pixels as red, green, blue bytes, rows top-down.
viewer::Picture LoadPicture(const fs::path& file) {
    SDL_Surface* image = IMG_Load(file.string().c_str());
    if (image == nullptr) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(image);
    if (rgb == nullptr) return {};
    viewer::Picture picture{uint32_t(rgb->w), uint32_t(rgb->h), {}};
    for (int row = 0; row < rgb->h; ++row) {
        const auto* pixels = static_cast<const uint8_t*>(rgb->pixels) + row * rgb->pitch;
        picture.rgb.insert(picture.rgb.end(), pixels, pixels + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return picture;
}

struct PictureCase {
    const char* name;
    const char* size;
    bool wholeWindow;
    uint32_t width, height;  // of the picture
    uint32_t left, bottom;   // its lower-left pixel in the driver's read-back, from the bottom
};

class BatchRun : public ViewerProgram, public testing::WithParamInterface<PictureCase> {};

// The recording plug-in hands back a pattern: the PNG must hold it turned
// top-down, its bytes blue, green, red turned into red, green, blue, and cut
// to the traced picture unless the whole window is asked for.
TEST_P(BatchRun, WritesTheDriversPictureAsPng) {
    const PictureCase& c = GetParam();
    const fs::path model = folder.Write("cube.obj", kCube);
    const fs::path out = folder.path / "pictures";
    std::vector<std::string> arguments{"--plugin", RECORDING_PLUGIN_PATH, "--frames", "3",
                                       "--size",   c.size,               "--out",    out.string(),
                                       model.string()};
    if (c.wholeWindow) arguments.push_back("--window");
    const ProgramResult result = Run(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path file = out / "cube.png";
    EXPECT_NE(result.out.find("Picture written to " + file.string()), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("frames per second median"), std::string::npos) << result.out;

    const viewer::Picture picture = LoadPicture(file);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    for (uint32_t row = 0; row < picture.height; row += 7)
        for (uint32_t x = 0; x < picture.width; x += 5) {
            const uint8_t* pixel = &picture.rgb[(std::size_t(row) * picture.width + x) * 3];
            const uint32_t column = c.left + x, fromBottom = c.bottom + picture.height - 1 - row;
            for (uint32_t channel = 0; channel < 3; ++channel)
                ASSERT_EQ(pixel[channel], recording::PatternByte(column, fromBottom, 2 - channel))
                    << x << "," << row << " channel " << channel;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BatchRun,
    testing::Values(PictureCase{"TracedPicture", "800x600", false, 512, 320, 144, 140},
                    PictureCase{"WholeWindow", "800x600", true, 800, 592, 0, 0},
                    PictureCase{"UnevenWholeWindow", "1000x700", true, 992, 688, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(ViewerProgram, SeveralModelsNameThePictureAfterTheFirstAndNoneIsReplaced) {
    const fs::path cube = folder.Write("cube.obj", kCube);
    const fs::path other = folder.Write("other.obj", kCube);
    const std::vector<std::string> arguments{
        "--plugin", RECORDING_PLUGIN_PATH, "--frames", "1", "--out", folder.path.string(),
        cube.string(), other.string(), other.string()};
    const ProgramResult first = Run(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("Picture written to " + (folder.path / "cube+2.png").string()),
              std::string::npos)
        << first.out;
    const ProgramResult again = Run(arguments);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("Picture written to " + (folder.path / "cube+2-001.png").string()),
              std::string::npos)
        << again.out;
    EXPECT_TRUE(fs::exists(folder.path / "cube+2.png"));
}

TEST_F(ViewerProgram, OutputNamesThePicture) {
    const fs::path model = folder.Write("cube.obj", kCube);
    const fs::path file = folder.path / "stills" / "front.png";
    const ProgramResult result = Run({"--plugin", RECORDING_PLUGIN_PATH, "--output", file.string(),
                                      "--out", (folder.path / "shots").string(), model.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(LoadPicture(file).width, 512u);
    EXPECT_FALSE(fs::exists(folder.path / "shots" / "cube.png"));
}

TEST_F(ViewerProgram, APictureThatCannotBeWrittenEndsTheRunWithOneLine) {
    const fs::path model = folder.Write("cube.obj", kCube);
    const fs::path full = folder.path / "full.png";
    fs::create_symlink("/dev/full", full);
    const ProgramResult result =
        Run({"--plugin", RECORDING_PLUGIN_PATH, "--output", full.string(), model.string()});
    EXPECT_EQ(result.exitCode, 1);
    // After the build's progress, one line of the program's own.
    const std::size_t line = result.err.find("rtview: ");
    ASSERT_NE(line, std::string::npos) << result.err;
    EXPECT_TRUE(OneLineStartingWithTheProgram(result.err.substr(line))) << result.err;
    EXPECT_NE(result.err.find("full.png': No space left"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("Picture written"), std::string::npos) << result.out;
}

// A scan's stray vertices: one that no face uses, one with a coordinate that
// is not a number under one face; and the cube wound inward throughout.
TEST_F(ViewerProgram, AScanIsMendedAndSaysWhatChanged) {
    const fs::path model = folder.Write(
        "scan.off",
        "OFF\n10 7 0\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
        "nan 0 0\n5 5 5\n4 1 2 3 0\n4 4 7 6 5\n4 0 4 5 1\n4 3 2 6 7\n4 0 3 7 4\n4 1 5 6 2\n"
        "3 0 1 8\n");
    const ProgramResult result =
        Run({"--plugin", RECORDING_PLUGIN_PATH, "--out", folder.path.string(), model.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* line : {"rtview: warning: dropped 1 face on vertices with a coordinate that "
                             "is not a finite number\n",
                             "Dropped 2 vertices that no face uses\n",
                             "Turned 12 faces to agree with their neighbours"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;

    const ProgramResult kept = Run({"--plugin", RECORDING_PLUGIN_PATH, "--keep-winding", "--out",
                                    folder.path.string(), model.string()});
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.out.find("Turned"), std::string::npos) << kept.out;
}

TEST_F(ViewerProgram, AMissingMaterialLibraryIsNamedAndTheModelDrawn) {
    const fs::path model = folder.Write("cube.obj", std::string("mtllib gone.mtl\n") + kCube);
    const ProgramResult result = Run({"--plugin", RECORDING_PLUGIN_PATH, "--frames", "1", "--out",
                                      folder.path.string(), model.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("rtview: warning: cannot read the material library '" +
                              (folder.path / "gone.mtl").string() + "'"),
              std::string::npos)
        << result.err;
    // One frame is one frame.
    EXPECT_NE(result.out.find("Rendered 1 frame in"), std::string::npos) << result.out;
}

// Jittered frames move the picture by less than a pixel: the averaged
// picture differs from a single frame where the single frame changes sharply
// nearby, and nowhere else. Nearby is two pixels: a line thinner than a
// pixel, such as the ground tiles' joints, shows in a single frame only
// where a pixel's one ray happens to hit it.
TEST_F(ViewerProgram, AnAccumulatedPictureDiffersFromOneFrameOnlyAlongEdges) {
    const fs::path model = folder.Write("cube.obj", kCube);
    const auto still = [&](const char* name, const char* frames) {
        const fs::path file = folder.path / name;
        const ProgramResult result = Run({"--plugin", DRIVER_PATH, "--frames", "1", "--accumulate",
                                          frames, "--output", file.string(), model.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return LoadPicture(file);
    };
    const viewer::Picture single = still("single.png", "1");
    const viewer::Picture smooth = still("smooth.png", "16");
    ASSERT_EQ(single.width, smooth.width);
    ASSERT_EQ(single.height, smooth.height);
    ASSERT_GT(single.width, 0u);

    constexpr int kStep = 24;  // a difference the eye sees at once
    const int width = int(single.width), height = int(single.height);
    const auto channel = [](const viewer::Picture& p, int x, int y, int c) {
        return int(p.rgb[(std::size_t(y) * p.width + std::size_t(x)) * 3 + std::size_t(c)]);
    };
    const auto differ = [&](const viewer::Picture& a, int ax, int ay, const viewer::Picture& b,
                            int bx, int by) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(channel(a, ax, ay, c) - channel(b, bx, by, c)) > kStep) return true;
        return false;
    };
    int changed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!differ(single, x, y, smooth, x, y)) continue;
            ++changed;
            bool nearEdge = false;
            for (int ny = std::max(y - 2, 0); ny <= std::min(y + 2, height - 1); ++ny)
                for (int nx = std::max(x - 2, 0); nx <= std::min(x + 2, width - 1); ++nx)
                    nearEdge = nearEdge || differ(single, x, y, single, nx, ny);
            ASSERT_TRUE(nearEdge) << "the averaged picture changed at " << x << ", " << y
                                  << ", where the single frame has no edge";
        }
    EXPECT_GT(changed, 0) << "averaging smoothed no edge";
}

// The real driver, as the README's demo runs it, on a model file.
TEST_F(ViewerProgram, RendersAModelWithTheRealDriver) {
    const fs::path model = folder.Write("cube.obj", kCube);
    const ProgramResult result = Run(
        {"--plugin", DRIVER_PATH, "--frames", "2", "--out", folder.path.string(), model.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    SDL_Surface* image = IMG_Load((folder.path / "cube.png").string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 512);  // the traced picture of the 800 x 600 window
    EXPECT_EQ(image->h, 320);
    SDL_FreeSurface(image);
}

// How many pixels differ by more than a few levels in any channel.
std::size_t DifferingPixels(const viewer::Picture& a, const viewer::Picture& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(a.rgb[i + k]) - int(b.rgb[i + k])) > 4) {
                ++differing;
                break;
            }
    return differing;
}

// A still of the traced picture's size, made as a tile, is the picture the
// driver traces through the plain camera, but for float rounding in a few
// pixels.
TEST_F(ViewerProgram, AStillFromATileIsTheTracedPicture) {
    const fs::path model = folder.Write("cube.obj", kCube);
    const fs::path plain = folder.path / "plain.png", tiled = folder.path / "tiled.png";
    for (const auto& arguments :
         {std::vector<std::string>{"--output", plain.string()},
          std::vector<std::string>{"--resolution", "512x320", "--output", tiled.string()}}) {
        std::vector<std::string> all{"--plugin", DRIVER_PATH, "--frames", "1"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        all.push_back(model.string());
        const ProgramResult result = Run(all);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    const viewer::Picture a = LoadPicture(plain), b = LoadPicture(tiled);
    ASSERT_EQ(b.width, 512u);
    ASSERT_EQ(b.height, 320u);
    EXPECT_LE(DifferingPixels(a, b), 512u * 320 / 1000);
}

// The built-in scene (a shiny knot, a mirror sphere, shadows on the ground)
// over four tiles: the pixels either side of the tiles' joins differ no more
// than neighbours elsewhere.
TEST_F(ViewerProgram, ALargeStillShowsNoSeamBetweenItsTiles) {
    const fs::path file = folder.path / "large.png";
    const ProgramResult result = Run({"--plugin", DRIVER_PATH, "--frames", "1", "--resolution",
                                      "1024x640", "--output", file.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("Tracing the still: tile 4 of 4"), std::string::npos) << result.err;
    const viewer::Picture still = LoadPicture(file);
    ASSERT_EQ(still.width, 1024u);
    ASSERT_EQ(still.height, 640u);
    const auto at = [&](uint32_t x, uint32_t y, int k) {
        return int(still.rgb[(std::size_t(y) * still.width + x) * 3 + k]);
    };
    // Mean step between columns x - 1 and x, and between rows y - 1 and y.
    const auto columnStep = [&](uint32_t x) {
        double sum = 0;
        for (uint32_t y = 0; y < still.height; ++y)
            for (int k = 0; k < 3; ++k) sum += std::abs(at(x, y, k) - at(x - 1, y, k));
        return sum / still.height;
    };
    const auto rowStep = [&](uint32_t y) {
        double sum = 0;
        for (uint32_t x = 0; x < still.width; ++x)
            for (int k = 0; k < 3; ++k) sum += std::abs(at(x, y, k) - at(x, y - 1, k));
        return sum / still.width;
    };
    EXPECT_LE(columnStep(512), 1.5 * std::max(columnStep(511), columnStep(513)) + 1);
    EXPECT_LE(rowStep(320), 1.5 * std::max(rowStep(319), rowStep(321)) + 1);
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;  // "@" stands for the test's folder
    int exitCode;
    const char* mentions;
};

class FailingRun : public ViewerProgram, public testing::WithParamInterface<ErrorCase> {};

TEST_P(FailingRun, EndsWithOneLineSayingWhy) {
    folder.Write("points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument[0] == '@' ? folder.path.string() + argument.substr(1)
                                               : argument);
    const ProgramResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    EXPECT_TRUE(OneLineStartingWithTheProgram(result.err)) << result.err;
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder.path / "points.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailingRun,
    testing::Values(ErrorCase{"MissingModel",
                              {"--frames", "1", "--out", "@", "@/nothing.obj"},
                              1,
                              "nothing.obj': no such file"},
                    ErrorCase{"ModelWithoutTriangles",
                              {"--frames", "1", "--out", "@", "@/points.obj"},
                              1,
                              "points.obj"},
                    ErrorCase{"UnknownOption", {"--frames", "1", "--shiny"}, 2, "--shiny"},
                    // Checked before the model is loaded: it does not exist.
                    ErrorCase{"OutFolderUnderAFile",
                              {"--frames", "1", "--out", "@/points.obj/shots", "@/nothing.obj"},
                              1,
                              "points.obj/shots"},
                    ErrorCase{"OutputOnAReadOnlyFileSystem",
                              {"--output", "/proc/rtview-picture.png", "@/nothing.obj"},
                              1,
                              "/proc"},
                    ErrorCase{"MissingEnvironment",
                              {"--out", "@", "--env", "@/sky.png", "@/nothing.obj"},
                              1,
                              "sky.png"},
                    ErrorCase{"MissingPlugin",
                              {"--frames", "1", "--plugin", "@/none.so", "@/points.obj"},
                              1,
                              "none.so"},
                    ErrorCase{"PluginOfAnotherSdk",
                              {"--frames", "1", "--plugin", OLD_SDK_PLUGIN_PATH, "@/points.obj"},
                              1,
                              "SDK version 104"}),
    [](const auto& info) { return info.param.name; });

struct Rgb8 {
    int r, g, b;
};

// The pixels of a PNG file's centred square of the given side.
std::vector<Rgb8> CentrePixels(const fs::path& file, int side) {
    SDL_Surface* image = IMG_Load(file.string().c_str());
    if (image == nullptr) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
    std::vector<Rgb8> pixels;
    for (int y = (rgb->h - side) / 2; y < (rgb->h + side) / 2; ++y)
        for (int x = (rgb->w - side) / 2; x < (rgb->w + side) / 2; ++x) {
            const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            pixels.push_back({p[0], p[1], p[2]});
        }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(image);
    return pixels;
}

// Twice as strong in one channel as in either other.
bool Dominant(int channel, int other1, int other2) {
    return channel > 2 * other1 && channel > 2 * other2;
}

// The cube with texture coordinates spanning every face, and a material.
constexpr const char* kMaterialCube =
    "mtllib look.mtl\nusemtl look\n"
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "f 1/1 4/2 3/3 2/4\nf 5/1 6/2 7/3 8/4\nf 1/1 2/2 6/3 5/4\nf 4/1 8/2 7/3 3/4\n"
    "f 1/1 5/2 8/3 4/4\nf 2/1 3/2 7/3 6/4\n";

class MaterialPicture : public ViewerProgram {
protected:
    // The real driver's picture of the cube in this material: the centred
    // square of the given side.
    std::vector<Rgb8> Render(const char* material, int side) {
        folder.Write("look.mtl", material);
        const fs::path model = folder.Write("cube.obj", kMaterialCube);
        const ProgramResult result = Run({"--plugin", DRIVER_PATH, "--frames", "1", "--out",
                                          folder.path.string(), model.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return CentrePixels(folder.path / "cube.png", side);
    }
};

// A red material comes out red wherever it is lit or shaded.
TEST_F(MaterialPicture, AMaterialColourComesOutInThePicture) {
    const std::vector<Rgb8> pixels = Render("newmtl look\nKd 0.9 0.1 0.1\n", 16);
    ASSERT_FALSE(pixels.empty());
    for (const Rgb8& p : pixels)
        ASSERT_TRUE(Dominant(p.r, p.g, p.b)) << p.r << " " << p.g << " " << p.b;
}

// A texture of a green half and a blue half, tinted by a Kd that keeps
// both: the cube shows both colours and no grey.
TEST_F(MaterialPicture, ATexturedModelShowsItsTexture) {
    SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(halves, nullptr) << SDL_GetError();
    SDL_Rect left{0, 0, 4, 8}, right{4, 0, 4, 8};
    SDL_FillRect(halves, &left, SDL_MapRGB(halves->format, 0, 255, 0));
    SDL_FillRect(halves, &right, SDL_MapRGB(halves->format, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(halves, (folder.path / "halves.png").string().c_str()), 0);
    SDL_FreeSurface(halves);
    const std::vector<Rgb8> pixels = Render("newmtl look\nKd 0 1 1\nmap_Kd halves.png\n", 160);
    ASSERT_FALSE(pixels.empty());
    int green = 0, blue = 0;
    for (const Rgb8& p : pixels) {
        green += Dominant(p.g, p.r, p.b);
        blue += Dominant(p.b, p.r, p.g);
    }
    EXPECT_GT(green, 64);
    EXPECT_GT(blue, 64);
}

TEST_F(ViewerProgram, VersionIsTheProjects) {
    const ProgramResult result = Run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, std::string("rtview ") + RTVIEW_VERSION + "\n");
}

TEST_F(ViewerProgram, HelpListsTheOptionsAndTheControls) {
    const ProgramResult result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* word :
         {"--frames", "--out", "--output", "--window", "--accumulate", "--version", "--env",
          "--no-rescale", "--plugin", "orbit", "Esc"})
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
}

} // namespace
