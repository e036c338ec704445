// A registered graphics driver reached by typed calls on its slot numbers,
// as any host compiled against the SDK reaches it: the one place that knows
// each slot's argument list. It neither loads nor owns the driver.
#pragma once

#include <cstdint>
#include <string>

#include "FrameValues.h"
#include "Image.h"
#include "Mesh.h"
#include "Progress.h"

namespace host {

// The picture handed back by the driver: blue, green, red bytes per pixel,
// rows bottom-up, the client size rounded down to multiples of 16.
struct Readback {
    uint32_t width = 0, height = 0;
    const uint8_t* bgr = nullptr;
};

class DriverCalls {
public:
    explicit DriverCalls(void* driver) : driver(driver) {}

    // Opens the driver's framed window; throws with the driver's message.
    void Initialize();
    void Shutdown();
    // The driver's window: an SDL_Window* with the Linux backend.
    void* WindowHandle();
    uint32_t ClientWidth();
    uint32_t ClientHeight();

    // Throw std::runtime_error with the driver's message on failure; the
    // name only goes into that message.
    TextureHandle CreateTexture(Image& image, const std::string& name);
    TextureHandle CreateCubemap(Image& image, const std::string& name);
    MeshHandle CreateMesh(Mesh& mesh, const std::string& name);
    void ReleaseTextures();
    void ReleaseMeshes();
    // Without `progress` the driver reports to no one.
    void BuildHighpolyScene(Progress* progress);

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

protected:
    DriverCalls() = default;

    void* driver = nullptr;
};

} // namespace host
