/*
 * Hands a loaded scene to the driver: a texture per scene texture, a driver mesh per scene mesh
 * with its textures picked by index, and an optional environment cubemap. A texture or mesh the
 * driver refuses is warned about and skipped. No mesh at all, or a failing cubemap, throws after
 * releasing what the driver made. The destructor releases meshes and textures, and Build runs the
 * driver's high-poly build with a progress bar that Ctrl-C can stop.
 */
#include "DriverScene.h"

#include <exception>
#include <stdexcept>

#include "BuildProgress.h"
#include "TextureDecoding.h"

namespace viewer {

namespace {

// One driver texture per scene texture, in the scene's order; none where
// decoding or creation failed.
std::vector<host::TextureHandle> MakeTextures(host::Driver& driver,
                                              const std::vector<TextureSource>& sources,
                                              std::ostream& warnings) {
    // A failed texture still takes a null slot, so the indices in MaterialTextures keep pointing
    // at the right entries.
    std::vector<host::TextureHandle> textures;
    for (const TextureSource& source : sources) {
        host::TextureHandle texture = nullptr;
        try {
            host::Image image = DecodeTexture(source);
            texture = driver.CreateTexture(image, source.name);
        } catch (const std::exception& error) {
            warnings << "rtview: warning: " << error.what() << "; drawn without it\n";
        }
        textures.push_back(texture);
    }
    return textures;
}

host::TextureHandle Pick(const std::vector<host::TextureHandle>& textures,
                         std::optional<std::size_t> index) {
    // No index means no texture. An index past the list throws std::out_of_range, which the
    // constructor's catch turns into a release of everything made so far.
    return index ? textures.at(*index) : nullptr;
}

} // namespace

DriverScene::DriverScene(host::Driver& driver, LoadedScene scene,
                         const std::optional<std::filesystem::path>& environmentFile,
                         std::ostream& warnings)
    : driver(driver) {
    try {
        const std::vector<host::TextureHandle> textures =
            MakeTextures(driver, scene.textures, warnings);
        for (SceneMesh& sceneMesh : scene.meshes) {
            // Read before the arrays are moved into the host mesh, since the move takes them away.
            const bool hasTangentFrames = !sceneMesh.arrays.tangents.empty();
            auto hostMesh = std::make_unique<host::Mesh>(std::move(sceneMesh.arrays));
            DrawnMesh mesh;
            try {
                mesh.mesh = driver.CreateMesh(*hostMesh, sceneMesh.name);
            } catch (const std::exception& error) {
                warnings << "rtview: warning: " << error.what() << "; it is not drawn\n";
                continue;
            }
            // Only meshes the driver accepted keep their host mesh. A rejected one is freed when
            // hostMesh goes out of scope at the continue.
            hostMeshes.push_back(std::move(hostMesh));
            mesh.diffuse = Pick(textures, sceneMesh.textures.diffuse);
            mesh.normalMap = Pick(textures, sceneMesh.textures.normal);
            mesh.specularMap = Pick(textures, sceneMesh.textures.specular);
            mesh.hasTangentFrames = hasTangentFrames;
            mesh.mirror = sceneMesh.mirror;
            drawn.push_back(mesh);
        }
        if (drawn.empty()) throw std::runtime_error("the driver took none of the scene's meshes");
        if (environmentFile) {
            host::Image cubemap = LoadCubemap(*environmentFile);
            environment = driver.CreateCubemap(cubemap, environmentFile->string());
        }
    } catch (...) {
        // The destructor will not run: give back what the driver made so far.
        driver.ReleaseMeshes();
        // Both are released because the throw can come after some meshes and textures already
        // exist. The error then reaches the caller unchanged.
        driver.ReleaseTextures();
        throw;
    }
}

DriverScene::~DriverScene() {
    driver.ReleaseMeshes();
    driver.ReleaseTextures();
}

bool DriverScene::Build() {
    host::Progress progress;
    BuildProgress display(progress);
    driver.BuildHighpolyScene(&progress);
    // An interrupted build answers false without calling Finished. The BuildProgress destructor
    // still ends the bar.
    if (display.Interrupted()) return false;
    display.Finished();
    return true;
}

} // namespace viewer
