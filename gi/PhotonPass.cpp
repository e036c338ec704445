#include "gi/PhotonPass.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/VectorMath.h"
#include "surface/HitAttributes.h"
#include "surface/HitSurface.h"
#include "surface/TextureSampling.h"

namespace rt {

namespace {

// A photon this dim carries nothing worth following. A zero power does not
// stop it: the path still ends at its depth.
constexpr float kStopPower = 0.001f;
constexpr float kStopTolerance = 0.00001f;
constexpr uint32_t kBounces = kPhotonsPerPath - 1;
// Paths traced between two rounds of storing: enough to keep every thread
// busy, few enough that their photons (160 bytes a path) stay small.
constexpr int64_t kPathsPerBlock = 4096;

bool IsStopColour(const Colour& power) {
    return std::fabs(power.r - kStopPower) <= kStopTolerance &&
           std::fabs(power.g - kStopPower) <= kStopTolerance &&
           std::fabs(power.b - kStopPower) <= kStopTolerance;
}

// The power left after meeting a surface: tinted by the drawn mesh's diffuse
// texture at the hit; its material colour plays no part.
Colour PowerAfterSurface(const DrawnMesh& drawn, const HitSurface& surface, Colour power) {
    if (drawn.diffuseTexture == nullptr) return power;
    return SampleTexture(*drawn.diffuseTexture, surface.uv.u, surface.uv.v, false) * power;
}

} // namespace

void TracePhoton(PhotonPath& path, const PhotonScene& scene, Vec3 origin, Vec3 direction,
                 Colour power) {
    path.count = 0;
    for (uint32_t depth = 0;; ++depth) {
        if (IsStopColour(power)) return;
        RayHit hit;
        scene.soup.TraceNearest(origin, direction, scene.light.photonRange, false, hit);
        if (hit.mesh == nullptr) return;
        if (hit.meshIndex >= scene.meshes.size()) return;
        const DrawnMesh& drawn = scene.meshes[hit.meshIndex];
        if (drawn.draw == nullptr) return;

        const HitAttributes attributes(*hit.mesh, hit);
        const HitSurface surface = ReadHitSurface(drawn, attributes);
        const Vec3 point = attributes.Position();
        const Vec3 normal = Normalize(surface.vertexNormal);
        power = PowerAfterSurface(drawn, surface, power);
        path.photons[path.count++] = {point, 0, direction, {power.r, power.g, power.b}};

        if (depth == kBounces) return;
        // Mirrored about the face's own normal, but started off the side the
        // photon came from: off the front of a back face it would meet the
        // same face again and pass through the wall.
        const float side = Dot(direction, normal) > 0 ? -1.0f : 1.0f;
        direction = Reflect(direction, normal);
        origin = point + normal * (side * scene.light.shadowOffset);
    }
}

bool TracePhotons(PhotonMap& map, std::span<const Vec3> directions, const PhotonScene& scene) {
    map.ResetPhotons();
    // A light nowhere casts no photons.
    if (!IsFinite(scene.light.position)) return false;
    const Vec3 origin = scene.light.position;
    const Colour power = scene.light.diffuse;
    const int64_t count = int64_t(directions.size());
    // Traced a block at a time, each block's photons stored after its join.
    std::vector<PhotonPath> block(size_t(std::min(count, kPathsPerBlock)));
    for (int64_t start = 0; start < count; start += kPathsPerBlock) {
        const int64_t paths = std::min(kPathsPerBlock, count - start);
        // Paths differ widely in cost (a photon that leaves the scene at
        // once against one that bounces three times), hence one direction
        // per grab.
#pragma omp parallel for schedule(dynamic, 1)
        for (int64_t k = 0; k < paths; ++k)
            TracePhoton(block[size_t(k)], scene, origin, directions[size_t(start + k)], power);
        for (int64_t k = 0; k < paths; ++k) {
            const PhotonPath& path = block[size_t(k)];
            for (int32_t j = 0; j < path.count; ++j)
                map.Store(path.photons[j].power, path.photons[j].position, path.photons[j].direction);
        }
    }
    map.Balance();
    return map.StoredCount() > 0;
}

} // namespace rt
