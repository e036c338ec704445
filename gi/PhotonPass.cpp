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
// Paths traced between two rounds of storing: enough to keep every thread
// busy, few enough that the photons of two blocks (160 bytes a path) stay
// small.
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

// A photon in flight: where its next ray starts, where it heads and what it
// carries.
struct Flight {
    Vec3 origin;
    Vec3 direction;
    Colour power;
};

// Leaves the photon that `hit` makes in `path` and turns `flight` into its
// bounce. False when the path ends here.
bool Land(PhotonPath& path, const PhotonScene& scene, const RayHit& hit, Flight& flight) {
    if (hit.mesh == nullptr) return false;
    if (hit.meshIndex >= scene.meshes.size()) return false;
    const DrawnMesh& drawn = scene.meshes[hit.meshIndex];
    if (drawn.draw == nullptr) return false;

    const HitAttributes attributes(*hit.mesh, hit);
    const HitSurface surface = ReadHitSurface(drawn, attributes);
    const Vec3 point = attributes.Position();
    const Vec3 normal = Normalize(surface.vertexNormal);
    flight.power = PowerAfterSurface(drawn, surface, flight.power);
    path.photons[path.count++] = {point, 0, flight.direction,
                                  {flight.power.r, flight.power.g, flight.power.b}};

    if (path.count == kPhotonsPerPath) return false;
    // Mirrored about the face's own normal, but started off the side the
    // photon came from: off the front of a back face it would meet the
    // same face again and pass through the wall.
    const float side = Dot(flight.direction, normal) > 0 ? -1.0f : 1.0f;
    flight.direction = Reflect(flight.direction, normal);
    flight.origin = point + normal * (side * scene.light.shadowOffset);
    return true;
}

// Follows four photons side by side, a bounce at a time. While all four fly
// on, their rays walk the tree as one packet: photons leaving the light
// along neighbouring directions, and their first bounces, cross much the
// same nodes. The packet finds each ray's own nearest hit, so the photons
// are those that TracePhoton leaves (up to which of two triangles at exactly
// the same distance is answered, which no walk promises).
void TracePhotonGroup(std::span<PhotonPath, 4> paths, const PhotonScene& scene, Vec3 origin,
                      std::span<const Vec3, 4> directions, Colour power) {
    Flight flights[4];
    for (int lane = 0; lane < 4; ++lane) {
        paths[lane].count = 0;
        flights[lane] = {origin, directions[lane], power};
    }
    const float range = scene.light.photonRange;
    for (int flying = 0xF; flying != 0;) {
        for (int lane = 0; lane < 4; ++lane)
            if (IsStopColour(flights[lane].power)) flying &= ~(1 << lane);
        RayPacket packet;
        // A packet with one ray that cannot be walked answers nothing for
        // all four: then each ray is asked on its own.
        const bool packed = flying == 0xF && std::all_of(flights, flights + 4, [](const Flight& f) {
                                return TriangleSoup::CanWalk(f.origin, f.direction);
                            });
        if (packed) {
            for (int lane = 0; lane < 4; ++lane) {
                packet.origin[lane] = flights[lane].origin;
                packet.direction[lane] = flights[lane].direction;
                packet.maxDistance[lane] = range;
                packet.exclude[lane] = kNoTriangle;
            }
            scene.soup.TraceNearestPacket(packet, false);
        }
        for (int lane = 0; lane < 4; ++lane) {
            if ((flying & (1 << lane)) == 0) continue;
            RayHit& hit = packet.hit[lane];
            if (!packed)
                scene.soup.TraceNearest(flights[lane].origin, flights[lane].direction, range, false,
                                        hit);
            if (!Land(paths[lane], scene, hit, flights[lane])) flying &= ~(1 << lane);
        }
    }
}

} // namespace

void TracePhoton(PhotonPath& path, const PhotonScene& scene, Vec3 origin, Vec3 direction,
                 Colour power) {
    path.count = 0;
    Flight flight{origin, direction, power};
    for (;;) {
        if (IsStopColour(flight.power)) return;
        RayHit hit;
        scene.soup.TraceNearest(flight.origin, flight.direction, scene.light.photonRange, false,
                                hit);
        if (!Land(path, scene, hit, flight)) return;
    }
}

bool TracePhotons(PhotonMap& map, std::span<const Vec3> directions, const PhotonScene& scene) {
    map.ResetPhotons();
    // A light nowhere casts no photons.
    if (!IsFinite(scene.light.position)) return false;
    const Vec3 origin = scene.light.position;
    const Colour power = scene.light.diffuse;
    const int64_t count = int64_t(directions.size());
    const int64_t blockPaths = std::min(count, kPathsPerBlock);
    const int64_t blockCount = (count + kPathsPerBlock - 1) / kPathsPerBlock;
    // Traced a block at a time, into two blocks by turns: while the threads
    // trace one block, one of them stores the block before it, in the order
    // of the directions.
    std::vector<PhotonPath> blocks(size_t(2 * blockPaths));
    const auto pathsOf = [&](int64_t b) {
        const int64_t start = b * kPathsPerBlock;
        return std::span(blocks).subspan(size_t(b % 2 * blockPaths),
                                         size_t(std::min(kPathsPerBlock, count - start)));
    };
#pragma omp parallel
    for (int64_t b = 0; b <= blockCount; ++b) {
#pragma omp single nowait
        if (b > 0)
            for (const PhotonPath& path : pathsOf(b - 1))
                for (int32_t j = 0; j < path.count; ++j)
                    map.Store(path.photons[j].power, path.photons[j].position,
                              path.photons[j].direction);
        if (b < blockCount) {
            const std::span<PhotonPath> paths = pathsOf(b);
            const std::span<const Vec3> heading =
                directions.subspan(size_t(b * kPathsPerBlock), paths.size());
            const int64_t groups = (int64_t(paths.size()) + 3) / 4;
            // Paths differ widely in cost (a photon that leaves the scene at
            // once against one that bounces three times), hence one group of
            // four per grab.
#pragma omp for schedule(dynamic, 1)
            for (int64_t g = 0; g < groups; ++g) {
                const size_t first = size_t(4 * g);
                if (first + 4 <= paths.size())
                    TracePhotonGroup(paths.subspan(first).first<4>(), scene, origin,
                                     heading.subspan(first).first<4>(), power);
                else
                    for (size_t k = first; k < paths.size(); ++k)
                        TracePhoton(paths[k], scene, origin, heading[k], power);
            }
        }
    }
    map.Balance();
    return map.StoredCount() > 0;
}

} // namespace rt
