// Photon map: balancing a full pass of photons, and irradiance estimates.
// The photons come from the pass's own 60000 emission directions, shot from
// a light inside a closed room and mirrored three times off its walls, as a
// photon pass stores them (four per direction, 240000 in all).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "gi/EmissionDirections.h"
#include "gi/PhotonMap.h"

using namespace rt;

namespace {

const Vec3 roomMin{-5, 0, -4}, roomMax{5, 6, 4};
const Vec3 lightPosition{1, 4.5f, -0.5f};
constexpr int32_t capacity = 240001;
// The driver gathers within 0.03 of the scene radius, 50 photons.
const float gatherRadius = 0.03f * 0.5f * Length(roomMax - roomMin);
constexpr int32_t gatherCount = 50;

struct WallHit {
    Vec3 point, normal;
};

// Where a ray from inside the room leaves it, with the wall's inward normal.
WallHit ExitRoom(Vec3 origin, Vec3 direction) {
    float nearest = 1e30f;
    WallHit hit;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) continue;
        const bool up = direction[axis] > 0;
        const float t = ((up ? roomMax : roomMin)[axis] - origin[axis]) / direction[axis];
        if (t < nearest) {
            nearest = t;
            hit.normal = {};
            hit.normal[axis] = up ? -1.0f : 1.0f;
        }
    }
    hit.point = origin + direction * nearest;
    return hit;
}

struct PhotonRecord {
    Vec3 power, position, direction;
};

std::vector<PhotonRecord> RoomPhotons() {
    std::vector<Vec3> directions;
    MakeEmissionDirections((capacity - 1) / 4, directions);
    std::vector<PhotonRecord> photons;
    for (Vec3 direction : directions) {
        Vec3 origin = lightPosition, power{1, 1, 1};
        for (int depth = 0; depth < 4; ++depth) {
            const WallHit hit = ExitRoom(origin, direction);
            power = power * 0.7f;
            photons.push_back({power, hit.point, direction});
            direction = Normalize(direction - hit.normal * (2 * Dot(direction, hit.normal)));
            origin = hit.point + hit.normal * 1e-3f;
        }
    }
    return photons;
}

void Fill(PhotonMap& map, const std::vector<PhotonRecord>& photons) {
    map.ResetPhotons();
    for (const PhotonRecord& p : photons) map.Store(p.power, p.position, p.direction);
}

void BM_PhotonMapBalance(benchmark::State& state) {
    const std::vector<PhotonRecord> photons = RoomPhotons();
    PhotonMap map(capacity);
    for (auto _ : state) {
        state.PauseTiming();
        Fill(map, photons);
        state.ResumeTiming();
        map.Balance();
    }
    state.counters["photons"] = double(map.StoredCount());
}
BENCHMARK(BM_PhotonMapBalance)->Unit(benchmark::kMillisecond);

// Shading points of one frame: a camera in the room looking at the far
// wall, one estimate per 2 x 2 pixel quad of the 512 x 320 picture, in
// picture order, so that neighbouring queries meet neighbouring photons.
std::vector<WallHit> FramePoints() {
    const Vec3 eye{0, 3, 3.9f};
    const int columns = 256, rows = 160;
    const float halfWidth = 0.577f, halfHeight = halfWidth * rows / columns;  // 60 degrees across
    std::vector<WallHit> points;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const Vec3 direction{halfWidth * (2 * (x + 0.5f) / columns - 1),
                                 halfHeight * (1 - 2 * (y + 0.5f) / rows), -1};
            points.push_back(ExitRoom(eye, Normalize(direction)));
        }
    }
    return points;
}

// Shading points scattered over all walls at random: no two queries share
// cached photons, the worst case for the search.
std::vector<WallHit> ScatteredPoints() {
    std::mt19937 random(1);
    std::normal_distribution<float> gauss;
    std::vector<WallHit> points;
    for (int k = 0; k < 40960; ++k) {
        points.push_back(ExitRoom((roomMin + roomMax) * 0.5f,
                                  Normalize({gauss(random), gauss(random), gauss(random)})));
    }
    return points;
}

void BM_PhotonMapEstimateIrradiance(benchmark::State& state, std::vector<WallHit> (*makePoints)()) {
    PhotonMap map(capacity);
    Fill(map, RoomPhotons());
    map.Balance();
    const std::vector<WallHit> points = makePoints();

    size_t next = 0;
    int64_t answered = 0;
    for (auto _ : state) {
        const WallHit& at = points[next];
        next = (next + 1) % points.size();
        Vec3 irradiance;
        answered += map.EstimateIrradiance(irradiance, at.point, at.normal, gatherRadius, gatherCount);
        benchmark::DoNotOptimize(irradiance);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["answered"] = double(answered) / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_PhotonMapEstimateIrradiance, frame, FramePoints);
BENCHMARK_CAPTURE(BM_PhotonMapEstimateIrradiance, scattered, ScatteredPoints);

} // namespace
