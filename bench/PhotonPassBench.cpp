// The photon pass (TracePhotons: 60000 paths, emptying and balancing the
// map included) on the scanned bunny and a generated sphere of a million
// triangles, on two threads as on the CI machine and on one for the ratio.
// Each model stands in a closed room three times its size with the light
// above it, so that every path stores its four photons, as indoors.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gi/EmissionDirections.h"
#include "gi/PhotonPass.h"
#include "host/SurfaceFrames.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/ModelFiles.h"
#include "tests/common/OffFile.h"
#include "tests/common/TestScene.h"
#include "tests/gi/BoxScene.h"

using namespace rt;

namespace {

constexpr int32_t kPhotons = 240000;

struct Room {
    std::string name;
    std::unique_ptr<TestScene> geometry;
    MeshDraws draws;
    std::vector<DrawnMesh> drawn;
    SceneLight light;
};

// The model with smooth normals, centred in a room of inward walls.
Room Furnish(std::string name, host::MeshArrays model) {
    host::GenerateSmoothNormals(model);
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < model.positions.size(); i += 3) {
        lo = Min(lo, Vec3::Load(&model.positions[i]));
        hi = Max(hi, Vec3::Load(&model.positions[i]));
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    const float radius = Length(hi - lo) * 0.5f;

    host::MeshArrays walls = photon_test::InwardBox();
    for (size_t i = 0; i < walls.positions.size(); ++i)
        walls.positions[i] = centre[int(i % 3)] + walls.positions[i] * 3 * radius;

    std::vector<host::MeshArrays> meshes;
    meshes.push_back(std::move(model));
    meshes.push_back(std::move(walls));
    Room room{std::move(name), std::make_unique<TestScene>(std::move(meshes)), {}, {}, {}};
    for (const auto& mesh : room.geometry->meshes) room.draws[mesh.get()];
    ResolveDrawnMeshes(room.geometry->soup.Meshes(), room.draws, {}, room.drawn);
    room.light.position = centre + Vec3(0.3f, 1.6f, 0.2f) * radius;
    room.light.diffuse = {1, 1, 1, 1};
    room.light.photonRange = 20 * radius;
    room.light.shadowOffset = 1e-4f * radius;
    return room;
}

void TracePhotonsBench(benchmark::State& state, const Room* room) {
    std::vector<Vec3> directions;
    MakeEmissionDirections(kPhotons / kPhotonsPerPath, directions);
    PhotonMap map(kPhotons + 1);
    const PhotonScene scene{room->geometry->soup, room->drawn, room->light};
    omp_set_num_threads(int(state.range(0)));
    for (auto _ : state) TracePhotons(map, directions, scene);
    state.counters["photons"] = map.StoredCount();
    state.counters["triangles"] = double(room->geometry->soup.TriangleCount());
    state.counters["Mphotons/s"] =
        benchmark::Counter(map.StoredCount() * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

std::vector<Room> FurnishRooms() {
    std::vector<Room> rooms;
    const std::filesystem::path bunny = ModelsFolder() / "bunny00.off";
    if (std::filesystem::exists(bunny))
        rooms.push_back(Furnish("bunny00", ReadOffFile(bunny)));
    else
        std::fprintf(stderr, "Skipping the bunny: not at %s (scripts/fetch-models fetches it)\n",
                     bunny.string().c_str());
    // 2 * 708 * 707 = 1001112 triangles.
    rooms.push_back(Furnish("sphere_1M", generated::Sphere(708, 708, 1, 0.1f)));
    return rooms;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    static const std::vector<Room> rooms = FurnishRooms();
    for (const Room& room : rooms)
        benchmark::RegisterBenchmark(("TracePhotons/" + room.name).c_str(), TracePhotonsBench, &room)
            ->ArgName("threads")
            ->Arg(1)
            ->Arg(2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
