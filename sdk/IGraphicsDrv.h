// The graphics-driver interface: the host's whole view of a viewport driver.
// Slot numbers are in the comments; they, the argument lists and the result
// widths are what the host was compiled against.
#pragma once

#include "IPlugin.h"

namespace CorvaneC_SDK_105 {

// Forward declarations suffice because every use below is a pointer.
class IString;
class IVideoMode;
class IGraphicsDrvMesh;
class IGraphicsDrvTexture;
class HostArray;
class HostImage;
class HostMesh;
class HostProgress;

// Inherits the slots before 12 from IPlugin and overrides GetType at 5; its own virtuals then run
// without gaps from 12 to 49, so none may be moved, added or removed.
class IGraphicsDrv : public IPlugin {
public:
    // Defined out of line to answer kGraphicsDriverType, declared below.
    uint32_t GetType() override;                             // 5: answers 5

    virtual void Initialize(IVideoMode* mode, bool desktop, IString* error) = 0;          // 12
    virtual void Shutdown() = 0;                                                          // 13
    virtual void EnumerateVideoModes(bool currentOnly, HostArray* modes) = 0;             // 14
    virtual void* GetWindowHandle() = 0;                                                  // 15
    virtual uint32_t GetWidth() = 0;                                                      // 16
    virtual uint32_t GetHeight() = 0;                                                     // 17
    // The ignored uintptr_t keeps the error string third, as the host passes it.
    virtual IGraphicsDrvTexture* CreateTexture(HostImage* image, uintptr_t ignored,
                                               IString* error) = 0;                       // 18
    virtual IGraphicsDrvTexture* CreateCubemap(HostImage* image, IString* error) = 0;     // 19
    virtual void ReleaseTextures() = 0;                                                   // 20
    virtual IGraphicsDrvMesh* CreateMesh(HostMesh* mesh, bool flag, IString* error) = 0;  // 21
    virtual void ReleaseMeshes() = 0;                                                     // 22
    virtual void BuildHighpolyScene(HostProgress* progress) = 0;                          // 23
    // Argument suffixes count positions from 1: ignoredN and unusedN hold positions 3, 4, 7, 10,
    // 14 to 19 and 21 to 23, and each must keep its type so that the named arguments still arrive
    // where the host puts them.
    virtual void AddMeshDraw(IGraphicsDrvMesh* mesh,                                      // 24
                             IGraphicsDrvTexture* diffuseTexture,
                             uintptr_t ignored3, uintptr_t ignored4,
                             IGraphicsDrvTexture* normalMap, uint32_t normalMapSpace,
                             uintptr_t ignored7,
                             IGraphicsDrvTexture* specularMap,
                             uintptr_t mirrorReflection,
                             uintptr_t ignored10,
                             IGraphicsDrvTexture* environmentCubemap,
                             float environmentStrength,
                             bool showNormals,
                             uintptr_t ignored14, uintptr_t ignored15, uintptr_t ignored16,
                             uintptr_t ignored17, uintptr_t ignored18,
                             bool unused19,
                             bool receiveShadows,
                             uintptr_t ignored21,
                             uint32_t unused22,
                             bool unused23,
                             bool lightingOff,
                             bool showVertexColours) = 0;
    // NothingN and ReturnsZero43 carry their slot numbers in their names, like the reserved slots
    // elsewhere, but stay pure virtual so every driver must define them.
    virtual void Nothing25() = 0;                                                         // 25
    virtual void Nothing26() = 0;                                                         // 26
    // Colours arrive as pointers to four floats, red, green, blue and alpha, in the order
    // Rgba::Load reads them.
    virtual void AddText(int32_t x, int32_t y, IString* text, const float* colour) = 0;   // 27
    // The driver's implementation writes only the out pointers that are not null.
    virtual void MeasureText(IString* text, uint32_t* width, uint32_t* height) = 0;       // 28
    // AddQuad queues under the frame's text and AddQuadOverText over it; right and bottom are x +
    // width and y + height in 32-bit arithmetic, so x 4294967290 with width 10 wraps to 4.
    virtual void AddQuad(uint32_t x, uint32_t y, uint32_t width, uint32_t height,         // 29
                         IGraphicsDrvTexture* texture, const float* colour,
                         float leftU, float topV, float rightU, float bottomV) = 0;
    virtual void AddQuadOverText(uint32_t x, uint32_t y, uint32_t width, uint32_t height, // 30
                                 IGraphicsDrvTexture* texture, const float* colour,
                                 float leftU, float topV, float rightU, float bottomV) = 0;
    virtual void Nothing31() = 0;                                                         // 31
    virtual void Nothing32() = 0;                                                         // 32
    virtual void Nothing33() = 0;                                                         // 33
    // The half sizes come first and the centre last, past two ignored positions.
    virtual void SetGroundPlane(float halfSizeX, float halfSizeZ, uintptr_t ignored3,     // 34
                                uintptr_t ignored4, const float* centre) = 0;
    virtual void SetGroundColor(const float* rgba) = 0;                                   // 35
    virtual void Nothing36() = 0;                                                         // 36
    virtual void Nothing37() = 0;                                                         // 37
    // Each colour is four floats; areaRadius sits tenth, after the ignored ninth argument.
    virtual void AddLight(const float* position, const float* ambient,                    // 38
                          const float* diffuse, const float* specular,
                          float intensity, bool castShadows, float shadowOffset,
                          float photonRange, uintptr_t ignored9, float areaRadius,
                          const float* rim, const float* back, float indirectStrength) = 0;
    // The unused positions 7, 8, 10 and 11 keep toneMappingKey ninth.
    virtual void BeginScene(const float* orientation, const float* eye,                   // 39
                            float nearDistance, float farDistance, float fieldOfView,
                            const float* clearColour, uintptr_t unused7, uintptr_t unused8,
                            float toneMappingKey, uintptr_t unused10, bool unused11) = 0;
    virtual void RenderFrame() = 0;                                                       // 40
    virtual void Present() = 0;                                                           // 41
    virtual void Nothing42() = 0;                                                         // 42
    // Its uintptr_t result width is part of the contract, unlike the void slots around it.
    virtual uintptr_t ReturnsZero43() = 0;                                                // 43
    virtual void TakeScreenshot() = 0;                                                    // 44
    virtual const uint8_t* ReadPixels() = 0;                                              // 45
    virtual void Nothing46() = 0;                                                         // 46
    virtual void Nothing47() = 0;                                                         // 47
    virtual void Nothing48() = 0;                                                         // 48
    virtual void Nothing49() = 0;                                                         // 49

protected:
    // Protected and non-virtual, as the ABI rules require: no destructor takes a vtable slot, and
    // the host cannot delete a driver through this pointer.
    ~IGraphicsDrv() = default;
};

// The plug-in type code of a graphics driver.
inline constexpr uint32_t kGraphicsDriverType = 5;

} // namespace CorvaneC_SDK_105
