// The picture in a whole frame: a host records a scene through the driver's
// operations and RenderFrame draws it into the 800 x 600 frame buffer.
#include <gtest/gtest.h>

#include "base/Colour.h"
#include "host/Image.h"
#include "host/Mesh.h"
#include "sdk/IGraphicsDrvTexture.h"
#include "tests/common/DriverFixture.h"
#include "tests/common/MeshDrawCall.h"

namespace rt {

namespace {

// The square [-1, 1]^2 at z = 0 facing +z, normals (0, 0, 1), texture
// coordinates over the whole texture.
host::MeshArrays Square() {
    host::MeshArrays arrays;
    arrays.positions = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    arrays.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    arrays.texCoords = {0, 0, 1, 0, 1, 1, 0, 1};
    arrays.triangles = {0, 1, 2, 0, 2, 3};
    return arrays;
}

class RenderImage : public DriverFixture {
protected:
    void SetUp() override { Open(); }

    // The camera at (0, 0, 5) looking down -z, the clear colour blue.
    void Begin() {
        const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float eye[3] = {0, 0, 5};
        const float clear[3] = {0, 0, 1};
        driver->BeginScene(orientation, eye, 0.1f, 100.f, 0.8f, clear, 0, 0, 1.f, 0, false);
    }

    Corvane::IGraphicsDrvMesh* Build(host::Mesh& mesh) {
        Corvane::HostString error;
        Corvane::IGraphicsDrvMesh* handle = driver->CreateMesh(&mesh, false, &error);
        driver->BuildHighpolyScene(nullptr);
        return handle;
    }

    void Draw(Corvane::IGraphicsDrvMesh* mesh, Corvane::IGraphicsDrvTexture* diffuse,
              bool showNormals) {
        MeshDrawArguments draw;
        draw.mesh = mesh;
        draw.diffuseTexture = diffuse;
        draw.showNormals = showNormals;
        RecordMeshDraw(*driver, draw);
    }

    // A white light at the eye, ambient `ambient`, no other term.
    void AddLight(float ambient) {
        const float position[3] = {0, 0, 5};
        const float a[4] = {ambient, ambient, ambient, 1};
        const float zero[4] = {0, 0, 0, 0};
        driver->AddLight(position, a, zero, zero, 1, false, 0, 0, 0, 0, zero, zero, 0);
    }

    // Blue, green, red of client pixel (x, y), y from the top.
    const uint8_t* Pixel(uint32_t x, uint32_t y) const {
        const auto& surface = *machine.LastSurface();
        const std::size_t row = surface.size.height - 1 - y;
        return &surface.pixels[(row * surface.size.width + x) * 4];
    }

    // Every pixel but the corner badge's 128 x 128 square at the top right
    // holds the clear colour.
    bool AllClear() const {
        const auto& pixels = machine.LastSurface()->pixels;
        const std::size_t width = driver->GetWidth(), height = driver->GetHeight();
        for (std::size_t row = 0; row < height; ++row) {
            const bool badgeRows = row >= height - 128;  // memory rows are bottom-up
            for (std::size_t x = 0; x < (badgeRows ? width - 128 : width); ++x) {
                const uint8_t* pixel = &pixels[(row * width + x) * 4];
                if (pixel[0] != 255 || pixel[1] != 0 || pixel[2] != 0) return false;
            }
        }
        return true;
    }

    host::Mesh square{Square()};
};

TEST_F(RenderImage, ShowsTheDrawnMeshInTheCentredPicture) {
    Corvane::IGraphicsDrvMesh* mesh = Build(square);
    Begin();
    Draw(mesh, nullptr, true);
    AddLight(1);
    driver->RenderFrame();

    // The square covers the middle of the picture, shown by its normal.
    const uint8_t* centre = Pixel(400, 300);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 127);
    EXPECT_EQ(centre[2], 127);
    // Beside the square, and outside the picture: the clear colour.
    EXPECT_EQ(Pixel(150, 145)[1], 0);
    EXPECT_EQ(Pixel(100, 300)[1], 0);
}

TEST_F(RenderImage, NoLightOrNoDrawnMeshLeavesTheClearColour) {
    Corvane::IGraphicsDrvMesh* mesh = Build(square);
    Begin();
    Draw(mesh, nullptr, true);
    driver->RenderFrame();
    EXPECT_TRUE(AllClear());

    Begin();
    AddLight(1);
    driver->RenderFrame();
    EXPECT_TRUE(AllClear());
}

TEST_F(RenderImage, TheGroundShowsTheBuiltInFloorTinted) {
    Begin();
    Draw(Build(square), nullptr, false);
    AddLight(0);
    const float centre[3] = {0, -1, 0};
    driver->SetGroundPlane(100, 100, 0, 0, centre);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    driver->SetGroundColor(grey);
    driver->RenderFrame();

    // The bottom rows of the picture look down onto the ground: half the
    // floor's grey, which lies between 88 and 214.
    const uint8_t* ground = Pixel(400, 455);
    EXPECT_EQ(ground[0], ground[2]);
    EXPECT_GE(ground[1], 40);
    EXPECT_LE(ground[1], 110);
}

TEST_F(RenderImage, ATextureReleasedAfterTheDrawIsNotSampled) {
    host::Image red(2, 2, std::vector<float>(16, 0.0f));
    for (uint32_t i = 0; i < 4; ++i) red.Pixel(i % 2, i / 2)[0] = red.Pixel(i % 2, i / 2)[3] = 1;
    Corvane::HostString error;
    Corvane::IGraphicsDrvTexture* texture = driver->CreateTexture(&red, 0, &error);
    ASSERT_NE(texture, nullptr);
    Corvane::IGraphicsDrvMesh* mesh = Build(square);

    Begin();
    Draw(mesh, texture, false);
    AddLight(1);
    driver->RenderFrame();
    const uint8_t* textured = Pixel(400, 300);
    EXPECT_EQ(textured[2], 255);
    EXPECT_EQ(textured[1], 0);

    texture->Release();
    driver->RenderFrame();
    const uint8_t* plain = Pixel(400, 300);
    EXPECT_EQ(plain[1], 255);  // white: the surface without its texture
}

// Both passes resolve the frame's textures, so neither follows a released
// one: the photon pass used to read its freed texels once the light moved.
TEST_F(RenderImage, BothPassesDropATextureReleasedWhileADrawStillNamesIt) {
    host::Image red(2, 2, std::vector<float>(16, 1.0f));
    Corvane::HostString error;
    Corvane::IGraphicsDrvTexture* texture = driver->CreateTexture(&red, 0, &error);
    ASSERT_NE(texture, nullptr);
    Corvane::IGraphicsDrvMesh* mesh = Build(square);
    const auto frame = [&](Corvane::IGraphicsDrvTexture* diffuse, float lightX) {
        Begin();
        Draw(mesh, diffuse, false);
        const float position[3] = {lightX, 0, 3};
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1}, zero[4] = {0, 0, 0, 0};
        driver->AddLight(position, grey, grey, grey, 1, true, 0.001f, 100, 0, 0, zero, zero, 0.5f);
        driver->RenderFrame();
        return machine.LastSurface()->pixels;
    };
    frame(texture, 0);
    texture->Release();
    const std::vector<uint8_t> stale = frame(texture, 1);
    EXPECT_EQ(stale, frame(nullptr, 1));
}

} // namespace

} // namespace rt
