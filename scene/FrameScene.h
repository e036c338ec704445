// Everything the host recorded for the frame being built: mesh draws,
// lights, overlays and the ground's visibility. BeginScene empties it; the
// ground colour outlives that.
#pragma once

#include <map>
#include <vector>

#include "base/Colour.h"
#include "scene/MeshDraw.h"
#include "scene/OverlayQuad.h"
#include "scene/SceneLight.h"
#include "scene/TextItem.h"
#include "scene/TextureImage.h"
#include "sdk/IGraphicsDrvTexture.h"

namespace rt {

// The quads queued with one texture, in call order, and the serial of the
// texels they were queued with: the texture may be released, and another
// made at its address, before the frame is drawn.
struct QueuedQuads {
    uint64_t textureSerial = 0;
    std::vector<OverlayQuad> quads;
};

// Quads by texture handle (null for plain ones), in handle address order.
using QuadMap = std::map<CorvaneC_SDK_105::IGraphicsDrvTexture*, QueuedQuads>;

struct FrameScene {
    MeshDraws meshDraws;
    std::vector<SceneLight> lights;
    QuadMap quadsUnderText;
    QuadMap quadsOverText;
    std::vector<TextItem> textItems;
    bool groundVisible = false;
    Colour groundColour;

    // Drops the recording of the last frame.
    void Clear();
};

} // namespace rt
