// The graphics driver the plug-in registers: owns the window, the frame
// buffer, the host's resources and the rendering state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "accel/TriangleSoup.h"
#include "base/InsertionOrderSet.h"
#include "driver/FrameBuffer.h"
#include "gi/IndirectLight.h"
#include "platform/Platform.h"
#include "render/FrameRenderer.h"
#include "render/OverlayQuads.h"
#include "scene/CameraState.h"
#include "scene/FrameScene.h"
#include "scene/GroundPlane.h"
#include "sdk/IGraphicsDrv.h"

namespace CorvaneC_SDK_105 {
class HostServices;
}

namespace Corvane = CorvaneC_SDK_105;

namespace rt {

class RaytracingDrv final : public Corvane::IGraphicsDrv {
public:
    class MyMesh;
    class MyTexture;
    class VideoMode;

    // Reaches the system only through `platform`, which must not be null.
    // Opens nothing: no window or display setting until Initialize.
    RaytracingDrv(Corvane::HostServices* host, std::unique_ptr<platform::Platform> platform);
    RaytracingDrv(const RaytracingDrv&) = delete;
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
    void Shutdown() override;
    void EnumerateVideoModes(bool currentOnly, Corvane::HostArray* modes) override;
    void* GetWindowHandle() override;
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;

    // Resources (slots 18-23).
    Corvane::IGraphicsDrvTexture* CreateTexture(Corvane::HostImage* image, uintptr_t ignored,
                                                Corvane::IString* error) override;
    Corvane::IGraphicsDrvTexture* CreateCubemap(Corvane::HostImage* image,
                                                Corvane::IString* error) override;
    void ReleaseTextures() override;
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
    void AddText(int32_t x, int32_t y, Corvane::IString* text, const float* colour) override;
    void MeasureText(Corvane::IString* text, uint32_t* width, uint32_t* height) override;
    void AddQuad(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                 Corvane::IGraphicsDrvTexture* texture, const float* colour, float leftU,
                 float topV, float rightU, float bottomV) override;
    void AddQuadOverText(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                         Corvane::IGraphicsDrvTexture* texture, const float* colour, float leftU,
                         float topV, float rightU, float bottomV) override;
    void SetGroundPlane(float halfSizeX, float halfSizeZ, uintptr_t ignored3, uintptr_t ignored4,
                        const float* centre) override;
    void SetGroundColor(const float* rgba) override;
    void AddLight(const float* position, const float* ambient, const float* diffuse,
                  const float* specular, float intensity, bool castShadows, float shadowOffset,
                  float photonRange, uintptr_t ignored9, float areaRadius, const float* rim,
                  const float* back, float indirectStrength) override;
    void BeginScene(const float* orientation, const float* eye, float nearDistance,
                    float farDistance, float fieldOfView, const float* clearColour,
                    uintptr_t unused7, uintptr_t unused8, float toneMappingKey,
                    uintptr_t unused10, bool unused11) override;

    // Frame (slots 40-45).
    void RenderFrame() override;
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
    uintptr_t ReturnsZero43() override;
    void Nothing46() override;
    void Nothing47() override;
    void Nothing48() override;
    void Nothing49() override;

    // A texture or mesh the host destroyed itself leaves the registry or
    // the mesh list; a texture also leaves the frame's overlays.
    void ForgetTexture(MyTexture* texture);
    void ForgetMesh(MyMesh* mesh);

    // The geometry the rays are traced against.
    const TriangleSoup& HighpolyScene() const { return soup; }
    // What the host recorded for the frame, and the ground it laid out.
    const FrameScene& RecordedFrame() const { return frameScene; }
    const GroundPlane& Ground() const { return groundPlane; }

private:
    MyTexture* CreateTextureFrom(Corvane::HostImage* image, uint32_t height);
    // The texels of a live texture of any driver of this process at that
    // address, or null for a null, foreign or released one.
    static const TextureImage* LiveTexture(Corvane::IGraphicsDrvTexture* texture);
    void ResizeFrameBuffer(uint32_t width, uint32_t height);
    void ReleaseFrameBuffer();
    void OpenDriverWindow(Corvane::IVideoMode* mode, bool desktop);
    void DestroyBuiltinTextures();
    void SizeReadbackBuffer();
    void QueueQuad(QuadMap& quads, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                   Corvane::IGraphicsDrvTexture* texture, const float* colour, float leftU,
                   float topV, float rightU, float bottomV);

    // The corner badge, drawn with the quads under the text in every frame
    // but never queued, so that frames without BeginScene do not pile it up.
    // None before Initialize.
    std::optional<FrameQuad> BadgeQuad() const;

    Corvane::HostServices* host;
    // Declared before what it makes, so that it outlives them.
    std::unique_ptr<platform::Platform> platform;
    // With its drawing context.
    std::unique_ptr<platform::Window> window;
    uint32_t clientWidth = 0;
    uint32_t clientHeight = 0;
    // The client size rounded down to multiples of 16; three bytes per pixel
    // (blue, green, red), rows of readbackWidth x 3 bytes, row 0 first.
    uint32_t readbackWidth = 0;
    uint32_t readbackHeight = 0;
    std::vector<uint8_t> readback;
    // Declared before the frame buffer, which draws with it.
    std::unique_ptr<platform::Font> font;
    uint32_t fontHeight = 0;
    FrameBuffer frameBuffer;
    FrameScene frameScene;
    // Every texture made for the host, until ReleaseTextures; the built-in
    // ones are not in it.
    std::set<MyTexture*> textures;
    TriangleSoup soup;
    // Every mesh made for the host, in creation order, until ReleaseMeshes.
    InsertionOrderSet<MyMesh*> meshes;
    // Counts every rebuild or release of the highpoly scene, so that what
    // depends on the geometry can tell it changed.
    uint64_t highpolySceneVersion = 0;
    // Built-in: the ground's tiled floor and the corner badge.
    MyTexture* groundTexture = nullptr;
    MyTexture* badgeTexture = nullptr;
    // No ground is met until SetGroundPlane lays one out.
    GroundPlane groundPlane;
    CameraState camera;
    // Its photon map from Initialize to Shutdown.
    IndirectLight indirectLight;
    FrameRenderer renderer;
};

} // namespace rt
