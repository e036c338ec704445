/*
 * Turns each typed method into a CallSlot on the stored driver pointer, with that slot's full
 * positional argument list. Positions the host leaves empty are padded with kUnused or false.
 * Creating calls pass a HostString for the driver's error text and throw std::runtime_error on a
 * null result or a filled error. Initialize checks only the error string. Returned handles are
 * opaque to the host and only go back into later calls such as AddMeshDraw.
 */
#include "DriverCalls.h"

#include <stdexcept>

#include "DriverSlots.h"
#include "SlotCall.h"
#include "sdk/HostString.h"
#include "sdk/IVideoMode.h"

namespace host {

namespace {

using namespace slots;

namespace Sdk = CorvaneC_SDK_105;
using Sdk::HostString;

// Fills argument positions this host leaves empty, so the later arguments still land in their own
// parameters.
constexpr uintptr_t kUnused = 0;
// The read-back keeps whole 16-pixel blocks of the client area.
constexpr uint32_t kWholeBlocks = ~uint32_t{15};

// The driver's own words when it fills the error string, else `fallback`.
void ThrowIfFailed(const void* result, HostString& error, const std::string& fallback) {
    // Success needs both a non-null result and an empty error string. A driver that returns a
    // handle yet writes an error still throws.
    if (result != nullptr && error.IsEmpty()) return;
    // For texture 'wood' with driver text E, the message is "the driver refused texture 'wood':
    // E"; with no driver text it is the fallback alone.
    throw std::runtime_error(error.IsEmpty() ? fallback : fallback + ": " + error.GetUTF8());
}

} // namespace

void DriverCalls::Initialize() {
    HostString error;
    CallSlot<void>(driver, kInitialize, static_cast<Sdk::IVideoMode*>(nullptr), false,
                   static_cast<Sdk::IString*>(&error));
    // The initialize slot returns nothing, so a non-empty error string is its only failure signal.
    if (!error.IsEmpty())
        throw std::runtime_error(std::string("the driver could not open its window: ") +
                                 error.GetUTF8());
}

void DriverCalls::Shutdown() { CallSlot<void>(driver, kShutdown); }

void* DriverCalls::WindowHandle() { return CallSlot<void*>(driver, kGetWindowHandle); }

uint32_t DriverCalls::ClientWidth() { return CallSlot<uint32_t>(driver, kGetWidth); }

uint32_t DriverCalls::ClientHeight() { return CallSlot<uint32_t>(driver, kGetHeight); }

TextureHandle DriverCalls::CreateTexture(Image& image, const std::string& name) {
    HostString error;
    // The texture slot has one more argument before the error string than the cubemap slot, so the
    // two argument lists cannot be swapped.
    void* texture = CallSlot<void*>(driver, kCreateTexture, static_cast<Sdk::HostImage*>(&image),
                                    kUnused, static_cast<Sdk::IString*>(&error));
    ThrowIfFailed(texture, error, "the driver refused texture '" + name + "'");
    return texture;
}

TextureHandle DriverCalls::CreateCubemap(Image& image, const std::string& name) {
    HostString error;
    void* texture = CallSlot<void*>(driver, kCreateCubemap, static_cast<Sdk::HostImage*>(&image),
                                    static_cast<Sdk::IString*>(&error));
    ThrowIfFailed(texture, error, "the driver refused cubemap '" + name + "'");
    return texture;
}

MeshHandle DriverCalls::CreateMesh(Mesh& mesh, const std::string& name) {
    HostString error;
    // The flag is kept with the mesh and read by no one; a highpoly mesh.
    void* result = CallSlot<void*>(driver, kCreateMesh, static_cast<Sdk::HostMesh*>(&mesh), true,
                                   static_cast<Sdk::IString*>(&error));
    ThrowIfFailed(result, error, "the driver refused mesh '" + name + "'");
    return result;
}

void DriverCalls::ReleaseTextures() { CallSlot<void>(driver, kReleaseTextures); }

void DriverCalls::ReleaseMeshes() { CallSlot<void>(driver, kReleaseMeshes); }

void DriverCalls::BuildHighpolyScene(Progress* progress) {
    CallSlot<void>(driver, kBuildHighpolyScene, static_cast<Sdk::HostProgress*>(progress));
}

void DriverCalls::BeginScene(const Camera& camera, const std::array<float, 3>& clearColour,
                             float toneMappingKey) {
    // The slot takes the eye as a pointer to three consecutive floats, so the Vec3 is unpacked
    // into a local array that lives for the call.
    const float eye[3] = {camera.eye.x, camera.eye.y, camera.eye.z};
    CallSlot<void>(driver, kBeginScene, camera.orientation.data(), eye, camera.nearDistance,
                   camera.farDistance, camera.fieldOfView, clearColour.data(), kUnused, kUnused,
                   toneMappingKey, kUnused, false);
}

void DriverCalls::AddMeshDraw(MeshHandle mesh, const MeshMaterial& m) {
    // The slot takes the normal map's space as a number: 1 for tangent space, 0 for object space.
    constexpr uint32_t kTangentSpace = 1, kObjectSpace = 0;
    // Arguments are positional: dropping or adding one kUnused shifts every later value into the
    // wrong parameter. The mirror flag travels as a pointer-sized integer.
    CallSlot<void>(driver, kAddMeshDraw, mesh, m.diffuse, kUnused, kUnused, m.normalMap,
                   m.tangentSpaceNormals ? kTangentSpace : kObjectSpace, kUnused, m.specularMap,
                   uintptr_t{m.mirror}, kUnused, m.environment, m.environmentStrength,
                   m.showNormals, kUnused, kUnused, kUnused, kUnused, kUnused, false,
                   m.receiveShadows, kUnused, uint32_t{0}, false, m.lightingOff,
                   m.showVertexColours);
}

void DriverCalls::AddLight(const Light& l) {
    // The position is unpacked into a local float array passed by pointer; the colours pass their
    // own array data.
    const float position[3] = {l.position.x, l.position.y, l.position.z};
    CallSlot<void>(driver, kAddLight, static_cast<const float*>(position), l.ambient.data(),
                   l.diffuse.data(), l.specular.data(), l.intensity, l.castShadows, l.shadowOffset,
                   l.photonRange, kUnused, l.areaRadius, l.rim.data(), l.back.data(),
                   l.indirectStrength);
}

void DriverCalls::SetGroundPlane(const GroundPlacement& ground) {
    const float centre[3] = {ground.centre.x, ground.centre.y, ground.centre.z};
    CallSlot<void>(driver, kSetGroundPlane, ground.halfSizeX, ground.halfSizeZ, kUnused, kUnused,
                   static_cast<const float*>(centre));
}

void DriverCalls::SetGroundColor(const Rgba& colour) {
    CallSlot<void>(driver, kSetGroundColor, colour.data());
}

void DriverCalls::AddText(int32_t x, int32_t y, const std::string& utf8, const Rgba& colour) {
    HostString text;
    // The text is copied into a HostString that exists only for this call.
    text.SetUTF8(utf8.c_str());
    CallSlot<void>(driver, kAddText, x, y, static_cast<Sdk::IString*>(&text), colour.data());
}

void DriverCalls::RenderFrame() { CallSlot<void>(driver, kRenderFrame); }

void DriverCalls::Present() { CallSlot<void>(driver, kPresent); }

void DriverCalls::TakeScreenshot() { CallSlot<void>(driver, kTakeScreenshot); }

Readback DriverCalls::ReadPixels() {
    Readback readback;
    // Masking with ~15 rounds each size down to a multiple of 16; for example a client 1023 pixels
    // wide reads back 1008.
    readback.width = ClientWidth() & kWholeBlocks;
    readback.height = ClientHeight() & kWholeBlocks;
    // Only the driver's pointer is returned; no pixels are copied here.
    readback.bgr = CallSlot<const uint8_t*>(driver, kReadPixels);
    return readback;
}

} // namespace host
