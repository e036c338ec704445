#include "viewer/run/FrameRecording.h"

namespace viewer {

namespace {

// A dark blue-grey backdrop that the white overlay text reads well on.
constexpr std::array<float, 3> kClearColour{0.16f, 0.18f, 0.22f};
// The indirect light's tone-mapping key: bright enough to show, dim enough
// to leave the direct light in charge.
constexpr float kToneMappingKey = 0.5f;

// A warm white key light over a cool ambient, with a faint rim to lift
// silhouettes off the backdrop and a little back light for the shadowed side.
constexpr host::Rgba kAmbient{0.12f, 0.13f, 0.16f, 1}, kDiffuse{0.95f, 0.92f, 0.85f, 1},
    kSpecular{0.45f, 0.45f, 0.45f, 1}, kRim{0.18f, 0.2f, 0.25f, 1}, kBack{0.06f, 0.06f, 0.08f, 1};
// Clear of the 0.017 threshold below which the driver traces no photons.
constexpr float kIndirectStrength = 0.5f;
constexpr float kEnvironmentStrength = 0.25f;
constexpr host::Rgba kGroundColour{0.75f, 0.75f, 0.72f, 1};
constexpr host::Rgba kTextColour{1, 1, 1, 1};

host::Light SceneLight(const LightPlacement& placement, const ViewSettings& settings) {
    host::Light light;
    light.position = placement.position;
    light.ambient = kAmbient;
    light.diffuse = kDiffuse;
    light.specular = kSpecular;
    light.rim = kRim;
    light.back = kBack;
    light.castShadows = settings.shadows;
    light.shadowOffset = placement.shadowOffset;
    light.photonRange = placement.photonRange;
    light.indirectStrength = settings.indirectLight ? kIndirectStrength : 0;
    return light;
}

host::MeshMaterial Material(const DrawnMesh& mesh, host::TextureHandle environment,
                            const ViewSettings& settings) {
    host::MeshMaterial material;
    material.diffuse = mesh.diffuse;
    material.normalMap = mesh.normalMap;
    material.specularMap = mesh.specularMap;
    material.tangentSpaceNormals = mesh.hasTangentFrames;
    material.mirror = mesh.mirror && settings.mirror;
    material.environment = environment;
    material.environmentStrength = environment != nullptr ? kEnvironmentStrength : 0;
    material.showNormals = settings.normals;
    // The driver's vertex-colour display shows them unlit, and white where a
    // mesh has none; the viewer shows them lit (DriverScene::ShowVertexColours).
    return material;
}

} // namespace

void RecordTextFrame(host::Driver& driver, const std::vector<TextLine>& lines) {
    driver.BeginScene(host::Camera{}, kClearColour, kToneMappingKey);  // no mesh to look at
    for (const TextLine& line : lines) driver.AddText(line.x, line.y, line.text, kTextColour);
}

void RecordFrame(host::Driver& driver, DriverScene& scene, const FrameContent& frame) {
    scene.ShowVertexColours(frame.settings.vertexColours);
    driver.BeginScene(frame.camera, kClearColour, kToneMappingKey);
    for (const DrawnMesh& mesh : scene.Meshes())
        driver.AddMeshDraw(mesh.mesh, Material(mesh, scene.Environment(), frame.settings));
    driver.AddLight(SceneLight(frame.light, frame.settings));
    driver.SetGroundPlane(frame.ground);
    if (frame.settings.ground) driver.SetGroundColor(kGroundColour);
    for (const TextLine& line : frame.overlay)
        driver.AddText(line.x, line.y, line.text, kTextColour);
}

} // namespace viewer
