// The graphics driver as the viewer sees it: a plug-in library loaded by
// path, its one registered driver, and typed calls that reach the driver by
// slot number only, as any host compiled against the SDK does.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Image.h"
#include "Mesh.h"
#include "PluginLibrary.h"
#include "Progress.h"
#include "SceneFraming.h"
#include "Services.h"

namespace viewer {

// Resources the driver made; the viewer only hands them back to it.
using MeshHandle = void*;
using TextureHandle = void*;

using Rgba = std::array<float, 4>;

// One mesh's material for a frame.
struct MeshMaterial {
    TextureHandle diffuse = nullptr, normalMap = nullptr, specularMap = nullptr;
    bool tangentSpaceNormals = false;  // the normal map is in the mesh's tangent frames
    bool mirror = false;
    TextureHandle environment = nullptr;  // a cubemap
    float environmentStrength = 0;
    bool showNormals = false, receiveShadows = true, lightingOff = false, showVertexColours = false;
};

// The frame's point light.
struct Light {
    Vec3 position;
    Rgba ambient{}, diffuse{}, specular{}, rim{}, back{};
    float intensity = 1;
    bool castShadows = true;
    float shadowOffset = 0, photonRange = 0, areaRadius = 0;
    float indirectStrength = 0;  // indirect light is traced only above 0.017
};

// The picture handed back by the driver: blue, green, red bytes per pixel,
// rows bottom-up, the client size rounded down to multiples of 16.
struct Readback {
    uint32_t width = 0, height = 0;
    const uint8_t* bgr = nullptr;
};

class Driver {
public:
    // Loads the library and lets it register its driver. Throws
    // std::runtime_error with a one-line message when the file is missing,
    // is not a plug-in, speaks another SDK version or registers no driver.
    // Screenshots go into `screenshotFolder`.
    Driver(const std::filesystem::path& library, const std::filesystem::path& screenshotFolder);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Opens the driver's framed window; throws with the driver's message.
    void Initialize();
    void Shutdown();
    // The driver's window: an SDL_Window* with the Linux backend.
    void* WindowHandle();
    uint32_t ClientWidth();
    uint32_t ClientHeight();

    // Throw std::runtime_error with the driver's message on failure; the
    // name only goes into that message.
    TextureHandle CreateTexture(host::Image& image, const std::string& name);
    TextureHandle CreateCubemap(host::Image& image, const std::string& name);
    MeshHandle CreateMesh(host::Mesh& mesh, const std::string& name);
    void ReleaseTextures();
    void ReleaseMeshes();
    void BuildHighpolyScene(host::Progress& progress);

    void BeginScene(const Camera& camera, const std::array<float, 3>& clearColour,
                    float toneMappingKey);
    void AddMeshDraw(MeshHandle mesh, const MeshMaterial& material);
    void AddLight(const Light& light);
    void SetGroundPlane(const GroundPlacement& ground);
    void SetGroundColor(const Rgba& colour);
    void AddText(int32_t x, int32_t y, const std::string& utf8, const Rgba& colour);
    void RenderFrame();
    void Present();

    // Writes a bitmap file with a fresh name into the screenshot folder.
    void TakeScreenshot();
    Readback ReadPixels();

private:
    // Declared first so that it is unloaded last, after the driver is gone.
    PluginLibrary library;
    host::Services services;
    void* driver = nullptr;
};

} // namespace viewer
