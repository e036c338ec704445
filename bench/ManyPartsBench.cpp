// A scene's cost by its parts: the same sphere of triangles as one host mesh
// and as one host mesh per triangle, through the driver on the fake platform,
// two threads. Measured: the highpoly scene's build (reporting to a host
// that listens), a frame's recording (every mesh's draw and the light), a
// whole lit frame, its recording included, and releasing every mesh by its
// own handle and making it again. Each should follow the triangles, not the
// meshes.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driver/RaytracingDrv.h"
#include "host/Mesh.h"
#include "host/Services.h"
#include "sdk/HostProgress.h"
#include "sdk/IGraphicsDrvMesh.h"
#include "sdk/HostString.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/MeshDrawCall.h"

using namespace rt;

namespace {

constexpr int kThreads = 2;

// A host whose progress display takes every report and never stops the build.
class ListeningProgress final : public CorvaneC_SDK_105::HostProgress {
public:
    uint8_t Report(const wchar_t*, uint32_t) override { return 1; }
};

// A unit sphere of about `triangles` triangles, with a normal per corner.
host::MeshArrays SphereOf(int64_t triangles) {
    uint32_t rings = 2;
    while (2 * int64_t(rings) * rings < triangles) ++rings;
    host::MeshArrays sphere = generated::Sphere(rings + 1, rings, 1, 0);
    sphere.normals = sphere.positions;
    return sphere;
}

// Each triangle of `whole` as a mesh of its own, with its corners' positions
// and normals.
std::vector<host::MeshArrays> OnePerTriangle(const host::MeshArrays& whole) {
    std::vector<host::MeshArrays> parts(whole.triangles.size() / 3);
    for (size_t t = 0; t < parts.size(); ++t) {
        host::MeshArrays& part = parts[t];
        for (size_t corner = 0; corner < 3; ++corner) {
            const uint32_t v = whole.triangles[3 * t + corner];
            for (size_t axis = 0; axis < 3; ++axis) {
                part.positions.push_back(whole.positions[3 * v + axis]);
                part.normals.push_back(whole.normals[3 * v + axis]);
            }
            part.triangles.push_back(static_cast<uint32_t>(corner));
        }
    }
    return parts;
}

// A driver on the fake machine holding the meshes, the scene built once.
class Scene {
public:
    explicit Scene(std::vector<host::MeshArrays> parts) {
        driver = new RaytracingDrv(&services, machine.MakePlatform());
        Corvane::HostString error;
        driver->Initialize(nullptr, false, &error);
        for (host::MeshArrays& part : parts) {
            meshes.push_back(std::make_unique<host::Mesh>(std::move(part)));
            handles.push_back(driver->CreateMesh(meshes.back().get(), false, &error));
        }
        Build();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() { driver->Release(); }

    void Build() {
        ListeningProgress progress;
        driver->BuildHighpolyScene(&progress);
    }

    // The sphere seen from outside, lit by a shadow-casting light.
    void Record() {
        const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float eye[3] = {0, 0, 3};
        const float clear[3] = {0.2f, 0.3f, 0.4f};
        driver->BeginScene(orientation, eye, 0.01f, 10, 0.8f, clear, 0, 0, 1, 0, false);
        MeshDrawArguments draw;
        draw.receiveShadows = true;
        for (Corvane::IGraphicsDrvMesh* handle : handles) {
            draw.mesh = handle;
            RecordMeshDraw(*driver, draw);
        }
        const float position[3] = {2, 3, 2};
        const float ambient[4] = {0.15f, 0.15f, 0.15f, 1}, diffuse[4] = {0.8f, 0.8f, 0.75f, 1};
        const float specular[4] = {0.5f, 0.5f, 0.5f, 1}, rim[4] = {0.1f, 0.1f, 0.1f, 1};
        const float back[4] = {0.05f, 0.05f, 0.05f, 1};
        driver->AddLight(position, ambient, diffuse, specular, 1, true, 0.0005f, 10, 0, 0, rim,
                         back, 0);
    }

    void Render() {
        Record();
        driver->RenderFrame();
    }

    // In the order they were made, as a host closing its parts one by one.
    void RemakeMeshes() {
        for (Corvane::IGraphicsDrvMesh* handle : handles) handle->Release();
        Corvane::HostString error;
        for (size_t i = 0; i < meshes.size(); ++i)
            handles[i] = driver->CreateMesh(meshes[i].get(), false, &error);
    }

private:
    fake::FakeSystem machine;
    host::Services services;
    std::vector<std::unique_ptr<host::Mesh>> meshes;
    std::vector<Corvane::IGraphicsDrvMesh*> handles;
    RaytracingDrv* driver = nullptr;
};

void SceneBuild(benchmark::State& state, Scene* scene) {
    for (auto _ : state) scene->Build();
}

// The frame's recording alone: what the driver does per mesh draw.
void Recording(benchmark::State& state, Scene* scene) {
    for (auto _ : state) scene->Record();
}

void Frame(benchmark::State& state, Scene* scene) {
    scene->Render();
    for (auto _ : state) scene->Render();
}

void Handles(benchmark::State& state, Scene* scene) {
    for (auto _ : state) scene->RemakeMeshes();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    omp_set_num_threads(kThreads);
    std::vector<std::unique_ptr<Scene>> scenes;
    const auto add = [&](const std::string& name, std::vector<host::MeshArrays> meshes) {
        scenes.push_back(std::make_unique<Scene>(std::move(meshes)));
        for (auto [kind, run] : {std::pair{"SceneBuild/", &SceneBuild}, {"Recording/", &Recording},
                                  {"Frame/", &Frame}, {"Handles/", &Handles}})
            benchmark::RegisterBenchmark((std::string(kind) + name).c_str(), run, scenes.back().get())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    };
    for (int64_t triangles : {20000, 200000}) {
        host::MeshArrays whole = SphereOf(triangles);
        const std::string count = std::to_string(whole.triangles.size() / 3);
        add("ManyParts/" + count, OnePerTriangle(whole));
        std::vector<host::MeshArrays> onePart;
        onePart.push_back(std::move(whole));
        add("OnePart/" + count, std::move(onePart));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
