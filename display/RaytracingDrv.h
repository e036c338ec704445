// The graphics driver the plug-in registers: owns the window, the frame
// buffer, the host's resources and the rendering state.
#pragma once

#include <map>

#include "sdk/IGraphicsDrv.h"

namespace CorvaneC_SDK_105 {
// Only declared, since the driver keeps just a pointer to it.
class HostServices;
}

namespace Corvane = CorvaneC_SDK_105;

// Overrides are grouped by the host's slot ranges in the comments below.
class RaytracingDrv final : public Corvane::IGraphicsDrv {
public:
    // Only declared here; this header uses it through pointers alone.
    class MyTexture;

    // `services` is kept in `host` for the driver's life.
    explicit RaytracingDrv(Corvane::HostServices* host);
    RaytracingDrv(const RaytracingDrv&) = delete;
    // Copying is deleted: a copy would hold the same texture pointers in its registry and the same
    // `host`.
    RaytracingDrv& operator=(const RaytracingDrv&) = delete;
    ~RaytracingDrv();

    // Identity and life (slots 0-11).
    void Release() override;
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    const wchar_t* GetAuthor() override;
    void GetVersion(Corvane::PluginVersion* out) override;
    void GetGUID(Corvane::PluginGuid* out) override;
    void* DeletingDestructor(uint32_t flags) override;

    // Display (slots 12-17).
    void Initialize(Corvane::IVideoMode* mode, bool desktop, Corvane::IString* error) override;
    // Calls ReleaseTextures and nothing else.
    void Shutdown() override;
    // Adds no mode to `modes`.
    void EnumerateVideoModes(bool currentOnly, Corvane::HostArray* modes) override;
    // Return null and zero; Initialize opens no window.
    void* GetWindowHandle() override;
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;

    // Resources (slots 18-23).
    Corvane::IGraphicsDrvTexture* CreateTexture(Corvane::HostImage* image, uintptr_t ignored,
                                                Corvane::IString* error) override;
    Corvane::IGraphicsDrvTexture* CreateCubemap(Corvane::HostImage* image,
                                                Corvane::IString* error) override;
    // Empties the `textures` registry; the built-in textures are not in it.
    void ReleaseTextures() override;
    // The returned handle is what AddMeshDraw later takes as its `mesh`.
    Corvane::IGraphicsDrvMesh* CreateMesh(Corvane::HostMesh* mesh, bool flag,
                                          Corvane::IString* error) override;
    void ReleaseMeshes() override;
    void BuildHighpolyScene(Corvane::HostProgress* progress) override;

    // Frame recording (slots 24-39).
    void AddMeshDraw(Corvane::IGraphicsDrvMesh* mesh, Corvane::IGraphicsDrvTexture* diffuseTexture,
                     uintptr_t ignored3, uintptr_t ignored4,
                     Corvane::IGraphicsDrvTexture* normalMap, uint32_t normalMapSpace,
                     uintptr_t ignored7, Corvane::IGraphicsDrvTexture* specularMap,
                     uintptr_t mirrorReflection, uintptr_t ignored10,
                     Corvane::IGraphicsDrvTexture* environmentCubemap, float environmentStrength,
                     bool showNormals, uintptr_t ignored14, uintptr_t ignored15,
                     uintptr_t ignored16, uintptr_t ignored17, uintptr_t ignored18, bool unused19,
                     bool receiveShadows, uintptr_t ignored21, uint32_t unused22, bool unused23,
                     bool lightingOff, bool showVertexColours) override;
    // Text and quads recorded for the frame's overlay.
    void AddText(int32_t x, int32_t y, Corvane::IString* text, const float* colour) override;
    void MeasureText(Corvane::IString* text, uint32_t* width, uint32_t* height) override;
    void AddQuad(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                 Corvane::IGraphicsDrvTexture* texture, const float* colour, float leftU,
                 float topV, float rightU, float bottomV) override;
    // Same arguments as AddQuad; the quad goes over the text rather than under it.
    void AddQuadOverText(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                         Corvane::IGraphicsDrvTexture* texture, const float* colour, float leftU,
                         float topV, float rightU, float bottomV) override;
    void SetGroundPlane(float halfSizeX, float halfSizeZ, uintptr_t ignored3, uintptr_t ignored4,
                        const float* centre) override;
    void SetGroundColor(const float* rgba) override;
    // The light's position and the four colour arrays must not be null for the light to be
    // recorded.
    void AddLight(const float* position, const float* ambient, const float* diffuse,
                  const float* specular, float intensity, bool castShadows, float shadowOffset,
                  float photonRange, uintptr_t ignored9, float areaRadius, const float* rim,
                  const float* back, float indirectStrength) override;
    // Opens a frame's recording; calls before the next BeginScene add to it.
    void BeginScene(const float* orientation, const float* eye, float nearDistance,
                    float farDistance, float fieldOfView, const float* clearColour,
                    uintptr_t unused7, uintptr_t unused8, float toneMappingKey,
                    uintptr_t unused10, bool unused11) override;

    // Frame (slots 40-45).
    void RenderFrame() override;
    // Frame output: RenderFrame draws, TakeScreenshot does nothing, and ReadPixels returns null.
    void Present() override;
    void TakeScreenshot() override;
    const uint8_t* ReadPixels() override;

    // Slots that accept their arguments and do nothing.
    void Nothing25() override;
    void Nothing26() override;
    void Nothing31() override;
    void Nothing32() override;
    void Nothing33() override;
    void Nothing36() override;
    void Nothing37() override;
    void Nothing42() override;
    // The one placeholder slot with a result.
    uintptr_t ReturnsZero43() override;
    void Nothing46() override;
    void Nothing47() override;
    void Nothing48() override;
    void Nothing49() override;

    // A texture the host destroyed itself leaves the registry.
    void ForgetTexture(MyTexture* texture);

private:
    // Shared creation step; it takes the height as a separate argument from the image.
    MyTexture* CreateTextureFrom(Corvane::HostImage* image, uint32_t height);

    // Not released by the shown code.
    Corvane::HostServices* host;
    // Every texture made for the host, until ReleaseTextures; the built-in
    // ones are not in it.
    std::map<MyTexture*, MyTexture*> textures;
};
