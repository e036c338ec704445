// The rtview program as a user runs it, without a display: batch runs that
// write a picture, and the errors that end a run with one line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "tests/host/RecordingPlugin.h"
#include "tests/common/TempFolder.h"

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

struct PictureCase {
    const char* name;
    const char* size;
    int width, height;  // of the picture: the window rounded down to multiples of 16
};

class BatchRun : public ViewerProgram, public testing::WithParamInterface<PictureCase> {};

// The recording plug-in hands back a pattern: the PNG must hold it turned
// top-down, its bytes blue, green, red turned into red, green, blue.
TEST_P(BatchRun, WritesTheDriversPictureAsPng) {
    const fs::path model = folder.Write("cube.obj", kCube);
    const fs::path out = folder.path / "pictures";
    const ProgramResult result = Run({"--plugin", RECORDING_PLUGIN_PATH, "--frames", "3", "--size",
                                      GetParam().size, "--out", out.string(), model.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path picture = out / "cube.png";
    EXPECT_NE(result.out.find("Picture written to " + picture.string()), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("frames per second median"), std::string::npos) << result.out;

    SDL_Surface* image = IMG_Load(picture.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, GetParam().width);
    EXPECT_EQ(image->h, GetParam().height);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    for (int row = 0; row < rgb->h; row += 7)
        for (int x = 0; x < rgb->w; x += 5) {
            const auto* pixel = static_cast<const uint8_t*>(rgb->pixels) + row * rgb->pitch + x * 3;
            const uint32_t fromBottom = uint32_t(rgb->h - 1 - row);
            ASSERT_EQ(pixel[0], recording::PatternByte(x, fromBottom, 2)) << x << "," << row;
            ASSERT_EQ(pixel[1], recording::PatternByte(x, fromBottom, 1)) << x << "," << row;
            ASSERT_EQ(pixel[2], recording::PatternByte(x, fromBottom, 0)) << x << "," << row;
        }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(image);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BatchRun,
                         testing::Values(PictureCase{"Default", "800x600", 800, 592},
                                         PictureCase{"Uneven", "1000x700", 992, 688}),
                         [](const auto& info) { return info.param.name; });

// The real driver, as the README's demo runs it, on a model file.
TEST_F(ViewerProgram, RendersAModelWithTheRealDriver) {
    const fs::path model = folder.Write("cube.obj", kCube);
    const ProgramResult result = Run(
        {"--plugin", DRIVER_PATH, "--frames", "2", "--out", folder.path.string(), model.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    SDL_Surface* image = IMG_Load((folder.path / "cube.png").string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 800);  // the driver's window is 800 x 600
    EXPECT_EQ(image->h, 592);
    SDL_FreeSurface(image);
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

TEST_F(ViewerProgram, HelpListsTheOptionsAndTheControls) {
    const ProgramResult result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* word :
         {"--frames", "--out", "--env", "--no-rescale", "--plugin", "orbit", "Esc"})
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
}

} // namespace
