/*
 * The constructor passes each scene mesh through TintedTextures for its diffuse, normal and
 * specular textures, moves its arrays into a host mesh and asks the driver for a mesh handle; host
 * meshes and DrawnMesh entries are kept only for meshes the driver accepted, in matching order.
 * Build then asks the driver for its highpoly scene over them with a progress bar. Driver meshes
 * and textures are released wholesale by the destructor and when the constructor throws.
 */
#include "viewer/run/DriverScene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "viewer/files/TextureDecoding.h"
#include "viewer/look/TintedTextures.h"
#include "viewer/run/BuildProgress.h"

namespace viewer {

DriverScene::DriverScene(host::Driver& driver, LoadedScene scene,
                         const std::optional<std::filesystem::path>& environmentFile,
                         std::ostream& warnings)
    : driver(driver) {
    try {
        // The texture cache lives only during construction; the handles it made outlive it in
        // drawn.
        TintedTextures textures(driver, scene.textures, warnings);
        for (SceneMesh& sceneMesh : scene.meshes) {
            DrawnMesh mesh;
            mesh.diffuse = DiffuseTexture(textures, sceneMesh);
            // Without texture coordinates a normal map has nothing to follow.
            if (sceneMesh.textures.normal && !sceneMesh.arrays.texCoords.empty())
                mesh.normalMap = textures.Tinted(*sceneMesh.textures.normal);
            mesh.specularMap = SpecularTexture(textures, sceneMesh);
            mesh.hasTangentFrames = !sceneMesh.arrays.tangents.empty();
            mesh.mirror = sceneMesh.mirror;
            // This must come after DiffuseTexture and SpecularTexture, which test for missing
            // coordinates; one (0.5, 0.5) pair gives the mesh coordinates so the driver reads the
            // colour texel.
            if (NeedsColourTexCoord(sceneMesh)) sceneMesh.arrays.texCoords = {0.5f, 0.5f};
            // The arrays are moved out here, so everything that reads sceneMesh.arrays comes
            // before this line.
            auto hostMesh = std::make_unique<host::Mesh>(std::move(sceneMesh.arrays));
            try {
                mesh.mesh = driver.CreateMesh(*hostMesh, sceneMesh.name);
            } catch (const std::exception& error) {
                warnings << "rtview: warning: " << error.what() << "; it is not drawn\n";
                // A refused mesh is dropped with its host mesh; textures made for it stay with the
                // driver until they are released.
                continue;
            }
            // Read from the host mesh's corner arrays, since the scene arrays were moved away.
            hasVertexColours = hasVertexColours || !hostMesh->CornerArrays().colours.empty();
            hostMeshes.push_back(std::move(hostMesh));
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
        driver.ReleaseTextures();
        throw;
    }
}

void DriverScene::ShowVertexColours(bool show) {
    for (const auto& mesh : hostMeshes) mesh->ShowVertexColours(show);
}

bool DriverScene::HasMirror() const {
    return std::any_of(drawn.begin(), drawn.end(),
                       [](const DrawnMesh& mesh) { return mesh.mirror; });
}

DriverScene::~DriverScene() {
    driver.ReleaseMeshes();
    driver.ReleaseTextures();
}

bool DriverScene::Build() {
    host::Progress progress;
    BuildProgress display(progress);
    driver.BuildHighpolyScene(&progress);
    // An interrupted build skips Finished, so the bar ends where the driver last reported.
    if (display.Interrupted()) return false;
    display.Finished();
    return true;
}

} // namespace viewer
