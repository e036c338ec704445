// One whole frame through the driver: RenderFrame at an 800 x 600 client
// (the 512 x 320 picture) on the fake platform, two threads. The scene is a
// model standing on the ground plane, lit by a shadow-casting light, beside
// a mirror sphere; the models are the scanned bunny and armadillo and a
// generated sphere of a million triangles. Three views of it: the normals
// view (primary rays only), lit, and lit with indirect light, where the
// photon map is traced by the first frame and gathered from in every frame.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchmarkModels.h"
#include "base/Bounds3.h"
#include "driver/RaytracingDrv.h"
#include "host/Mesh.h"
#include "host/Services.h"
#include "sdk/HostString.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/MeshDrawCall.h"

using namespace rt;

namespace {

constexpr int kThreads = 2;

// Smooth vertex normals: the area-weighted face normals around each vertex.
void AddVertexNormals(host::MeshArrays& mesh) {
    mesh.normals.assign(mesh.positions.size(), 0.0f);
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const uint32_t* v = &mesh.triangles[t];
        const Vec3 p0 = Vec3::Load(&mesh.positions[v[0] * 3]);
        const Vec3 face = Cross(Vec3::Load(&mesh.positions[v[1] * 3]) - p0,
                                Vec3::Load(&mesh.positions[v[2] * 3]) - p0);
        for (int corner = 0; corner < 3; ++corner)
            for (int axis = 0; axis < 3; ++axis) mesh.normals[v[corner] * 3 + axis] += face[axis];
    }
    for (size_t i = 0; i < mesh.normals.size(); i += 3) {
        const Vec3 n = Normalize(Vec3::Load(&mesh.normals[i]));
        mesh.normals[i] = n.x;
        mesh.normals[i + 1] = n.y;
        mesh.normals[i + 2] = n.z;
    }
}

Bounds3 BoundsOf(const host::MeshArrays& mesh) {
    Bounds3 bounds;
    for (size_t i = 0; i < mesh.positions.size(); i += 3)
        bounds.Extend(Vec3::Load(&mesh.positions[i]));
    return bounds;
}

// A sphere of `radius` around `centre`.
host::MeshArrays MirrorSphere(Vec3 centre, float radius) {
    host::MeshArrays sphere = generated::Sphere(48, 96, 1, 0);
    AddVertexNormals(sphere);
    for (size_t i = 0; i < sphere.positions.size(); ++i)
        sphere.positions[i] = sphere.positions[i] * radius + centre[int(i % 3)];
    return sphere;
}

enum class View { Normals, Lit, Indirect };

// A driver on the fake machine with the model and the mirror built, and the
// frame's recording ready to be replayed.
class Frame {
public:
    explicit Frame(host::MeshArrays modelArrays) {
        AddVertexNormals(modelArrays);
        bounds = BoundsOf(modelArrays);
        const float r = bounds.Radius();
        model = std::make_unique<host::Mesh>(std::move(modelArrays));
        mirror = std::make_unique<host::Mesh>(
            MirrorSphere(bounds.Centre() + Vec3(-1.1f, -0.3f, 0.4f) * r, 0.45f * r));

        driver = new RaytracingDrv(&services, machine.MakePlatform());
        Corvane::HostString error;
        driver->Initialize(nullptr, false, &error);
        modelHandle = driver->CreateMesh(model.get(), false, &error);
        mirrorHandle = driver->CreateMesh(mirror.get(), false, &error);
        driver->BuildHighpolyScene(nullptr);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() { driver->Release(); }

    void Render(View view) {
        const float indirectStrength = view == View::Indirect ? 0.5f : 0.0f;
        const float r = bounds.Radius();
        const Vec3 eye = bounds.Centre() + Vec3(0.4f, 0.35f, 1.6f) * r;
        const Vec3 back = Normalize(eye - bounds.Centre());
        const Vec3 right = Normalize(Cross({0, 1, 0}, back));
        const Vec3 up = Cross(back, right);
        const float orientation[9] = {right.x, right.y, right.z, up.x, up.y, up.z,
                                      back.x,  back.y,  back.z};
        const float eyeFloats[3] = {eye.x, eye.y, eye.z};
        const float clear[3] = {0.2f, 0.3f, 0.4f};
        driver->BeginScene(orientation, eyeFloats, 0.01f * r, 6 * r, 0.8f, clear, 0, 0, 1, 0,
                           false);
        MeshDrawArguments model;
        model.mesh = modelHandle;
        model.receiveShadows = true;
        model.showNormals = view == View::Normals;
        RecordMeshDraw(*driver, model);
        MeshDrawArguments mirror = model;
        mirror.mesh = mirrorHandle;
        mirror.mirrorReflection = 1;
        RecordMeshDraw(*driver, mirror);
        const Vec3 light = bounds.Centre() + Vec3(2, 3, 2) * r;
        const float position[3] = {light.x, light.y, light.z};
        const float ambient[4] = {0.15f, 0.15f, 0.15f, 1}, diffuse[4] = {0.8f, 0.8f, 0.75f, 1};
        const float specular[4] = {0.5f, 0.5f, 0.5f, 1}, rim[4] = {0.1f, 0.1f, 0.1f, 1};
        const float back4[4] = {0.05f, 0.05f, 0.05f, 1};
        driver->AddLight(position, ambient, diffuse, specular, 1, true, 0.0005f * r, 10 * r, 0, 0,
                         rim, back4, indirectStrength);
        const float groundCentre[3] = {bounds.Centre().x, bounds.min.y, bounds.Centre().z};
        driver->SetGroundPlane(4 * r, 4 * r, 0, 0, groundCentre);
        const float groundColour[4] = {0.8f, 0.8f, 0.8f, 1};
        driver->SetGroundColor(groundColour);
        driver->RenderFrame();
    }

private:
    fake::FakeSystem machine;
    host::Services services;
    std::unique_ptr<host::Mesh> model, mirror;
    RaytracingDrv* driver = nullptr;
    Corvane::IGraphicsDrvMesh* modelHandle = nullptr;
    Corvane::IGraphicsDrvMesh* mirrorHandle = nullptr;
    Bounds3 bounds;
};

// A first frame before the timing: with indirect light it traces the
// photon map, which the timed frames gather from.
void RenderFrames(benchmark::State& state, Frame* frame, View view) {
    frame->Render(view);
    for (auto _ : state) frame->Render(view);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    omp_set_num_threads(kThreads);
    std::vector<std::unique_ptr<Frame>> frames;
    for (auto& [name, arrays] : BenchmarkModels()) {
        frames.push_back(std::make_unique<Frame>(std::move(arrays)));
        Frame* frame = frames.back().get();
        for (auto [kind, view] : {std::pair{"RenderFrameNormals/", View::Normals},
                                  {"RenderFrameDirect/", View::Lit},
                                  {"RenderFrameIndirect/", View::Indirect}})
            benchmark::RegisterBenchmark((kind + name).c_str(), RenderFrames, frame, view)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
