#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/host/RecordingPluginTest.h"
#include "tests/viewer/ViewerScenes.h"
#include "viewer/run/DriverScene.h"

namespace {

using viewer::DriverScene;

class DriverSceneTest : public WithRecordingPlugin {
protected:
    DriverSceneTest() { driver.Initialize(); }

    // The handle the recording plug-in answered for its n-th texture.
    void* TextureHandle(std::size_t n) { return &log->textures.at(n); }

    host::Driver driver{RECORDING_PLUGIN_PATH, folder.path};
    std::ostringstream warnings;
};

TEST_F(DriverSceneTest, EachTextureIsMadeOnceAndABrokenOneIsAWarning) {
    const viewer::LoadedScene loaded = TexturedAndMirror();
    {
        DriverScene scene(driver, loaded, std::nullopt, warnings);
        ASSERT_EQ(log->textures.size(), 1u);  // the checker, shared by both meshes
        EXPECT_EQ(log->textures[0].width, 2u);
        EXPECT_FALSE(log->textures[0].cubemap);
        // Image rows are bottom-up; the one row's first texel is 0x336699.
        EXPECT_FLOAT_EQ(log->textures[0].firstPixel[0], 0x33 / 255.0f);
        EXPECT_FLOAT_EQ(log->textures[0].firstPixel[2], 0x99 / 255.0f);

        const std::string text = warnings.str();
        EXPECT_NE(text.find("broken.png"), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;

        ASSERT_EQ(scene.Meshes().size(), 2u);
        const viewer::DrawnMesh& textured = scene.Meshes()[0];
        const viewer::DrawnMesh& mirror = scene.Meshes()[1];
        EXPECT_EQ(textured.mesh, &log->meshes[0]);
        EXPECT_EQ(textured.diffuse, TextureHandle(0));
        EXPECT_EQ(textured.normalMap, nullptr);
        EXPECT_TRUE(textured.hasTangentFrames);
        EXPECT_FALSE(textured.mirror);
        EXPECT_EQ(mirror.diffuse, TextureHandle(0));
        EXPECT_FALSE(mirror.hasTangentFrames);
        EXPECT_TRUE(mirror.mirror);

        // The driver reads the host meshes the viewer made from the scene.
        const auto* hostMesh = static_cast<host::Mesh*>(
            static_cast<CorvaneC_SDK_105::HostMesh*>(log->meshes[1].hostMesh));
        EXPECT_EQ(hostMesh->CornerArrays().positions, loaded.meshes[1].arrays.positions);
        EXPECT_EQ(scene.Environment(), nullptr);
        EXPECT_EQ(log->meshReleases, 0);
    }
    EXPECT_EQ(log->meshReleases, 1);
    EXPECT_EQ(log->textureReleases, 1);
}

// The driver's diffuse colour is always white: a material's colour reaches
// it in texels, its highlight in a single-texel specular map.
TEST_F(DriverSceneTest, MaterialColoursBecomeTexels) {
    viewer::LoadedScene loaded = TexturedAndMirror();
    loaded.meshes[0].colours.diffuse = {0.5f, 1, 0.25f};  // tints the checker
    viewer::SceneMesh plain = Triangle("model.obj:plain", 2, false);
    plain.colours.diffuse = {0.8f, 0.1f, 0.1f};
    plain.colours.specular = viewer::Specular{{0.5f, 0.5f, 0.5f}, 51};
    loaded.meshes.push_back(plain);
    loaded.meshes.push_back(plain);  // the same colours are made once
    // A texture without coordinates to map it by is not read at the one
    // coordinate its highlight's texel is read at.
    viewer::SceneMesh unmapped = Triangle("model.obj:unmapped", 3, false);
    unmapped.textures.diffuse = 0;
    unmapped.colours.specular = plain.colours.specular;
    loaded.meshes.push_back(unmapped);

    DriverScene scene(driver, loaded, std::nullopt, warnings);
    ASSERT_EQ(scene.Meshes().size(), 5u);
    auto texture = [&](host::TextureHandle handle) -> const recording::Texture& {
        for (const recording::Texture& made : log->textures)
            if (&made == handle) return made;
        throw std::runtime_error("not a texture of the driver");
    };
    const recording::Texture& tinted = texture(scene.Meshes()[0].diffuse);
    EXPECT_EQ(tinted.width, 2u);
    EXPECT_FLOAT_EQ(tinted.firstPixel[0], 0.5f * 0x33 / 255);
    EXPECT_FLOAT_EQ(tinted.firstPixel[1], 1.0f * 0x66 / 255);
    EXPECT_FLOAT_EQ(tinted.firstPixel[2], 0.25f * 0x99 / 255);
    // The mirror keeps the plain checker.
    EXPECT_EQ(texture(scene.Meshes()[1].diffuse).firstPixel[0], 0x33 / 255.0f);

    const recording::Texture& red = texture(scene.Meshes()[2].diffuse);
    EXPECT_EQ(red.width, 1u);
    EXPECT_EQ(red.firstPixel, (std::array<float, 4>{0.8f, 0.1f, 0.1f, 1}));
    const recording::Texture& shine = texture(scene.Meshes()[2].specularMap);
    EXPECT_EQ(shine.firstPixel, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 51.0f / 255}));
    EXPECT_EQ(scene.Meshes()[3].diffuse, scene.Meshes()[2].diffuse);
    EXPECT_EQ(scene.Meshes()[3].specularMap, scene.Meshes()[2].specularMap);
    EXPECT_EQ(scene.Meshes()[4].diffuse, nullptr);
    EXPECT_EQ(scene.Meshes()[4].specularMap, scene.Meshes()[2].specularMap);
    EXPECT_EQ(log->textures.size(), 4u);  // checker, tinted checker, red, shine

    // Without texture coordinates of its own, the plain mesh reads its
    // texels at one coordinate shared by every corner.
    auto& hostMesh = *static_cast<CorvaneC_SDK_105::HostMesh*>(log->meshes.at(2).hostMesh);
    EXPECT_NE(hostMesh.HasTexCoords33(), 0);
    EXPECT_NE(hostMesh.HasTexCoords75(), 0);
    const uint32_t* corners = hostMesh.GetTexCoordCorners(0);
    for (int k = 0; k < 3; ++k) {
        const float* uv = hostMesh.GetTexCoord(corners[k] >> 1);
        EXPECT_EQ(uv[0], 0.5f);
        EXPECT_EQ(uv[1], 0.5f);
    }
    EXPECT_FALSE(scene.HasVertexColours());
    EXPECT_TRUE(scene.HasMirror());
}

TEST_F(DriverSceneTest, RefusedMeshesAreWarningsUntilNoneIsLeft) {
    log->meshError = "bad allocation";
    try {
        DriverScene scene(driver, TexturedAndMirror(), std::nullopt, warnings);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("none of the scene's meshes"), std::string::npos)
            << error.what();
    }
    const std::string text = warnings.str();
    EXPECT_NE(text.find("'model.obj:textured': bad allocation"), std::string::npos) << text;
    EXPECT_NE(text.find("'model.obj:mirror': bad allocation"), std::string::npos) << text;
    // What was made is given back.
    EXPECT_EQ(log->meshReleases, 1);
    EXPECT_EQ(log->textureReleases, 1);
}

TEST_F(DriverSceneTest, TheEnvironmentBecomesACubemap) {
    const auto file = folder.path / "sky.png";
    WriteRedCubemap(file);

    DriverScene scene(driver, TexturedAndMirror(), file, warnings);
    ASSERT_EQ(log->textures.size(), 2u);
    EXPECT_TRUE(log->textures[1].cubemap);
    EXPECT_EQ(log->textures[1].height, 24u);
    EXPECT_EQ(log->textures[1].firstPixel, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_EQ(scene.Environment(), TextureHandle(1));
}

TEST_F(DriverSceneTest, AnUnreadableEnvironmentIsAnError) {
    const auto file = folder.Write("sky.png", "not an image");
    EXPECT_THROW(DriverScene(driver, TexturedAndMirror(), file, warnings), std::runtime_error);
    EXPECT_EQ(log->meshReleases, 1);
}

TEST_F(DriverSceneTest, TheBuildReportsItsProgress) {
    DriverScene scene(driver, TexturedAndMirror(), std::nullopt, warnings);
    EXPECT_TRUE(scene.Build());
    EXPECT_EQ(log->builds, 1);
    EXPECT_EQ(log->buildReports.size(), 2u);
    EXPECT_TRUE(log->buildGoOn);
}

TEST_F(DriverSceneTest, CtrlCDuringTheBuildStopsIt) {
    log->raiseInterruptInBuild = true;
    DriverScene scene(driver, TexturedAndMirror(), std::nullopt, warnings);
    EXPECT_FALSE(scene.Build());
    // The driver heard "stop" at its first report.
    EXPECT_EQ(log->buildReports.size(), 1u);
    EXPECT_FALSE(log->buildGoOn);
}

} // namespace
