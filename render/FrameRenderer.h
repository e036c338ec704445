// The one entry to a frame's drawing beneath the driver: the background, the
// indirect light's upkeep, the ray-traced picture and the overlays, from
// plain data the driver gathers.
#pragma once

#include <cstdint>
#include <vector>

#include "accel/TriangleSoup.h"
#include "base/FloatImage.h"
#include "gi/IndirectLight.h"
#include "platform/Platform.h"
#include "render/OverlayQuads.h"
#include "scene/CameraState.h"
#include "scene/FrameScene.h"
#include "scene/GroundPlane.h"
#include "scene/TextureImage.h"
#include "scene/TextureRegistry.h"
#include "surface/DrawnMesh.h"

namespace rt {

// What a frame is drawn from; nothing of it changes while it is drawn.
struct FrameInput {
    const TriangleSoup& soup;
    // Counts the builds of the highpoly scene.
    uint64_t sceneVersion;
    const FrameScene& scene;
    const CameraState& camera;
    const GroundPlane& ground;
    // Null: the ground is not drawn.
    const TextureImage* groundTexture;
    // Drawn with the quads under the text; null: none.
    const FrameQuad* badge;
    // The live textures the frame's handles are resolved against.
    const TextureRegistry& textures;
};

// Where a frame is drawn: the frame buffer's surface and its pixels, width x
// height, four bytes blue, green, red, alpha, rows bottom-up.
struct FrameCanvas {
    platform::Surface& surface;
    uint8_t* pixels;
    uint32_t width, height;
};

class FrameRenderer {
public:
    // Follows the client size; the indirect-light samples are kept at it.
    void Resize(uint32_t width, uint32_t height);

    // Fills the canvas with the camera's clear colour; with mesh draws and
    // a light, brings the indirect light up to date and traces the centred
    // picture; then draws the quads under the text, the text and the quads
    // over the text.
    void Draw(const FrameInput& frame, IndirectLight& indirect, const FrameCanvas& canvas);

private:
    void TracePicture(const FrameInput& frame, const PhotonMap* photons,
                      const FrameCanvas& canvas);

    FloatImage indirectImage;
    // The frame's draws by soup mesh, rebuilt by every frame in the same
    // storage.
    std::vector<DrawnMesh> drawnMeshes;
};

} // namespace rt
