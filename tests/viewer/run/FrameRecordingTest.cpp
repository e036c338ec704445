/*
 * Checks that viewer::RecordFrame hands the driver a whole frame: the camera, one draw per scene
 * mesh with its textures, the light, the ground plane and the overlay text, and that it stops
 * short of rendering. The fixture makes a driver on the recording plug-in and a DriverScene of the
 * textured mesh and the mirror. Each SettingsCase changes one view setting before recording and
 * then checks what that setting governs. The RecordEnvironment tests make their own driver and
 * scene: one with an environment cubemap, one with a single vertex-coloured triangle.
 */
#include <functional>
#include <sstream>

#include "tests/host/RecordingPluginTest.h"
#include "tests/viewer/ViewerScenes.h"
#include "viewer/run/DriverScene.h"
#include "viewer/run/FrameRecording.h"

namespace {

using viewer::FrameContent;
using viewer::ViewSettings;

// The driver traces indirect light only while the strength exceeds this.
constexpr float kIndirectThreshold = 0.017f;

// One view setting under test: name labels the instantiated case, change edits the settings before
// recording, and check reads the records the change should affect.
struct SettingsCase {
    const char* name;
    std::function<void(ViewSettings&)> change;
    // Checks the frame's records; draw 0 is the textured mesh with tangent
    // frames, draw 1 the mirror.
    std::function<void(const recording::Frame&)> check;
};

class RecordFrame : public WithRecordingPlugin, public testing::WithParamInterface<SettingsCase> {
protected:
    RecordFrame() { driver.Initialize(); }

    // Settings keep their defaults here so that each case's change starts from the same frame;
    // every other value is one the test reads back from the records.
    FrameContent Content() const {
        FrameContent frame;
        frame.camera.orientation = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        frame.camera.eye = {1, 2, 30};
        frame.camera.nearDistance = 5;
        frame.camera.farDistance = 90;
        frame.camera.fieldOfView = 0.8f;
        // Position, shadow offset and photon range, in the order the test reads them back from the
        // recorded light.
        frame.light = {{-15, 30, 15}, 0.001f, 120};
        // The ground's centre, then its half sizes along x and z.
        frame.ground = {{0, -1, 0}, 40, 30};
        frame.overlay = {{10, 10, "first"}, {10, 574, "second"}};
        return frame;
    }

    host::Driver driver{RECORDING_PLUGIN_PATH, folder.path};
    std::ostringstream warnings;
    // Made with no environment file, so every draw's environment is null; warnings takes the
    // scene's complaints about files it could not use.
    viewer::DriverScene scene{driver, TexturedAndMirror(), std::nullopt, warnings};
};

TEST_P(RecordFrame, TellsTheDriverTheWholeFrame) {
    FrameContent frame = Content();
    GetParam().change(frame.settings);
    // Each call adds one frame to the plug-in's log.
    viewer::RecordFrame(driver, scene, frame);

    ASSERT_EQ(log->frames.size(), 1u);
    const recording::Frame& recorded = log->frames.back();
    EXPECT_EQ(recorded.orientation, frame.camera.orientation);
    EXPECT_EQ(recorded.eye, (std::array<float, 3>{1, 2, 30}));
    EXPECT_EQ(recorded.farDistance, 90);
    EXPECT_EQ(recorded.fieldOfView, 0.8f);
    // The clear colour and tone mapping key are not fixed values, only checked against their
    // ranges.
    for (float channel : recorded.clearColour) {
        EXPECT_GE(channel, 0);
        EXPECT_LE(channel, 1);
    }
    EXPECT_GT(recorded.toneMappingKey, 0);

    ASSERT_EQ(recorded.draws.size(), 2u);
    EXPECT_EQ(recorded.draws[0].mesh, &log->meshes[0]);
    EXPECT_EQ(recorded.draws[1].mesh, &log->meshes[1]);
    for (const recording::MeshDraw& draw : recorded.draws) {
        // Both meshes share one checker texture, the first the plug-in made.
        EXPECT_EQ(draw.diffuse, &log->textures[0]);
        EXPECT_EQ(draw.normalMap, nullptr);  // it could not be decoded
        EXPECT_EQ(draw.specularMap, nullptr);
        EXPECT_EQ(draw.environment, nullptr);
        EXPECT_TRUE(draw.receiveShadows);
        EXPECT_FALSE(draw.lightingOff);
    }
    EXPECT_EQ(recorded.draws[0].normalMapSpace, 1u);  // tangent space: it has tangent frames
    EXPECT_EQ(recorded.draws[1].normalMapSpace, 0u);
    // The textured mesh is never a mirror; draw 1's mirror flag depends on the settings and is
    // checked per case.
    EXPECT_EQ(recorded.draws[0].mirror, 0u);

    ASSERT_EQ(recorded.lights.size(), 1u);
    const recording::Light& light = recorded.lights[0];
    EXPECT_EQ(light.position, (std::array<float, 3>{-15, 30, 15}));
    EXPECT_EQ(light.shadowOffset, 0.001f);
    EXPECT_EQ(light.photonRange, 120);
    EXPECT_GT(light.intensity, 0);
    // Each of the three light colours must be nonzero in sum, and the diffuse red must exceed the
    // ambient red.
    for (const auto* colour : {&light.ambient, &light.diffuse, &light.specular})
        EXPECT_GT((*colour)[0] + (*colour)[1] + (*colour)[2], 0);
    EXPECT_GT(light.diffuse[0], light.ambient[0]);

    EXPECT_TRUE(recorded.groundPlaneSet);
    EXPECT_EQ(recorded.groundHalfSizeX, 40);
    EXPECT_EQ(recorded.groundHalfSizeZ, 30);
    EXPECT_EQ(recorded.groundCentre, (std::array<float, 3>{0, -1, 0}));

    ASSERT_EQ(recorded.texts.size(), 2u);
    EXPECT_EQ(recorded.texts[0].utf8, "first");
    EXPECT_EQ(recorded.texts[1].y, 574);
    EXPECT_EQ(recorded.renders, 0);  // recording stops short of the render

    GetParam().check(recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RecordFrame,
    testing::Values(
        SettingsCase{"Defaults", [](ViewSettings&) {},
                     [](const recording::Frame& f) {
                         // With default settings the mirror mesh is drawn as a mirror, the light
                         // casts shadows, indirect light stays off, the ground is coloured and
                         // normals are hidden.
                         EXPECT_NE(f.draws[1].mirror, 0u);
                         EXPECT_TRUE(f.lights[0].castShadows);
                         // Off means at or below the strength where the driver starts tracing
                         // indirect light.
                         EXPECT_LE(f.lights[0].indirectStrength, kIndirectThreshold);
                         EXPECT_TRUE(f.groundColourSet);
                         EXPECT_FALSE(f.draws[0].showNormals);
                     }},
        SettingsCase{"MirrorOff", [](ViewSettings& s) { s.mirror = false; },
                     [](const recording::Frame& f) { EXPECT_EQ(f.draws[1].mirror, 0u); }},
        SettingsCase{"ShadowsOff", [](ViewSettings& s) { s.shadows = false; },
                     [](const recording::Frame& f) {
                         EXPECT_FALSE(f.lights[0].castShadows);
                         // Only casting stops: every draw still receives shadows.
                         EXPECT_TRUE(f.draws[0].receiveShadows);
                     }},
        SettingsCase{"IndirectLightOn", [](ViewSettings& s) { s.indirectLight = true; },
                     [](const recording::Frame& f) {
                         EXPECT_GT(f.lights[0].indirectStrength, kIndirectThreshold);
                         // Tracing indirect light needs a positive photon range.
                         EXPECT_GT(f.lights[0].photonRange, 0);
                     }},
        SettingsCase{"GroundOff", [](ViewSettings& s) { s.ground = false; },
                     [](const recording::Frame& f) { EXPECT_FALSE(f.groundColourSet); }},
        SettingsCase{"NormalsOn", [](ViewSettings& s) { s.normals = true; },
                     [](const recording::Frame& f) {
                         EXPECT_TRUE(f.draws[0].showNormals);
                         EXPECT_TRUE(f.draws[1].showNormals);
                     }},
        // The driver's own display shows vertex colours unlit, and meshes
        // without any white: never asked for.
        SettingsCase{"VertexColoursOff", [](ViewSettings& s) { s.vertexColours = false; },
                     [](const recording::Frame& f) {
                         EXPECT_FALSE(f.draws[0].showVertexColours);
                         EXPECT_FALSE(f.draws[1].showVertexColours);
                     }}),
    [](const auto& info) { return info.param.name; });

class RecordEnvironment : public WithRecordingPlugin {};

// The cubemap from sky.png is the last texture the plug-in made; a default FrameContent is enough
// because only each draw's environment and its strength are checked.
TEST_F(RecordEnvironment, TheCubemapGoesWithEveryMesh) {
    host::Driver driver(RECORDING_PLUGIN_PATH, folder.path);
    driver.Initialize();
    const auto sky = folder.path / "sky.png";
    WriteRedCubemap(sky);
    std::ostringstream warnings;
    viewer::DriverScene scene(driver, TexturedAndMirror(), sky, warnings);
    viewer::RecordFrame(driver, scene, FrameContent{});
    ASSERT_EQ(log->frames.back().draws.size(), 2u);
    for (const recording::MeshDraw& draw : log->frames.back().draws) {
        EXPECT_EQ(draw.environment, &log->textures.back());
        EXPECT_GT(draw.environmentStrength, 0);
    }
}

// The driver multiplies a mesh's vertex colours into its lit surface
// whenever the mesh offers them: hidden, the host mesh does not.
TEST_F(RecordEnvironment, VertexColoursAreOfferedOnlyWhileShown) {
    host::Driver driver(RECORDING_PLUGIN_PATH, folder.path);
    driver.Initialize();
    viewer::LoadedScene loaded;
    loaded.meshes.push_back(Triangle("coloured", 0, false));
    // One colour for each of the triangle's three corners.
    loaded.meshes[0].arrays.colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    std::ostringstream warnings;
    viewer::DriverScene scene(driver, loaded, std::nullopt, warnings);
    EXPECT_TRUE(scene.HasVertexColours());
    auto& hostMesh = *static_cast<CorvaneC_SDK_105::HostMesh*>(log->meshes.at(0).hostMesh);
    FrameContent frame;
    // Off, on, then off again, so that the host mesh's offer is shown to follow the current
    // frame's setting in both directions, not just the first.
    for (bool shown : {false, true, false}) {
        frame.settings.vertexColours = shown;
        viewer::RecordFrame(driver, scene, frame);
        EXPECT_EQ(hostMesh.HasVertexColours() != 0, shown);
        // Whatever the setting, the driver's own vertex-colour display stays off; colours reach
        // the picture only through the host mesh.
        EXPECT_FALSE(log->frames.back().draws.at(0).showVertexColours);
    }
}

} // namespace
