// What a host hands the driver to record a frame: the camera, each mesh's
// material, the light and the ground, as plain values.
#pragma once

#include <array>

#include "base/Vec3.h"

namespace host {

using rt::Vec3;

// Resources the driver made; the host only hands them back to it.
using MeshHandle = void*;
using TextureHandle = void*;

using Rgba = std::array<float, 4>;

struct Camera {
    std::array<float, 9> orientation{};  // rows right, up, back: it looks along -back
    Vec3 eye;
    float nearDistance = 0, farDistance = 0;
    float fieldOfView = 0;  // vertical, in radians
};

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

// The ground plane: level at the centre's height, reaching the half sizes
// out along x and z.
struct GroundPlacement {
    Vec3 centre;
    float halfSizeX = 0, halfSizeZ = 0;
};

} // namespace host
