// How one host mesh is drawn in this frame: its textures and material
// switches. Textures are the handles the host named, resolved against the
// driver's registry when a frame is drawn; null means none.
#pragma once

#include "base/AddressMap.h"
#include "base/Colour.h"
#include "sdk/IGraphicsDrvTexture.h"

namespace rt {

struct MeshDraw {
    CorvaneC_SDK_105::IGraphicsDrvTexture* diffuseTexture = nullptr;
    CorvaneC_SDK_105::IGraphicsDrvTexture* normalMap = nullptr;
    CorvaneC_SDK_105::IGraphicsDrvTexture* specularMap = nullptr;
    bool receiveShadows = false;
    bool tangentSpaceNormals = false;
    bool showNormals = false;
    bool mirrorReflection = false;
    Colour diffuseColour{1, 1, 1, 1};
    CorvaneC_SDK_105::IGraphicsDrvTexture* environmentCubemap = nullptr;
    float environmentStrength = 0;
    bool lightingOff = false;
    bool showVertexColours = false;
};

// A frame's draws by the host mesh's address, which its MeshView carries as
// its object; kept from frame to frame, so that recording a frame like the
// last allocates nothing.
using MeshDraws = AddressMap<const void*, MeshDraw>;

} // namespace rt
