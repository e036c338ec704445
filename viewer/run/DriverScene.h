// A loaded scene handed to the driver: a host mesh for every scene mesh,
// every texture decoded and made once per material colour (TintedTextures),
// the environment cubemap, and the highpoly scene built over them. The host
// meshes live as long as this object, which gives the driver's meshes and
// textures back when it goes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "host/Driver.h"
#include "viewer/files/LoadedScene.h"

namespace viewer {

struct DrawnMesh {
    host::MeshHandle mesh = nullptr;
    host::TextureHandle diffuse = nullptr, normalMap = nullptr, specularMap = nullptr;
    bool hasTangentFrames = false;
    bool mirror = false;
};

class DriverScene {
public:
    // A texture that cannot be decoded or made is a warning on `warnings`
    // and its meshes go without it; a mesh the driver refuses is a warning
    // and is not drawn. Throws std::runtime_error when the driver refuses
    // every mesh or the environment cubemap cannot be read or made.
    DriverScene(host::Driver& driver, LoadedScene scene,
                const std::optional<std::filesystem::path>& environment, std::ostream& warnings);
    DriverScene(const DriverScene&) = delete;
    DriverScene& operator=(const DriverScene&) = delete;
    ~DriverScene();

    // Builds the driver's highpoly scene, showing its progress on standard
    // error; false when Ctrl-C stopped the build.
    bool Build();

    const std::vector<DrawnMesh>& Meshes() const { return drawn; }
    host::TextureHandle Environment() const { return environment; }

    // Whether any mesh has vertex colours, any mesh is a mirror.
    bool HasVertexColours() const { return hasVertexColours; }
    bool HasMirror() const;
    // Shown, vertex colours tint the lit surfaces; hidden, the driver does
    // not see them. Only between frames.
    void ShowVertexColours(bool show);

private:
    host::Driver& driver;
    std::vector<std::unique_ptr<host::Mesh>> hostMeshes;
    std::vector<DrawnMesh> drawn;
    host::TextureHandle environment = nullptr;
    bool hasVertexColours = false;
};

} // namespace viewer
