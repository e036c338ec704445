// The read-only state the workers of one frame shade with, gathered once per
// frame so that per-ray code reaches nothing through the driver.
#pragma once

#include <cstdint>
#include <span>

#include "accel/TriangleSoup.h"
#include "base/Colour.h"
#include "base/Vec3.h"
#include "gi/PhotonMap.h"
#include "scene/GroundPlane.h"
#include "scene/SceneLight.h"
#include "scene/TextureImage.h"
#include "surface/DrawnMesh.h"

namespace rt {

struct ShadingContext {
    // By the soup's mesh index.
    std::span<const DrawnMesh> meshes;
    // The frame's first light; the only one that shines.
    const SceneLight* light = nullptr;
    Vec3 eye;
    const TriangleSoup* soup = nullptr;
    // Null while the ground is not shown in this frame.
    const GroundPlane* ground = nullptr;
    const TextureImage* groundTexture = nullptr;
    Colour groundColour;
    // Null: no photons.
    const PhotonMap* photons = nullptr;
    // The light's indirect strength exceeds 0.017 and the map holds photons.
    bool indirectOn = false;
    // Search radius and photon count of one irradiance estimate.
    float gatherRadius = 0;
    int32_t gatherCount = 0;
};

} // namespace rt
