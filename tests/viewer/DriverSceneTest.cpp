/*
 * Checks how DriverScene turns a LoadedScene into driver objects through the recording plug-in,
 * whose log keeps every texture, mesh, release and build report the driver was asked for. Each
 * test gets a host::Driver that the fixture has already initialized, makes a DriverScene from it
 * (sometimes with an environment file in the test folder), and then compares the log and the
 * warnings stream with the scene it gave. Texture and mesh releases are counted in the log, so a
 * test can check them after the scene is destroyed or after its constructor throws.
 */
#include <sstream>
#include <stdexcept>
#include <string>

#include "ViewerScenes.h"
#include "tests/host/RecordingPluginTest.h"
#include "viewer/DriverScene.h"

namespace {

using viewer::DriverScene;

class DriverSceneTest : public WithRecordingPlugin {
protected:
    // Initialize runs in the constructor body, after the driver member exists, so every test
    // starts with a ready driver before it makes a DriverScene.
    DriverSceneTest() { driver.Initialize(); }

    // The handle the recording plug-in answered for its n-th texture.
    void* TextureHandle(std::size_t n) { return &log->textures.at(n); }

    // Base-class members are constructed before this one, so folder.path already exists when the
    // driver takes it.
    host::Driver driver{RECORDING_PLUGIN_PATH, folder.path};
    // DriverScene writes one line per warning here; the tests count newlines to count warnings.
    std::ostringstream warnings;
};

// The scene has two textures, the 2 x 1 checker and an undecodable broken.png, both named by the
// textured mesh; only the checker becomes a driver texture, and the broken normal map becomes the
// single warning and a null normalMap.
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

        // Meshes() keeps the scene's order: index 0 is the textured triangle, index 1 the mirror.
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
        EXPECT_EQ(hostMesh->Arrays().positions, loaded.meshes[1].arrays.positions);
        // No environment path was given, so there is no cubemap.
        EXPECT_EQ(scene.Environment(), nullptr);
        EXPECT_EQ(log->meshReleases, 0);
    }
    // Leaving the block destroys the scene, and only then are the releases counted.
    EXPECT_EQ(log->meshReleases, 1);
    EXPECT_EQ(log->textureReleases, 1);
}

// With every mesh refused, each one's name and the driver's message become a warning, and the
// constructor throws once no mesh is left.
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

// The file is 4 x 24, six 4 x 4 faces; the checker is made first, so the cubemap is texture 1.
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

// The environment is read after the meshes are made, so the throw still releases the mesh that was
// made.
TEST_F(DriverSceneTest, AnUnreadableEnvironmentIsAnError) {
    const auto file = folder.Write("sky.png", "not an image");
    EXPECT_THROW(DriverScene(driver, TexturedAndMirror(), file, warnings), std::runtime_error);
    EXPECT_EQ(log->meshReleases, 1);
}

// Two reports reach the recording plug-in, and it was told to go on.
TEST_F(DriverSceneTest, TheBuildReportsItsProgress) {
    DriverScene scene(driver, TexturedAndMirror(), std::nullopt, warnings);
    EXPECT_TRUE(scene.Build());
    EXPECT_EQ(log->builds, 1);
    EXPECT_EQ(log->buildReports.size(), 2u);
    EXPECT_TRUE(log->buildGoOn);
}

// The plug-in raises the interrupt during the build; Build then returns false.
TEST_F(DriverSceneTest, CtrlCDuringTheBuildStopsIt) {
    log->raiseInterruptInBuild = true;
    DriverScene scene(driver, TexturedAndMirror(), std::nullopt, warnings);
    EXPECT_FALSE(scene.Build());
    // The driver heard "stop" at its first report.
    EXPECT_EQ(log->buildReports.size(), 1u);
    EXPECT_FALSE(log->buildGoOn);
}

} // namespace
