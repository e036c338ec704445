// Ray acceleration speed on the scanned bunny and armadillo and on a
// generated sphere of a million triangles (and of 32 million with
// RT_BENCH_32M=1 in the environment): soup and tree build (triangles
// per second) and the three queries (million rays per second) over the
// driver's 512 x 320 picture, on two threads as on the CI machine. Each
// driver benchmark has an Embree twin on the same meshes and rays, run in
// the same process, so that their ratio holds on a noisy machine.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchmarkModels.h"
#include "EmbreeScene.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/TestScene.h"

using namespace rt;

namespace {

constexpr int kThreads = 2;
constexpr int kWidth = 512, kHeight = 320;

struct Model {
    std::string name;
    // Embree takes plain vertex indices; the host meshes keep corner values.
    std::vector<host::MeshArrays> meshes;
    std::unique_ptr<TestScene> scene;
    std::unique_ptr<EmbreeScene> embree;
    Vec3 centre;
    float radius = 0;

    std::vector<const host::MeshArrays*> Arrays() const {
        std::vector<const host::MeshArrays*> arrays;
        for (const host::MeshArrays& mesh : meshes) arrays.push_back(&mesh);
        return arrays;
    }
};

// Primary rays through every pixel, for a camera that frames the model.
struct Camera {
    Vec3 eye, forward, right, up;

    explicit Camera(const Model& model) {
        eye = model.centre + Vec3(0.4f, 0.35f, 1.6f) * model.radius;
        forward = model.centre - eye;
        right = Cross(forward, Vec3(0, 1, 0)) * (1 / Length(Cross(forward, Vec3(0, 1, 0))));
        up = Cross(right, forward) * (1 / Length(forward));
        const float halfHeight = std::tan(0.35f) * Length(forward);  // about 40 degrees
        right = right * (halfHeight * 2 / kHeight);
        up = up * (halfHeight * 2 / kHeight);
    }

    Vec3 Direction(int x, int y) const {
        return forward + right * (float(x) - kWidth * 0.5f) + up * (kHeight * 0.5f - float(y));
    }
};

Model Load(std::string name, host::MeshArrays mesh) {
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < mesh.positions.size(); i += 3) {
        lo = Min(lo, Vec3::Load(&mesh.positions[i]));
        hi = Max(hi, Vec3::Load(&mesh.positions[i]));
    }
    Model model{std::move(name), {}, nullptr, nullptr, (lo + hi) * 0.5f, Length(hi - lo) * 0.5f};
    model.meshes.push_back(std::move(mesh));
    model.scene = std::make_unique<TestScene>(model.meshes);
    model.embree = std::make_unique<EmbreeScene>(model.Arrays());
    return model;
}

void SetRate(benchmark::State& state, const char* name, double perIteration) {
    state.counters[name] = benchmark::Counter(perIteration * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

void SoupBuild(benchmark::State& state, const Model* model) {
    const std::vector<MeshView> views = model->scene->Views();
    TriangleSoup soup;
    for (auto _ : state) soup.BuildSoup(views, {}, [](const wchar_t*) {});
    SetRate(state, "Mtris/s", double(soup.TriangleCount()));
}

void TreeBuild(benchmark::State& state, const Model* model) {
    const std::vector<MeshView> views = model->scene->Views();
    TriangleSoup soup;
    for (auto _ : state) {
        state.PauseTiming();
        soup.BuildSoup(views, {}, [](const wchar_t*) {});
        state.ResumeTiming();
        soup.BuildTree({});
    }
    SetRate(state, "Mtris/s", double(soup.TriangleCount()));
    state.counters["nodes"] = soup.NodeCount();
    // What the soup keeps per triangle: its record, its share of the tree's
    // wide nodes and the corner copies when it made them.
    const double treeBytes = double(soup.Tree().nodes.size() * sizeof(WideNode));
    const double copyBytes = soup.HasCornerCopies() ? double(sizeof(TriangleCorners)) : 0.0;
    state.counters["bytes/tri"] =
        double(sizeof(TriangleRef)) + copyBytes + treeBytes / double(soup.TriangleCount());
}

// What a host's scene build costs: the soup and the tree, as the driver
// makes them on the host's thread.
void SceneBuild(benchmark::State& state, const Model* model) {
    const std::vector<MeshView> views = model->scene->Views();
    TriangleSoup soup;
    for (auto _ : state) {
        soup.BuildSoup(views, {}, [](const wchar_t*) {});
        soup.BuildTree({});
    }
    SetRate(state, "Mtris/s", double(soup.TriangleCount()));
}

// Embree's build on one thread, from geometry it already holds.
void EmbreeBuild(benchmark::State& state, const Model* model) {
    EmbreeScene scene(model->Arrays(), "threads=1");
    for (auto _ : state) scene.Rebuild();
    size_t triangles = 0;
    for (const host::MeshArrays* mesh : model->Arrays()) triangles += mesh->triangles.size() / 3;
    SetRate(state, "Mtris/s", double(triangles));
}

// Times `hitsFrom` over every 2 x 2 block of the picture on the benchmark's
// threads; it traces the block whose top-left pixel is (x, y) and answers
// how many of its four rays hit.
template <class HitsFrom>
void TimePixelBlocks(benchmark::State& state, HitsFrom hitsFrom) {
    int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
#pragma omp parallel for schedule(dynamic, 8) num_threads(kThreads) reduction(+ : hits)
        for (int block = 0; block < kWidth * kHeight / 4; ++block)
            hits += hitsFrom(block % (kWidth / 2) * 2, block / (kWidth / 2) * 2);
    }
    SetRate(state, "Mrays/s", kWidth * kHeight);
    state.counters["hit%"] = 100.0 * double(hits) / (kWidth * kHeight);
}

void PrimaryPackets(benchmark::State& state, const Model* model) {
    const TriangleSoup& soup = model->scene->soup;
    const Camera camera(*model);
    TimePixelBlocks(state, [&](int x, int y) {
        RayPacket packet;
        for (int lane = 0; lane < 4; ++lane) {
            packet.origin[lane] = camera.eye;
            packet.direction[lane] = camera.Direction(x + (lane & 1), y + (lane >> 1));
            packet.maxDistance[lane] = 1e30f;
            packet.exclude[lane] = kNoTriangle;
        }
        soup.TraceNearestPacket(packet, true);
        int64_t hits = 0;
        for (const RayHit& hit : packet.hit) hits += hit.mesh != nullptr;
        return hits;
    });
}

void EmbreePackets(benchmark::State& state, const Model* model) {
    const RTCScene scene = model->embree->Handle();
    const Camera camera(*model);
    TimePixelBlocks(state, [&](int x, int y) {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        alignas(16) RTCRayHit4 rays;
        alignas(16) const int valid[4] = {-1, -1, -1, -1};
        for (int lane = 0; lane < 4; ++lane) {
            const Vec3 d = camera.Direction(x + (lane & 1), y + (lane >> 1));
            rays.ray.org_x[lane] = camera.eye.x;
            rays.ray.org_y[lane] = camera.eye.y;
            rays.ray.org_z[lane] = camera.eye.z;
            rays.ray.dir_x[lane] = d.x;
            rays.ray.dir_y[lane] = d.y;
            rays.ray.dir_z[lane] = d.z;
            rays.ray.tnear[lane] = 0;
            rays.ray.tfar[lane] = 1e30f;
            rays.ray.time[lane] = 0;
            rays.ray.mask[lane] = ~0u;
            rays.ray.flags[lane] = 0;
            rays.hit.geomID[lane] = RTC_INVALID_GEOMETRY_ID;
        }
        rtcIntersect4(valid, scene, &context, &rays);
        int64_t hits = 0;
        for (int lane = 0; lane < 4; ++lane) hits += rays.hit.geomID[lane] != RTC_INVALID_GEOMETRY_ID;
        return hits;
    });
}

RTCRayHit EmbreeRay(Vec3 origin, Vec3 direction, float tnear, float tfar) {
    RTCRayHit ray{};
    ray.ray.org_x = origin.x;
    ray.ray.org_y = origin.y;
    ray.ray.org_z = origin.z;
    ray.ray.dir_x = direction.x;
    ray.ray.dir_y = direction.y;
    ray.ray.dir_z = direction.z;
    ray.ray.tnear = tnear;
    ray.ray.tfar = tfar;
    ray.ray.mask = ~0u;
    ray.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    return ray;
}

void SingleNearest(benchmark::State& state, const Model* model) {
    const TriangleSoup& soup = model->scene->soup;
    const Camera camera(*model);
    for (auto _ : state) {
#pragma omp parallel for schedule(dynamic, 64) num_threads(kThreads)
        for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
            RayHit hit;
            soup.TraceNearest(camera.eye, camera.Direction(pixel % kWidth, pixel / kWidth), 1e30f, false, hit);
            benchmark::DoNotOptimize(hit);
        }
    }
    SetRate(state, "Mrays/s", kWidth * kHeight);
}

void EmbreeSingle(benchmark::State& state, const Model* model) {
    const RTCScene scene = model->embree->Handle();
    const Camera camera(*model);
    for (auto _ : state) {
#pragma omp parallel for schedule(dynamic, 64) num_threads(kThreads)
        for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
            RTCIntersectContext context;
            rtcInitIntersectContext(&context);
            RTCRayHit ray = EmbreeRay(camera.eye, camera.Direction(pixel % kWidth, pixel / kWidth), 0, 1e30f);
            rtcIntersect1(scene, &context, &ray);
            benchmark::DoNotOptimize(ray);
        }
    }
    SetRate(state, "Mrays/s", kWidth * kHeight);
}

struct ShadowRay {
    Vec3 origin, towardLight;  // the light at t = 1
    TriangleRef leaving;
};

// Above and beside the eye.
Vec3 LightOf(const Model& model) { return model.centre + Vec3(2, 3, 2) * model.radius; }

struct SeenPoint {
    Vec3 point;
    TriangleRef triangle;
};

// The surface seen through pixel (x, y), if any.
std::optional<SeenPoint> Seen(const Model& model, const Camera& camera, int x, int y) {
    RayHit hit;
    model.scene->soup.TraceNearest(camera.eye, camera.Direction(x, y), 1e30f, true, hit);
    if (hit.mesh == nullptr) return std::nullopt;
    const TriangleCorners p = FetchCorners(*hit.mesh, hit.triangleIndex);
    return SeenPoint{p[0] * hit.weight0 + p[1] * hit.weight1 + p[2] * hit.weight2,
                     {hit.meshIndex, hit.triangleIndex}};
}

// Times `blockedAmong` over every item (a ray, or a quad of rays) on the
// benchmark's threads; it answers how many of the item's rays are blocked.
template <class Item, class BlockedAmong>
void TimeShadowRays(benchmark::State& state, const std::vector<Item>& items, int64_t rays,
                    BlockedAmong blockedAmong) {
    int64_t blocked = 0;
    for (auto _ : state) {
        blocked = 0;
#pragma omp parallel for schedule(dynamic, 16) num_threads(kThreads) reduction(+ : blocked)
        for (int64_t i = 0; i < int64_t(items.size()); ++i) blocked += blockedAmong(items[size_t(i)]);
    }
    SetRate(state, "Mrays/s", double(rays));
    state.counters["blocked%"] = rays == 0 ? 0 : 100.0 * double(blocked) / double(rays);
}

// From the surface seen in each pixel toward the light.
std::vector<ShadowRay> ShadowRays(const Model& model) {
    const Camera camera(model);
    const Vec3 light = LightOf(model);
    std::vector<ShadowRay> rays;
    for (int pixel = 0; pixel < kWidth * kHeight; ++pixel)
        if (const std::optional<SeenPoint> seen = Seen(model, camera, pixel % kWidth, pixel / kWidth))
            rays.push_back({seen->point, light - seen->point, seen->triangle});
    return rays;
}

void Occlusion(benchmark::State& state, const Model* model) {
    const TriangleSoup& soup = model->scene->soup;
    const std::vector<ShadowRay> rays = ShadowRays(*model);
    TimeShadowRays(state, rays, int64_t(rays.size()), [&](const ShadowRay& ray) {
        OcclusionHit result;
        soup.TraceOcclusion(ray.origin, ray.towardLight, 1, result, ray.leaving);
        return int64_t{result.hit};
    });
}

// Embree has no triangle to leave out; the ray starts a hair off instead.
void EmbreeOccluded(benchmark::State& state, const Model* model) {
    const RTCScene scene = model->embree->Handle();
    const std::vector<ShadowRay> rays = ShadowRays(*model);
    TimeShadowRays(state, rays, int64_t(rays.size()), [&](const ShadowRay& shadow) {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRay ray = EmbreeRay(shadow.origin, shadow.towardLight, 1e-4f, 1).ray;
        rtcOccluded1(scene, &context, &ray);
        return int64_t{ray.tfar < 0};
    });
}

// The shadow rays of a frame: from the light toward the points seen in a
// 2 x 2 block of pixels, stopping a hair short of each (lanes without a
// point are left out).
struct LightQuad {
    Vec3 light;
    Vec3 towardPoint[4];  // the point at t = 1
    int lanes = 0;
};

constexpr float kShortOfThePoint = 1 - 1e-4f;

std::vector<LightQuad> LightQuads(const Model& model) {
    const Camera camera(model);
    const Vec3 light = LightOf(model);
    std::vector<LightQuad> quads;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            LightQuad quad;
            quad.light = light;
            for (int lane = 0; lane < 4; ++lane) {
                const std::optional<SeenPoint> seen = Seen(model, camera, x + (lane & 1), y + (lane >> 1));
                if (!seen) continue;
                quad.towardPoint[lane] = seen->point - light;
                quad.lanes |= 1 << lane;
            }
            if (quad.lanes != 0) quads.push_back(quad);
        }
    }
    return quads;
}

int64_t RaysIn(const std::vector<LightQuad>& quads) {
    int64_t rays = 0;
    for (const LightQuad& quad : quads) rays += std::popcount(unsigned(quad.lanes));
    return rays;
}

void ShadowPackets(benchmark::State& state, const Model* model) {
    const TriangleSoup& soup = model->scene->soup;
    const std::vector<LightQuad> quads = LightQuads(*model);
    TimeShadowRays(state, quads, RaysIn(quads), [&](const LightQuad& quad) {
        const Vec3 origins[4] = {quad.light, quad.light, quad.light, quad.light};
        const float reach[4] = {kShortOfThePoint, kShortOfThePoint, kShortOfThePoint, kShortOfThePoint};
        return int64_t{std::popcount(unsigned(soup.TraceOcclusionPacket(origins, quad.towardPoint, reach, quad.lanes)))};
    });
}

// The same rays one at a time, as Embree's single-ray query takes them.
void EmbreeShadowRays(benchmark::State& state, const Model* model) {
    const RTCScene scene = model->embree->Handle();
    const std::vector<LightQuad> quads = LightQuads(*model);
    TimeShadowRays(state, quads, RaysIn(quads), [&](const LightQuad& quad) {
        int64_t blocked = 0;
        for (int lane = 0; lane < 4; ++lane) {
            if ((quad.lanes >> lane & 1) == 0) continue;
            RTCIntersectContext context;
            rtcInitIntersectContext(&context);
            RTCRay ray = EmbreeRay(quad.light, quad.towardPoint[lane], 0, kShortOfThePoint).ray;
            rtcOccluded1(scene, &context, &ray);
            blocked += ray.tfar < 0;
        }
        return blocked;
    });
}

std::vector<Model> LoadModels(bool with32M) {
    std::vector<Model> models;
    for (auto& [name, arrays] : BenchmarkModels(with32M)) models.push_back(Load(name, std::move(arrays)));
    return models;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    omp_set_num_threads(kThreads);
    const char* with32M = std::getenv("RT_BENCH_32M");
    static const std::vector<Model> models = LoadModels(with32M != nullptr && std::string(with32M) == "1");
    for (const Model& model : models) {
        const Model* m = &model;
        const std::pair<const char*, void (*)(benchmark::State&, const Model*)> benchmarks[] = {
            {"SoupBuild", SoupBuild},           {"TreeBuild", TreeBuild},
            {"SceneBuild", SceneBuild},         {"EmbreeBuild", EmbreeBuild},
            {"PrimaryPackets", PrimaryPackets}, {"EmbreePackets", EmbreePackets},
            {"SingleNearest", SingleNearest},   {"EmbreeSingle", EmbreeSingle},
            {"Occlusion", Occlusion},           {"EmbreeOccluded", EmbreeOccluded},
            {"ShadowPackets", ShadowPackets},   {"EmbreeShadowRays", EmbreeShadowRays},
        };
        for (const auto& [kind, function] : benchmarks)
            benchmark::RegisterBenchmark((std::string(kind) + "/" + model.name).c_str(), function, m)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
