// Thousands of frames with indirect light on, the light moving, textures
// and meshes created and released all along; the resident memory after
// warm-up and at the end tells whether anything piles up.
//
//   soak [--frames N] [--move-every N] [--plugin PATH]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Dice.h"
#include "HostileShapes.h"
#include "PlainHost.h"
#include "Slots.h"

namespace {

using namespace hostile;

// Reads the VmRSS line of Linux's /proc/self/status; stol skips the spaces after the label and
// stops before " kB". Returns -1 when the line is missing.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// 1024 pixels at four floats each give 4096 floats, with alpha always 1.
ForeignImage Checker(Dice& dice) {
    std::vector<float> rgba;
    for (int i = 0; i < 32 * 32; ++i)
        rgba.insert(rgba.end(), {dice.Uniform(0, 1), dice.Uniform(0, 1), dice.Uniform(0, 1), 1});
    return ForeignImage(32, 32, std::move(rgba));
}

} // namespace

int main(int argc, char** argv) {
    std::string pluginPath = PLUGIN_PATH;
    long frames = 10000, moveEvery = 10;
    // Flags come in pairs; an unknown flag or one without a value prints the usage and exits with
    // 2.
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--frames") frames = std::stol(argv[i + 1]);
        else if (i + 1 < argc && arg == "--move-every") moveEvery = std::stol(argv[i + 1]);
        else if (i + 1 < argc && arg == "--plugin") pluginPath = argv[i + 1];
        else return std::fprintf(stderr, "usage: soak [--frames N] [--move-every N] [--plugin PATH]\n"), 2;
    }
    // A tenth of the frames, at most 500: 10000 frames give 500, 2000 give 200.
    const long warmUp = std::min(frames / 10, 500L);

    Plugin plugin(pluginPath);
    ForeignServices services;
    void* driver = RegisterDriver(plugin, services);
    InitializeWindowed(driver);

    Dice dice(7);
    std::vector<std::unique_ptr<ForeignMesh>> hostMeshes;
    PlainFrame frame;
    frame.indirect = 0.5f;
    // Meshes are released through the driver first, then the host meshes they wrapped are freed,
    // and the scene is rebuilt with no progress object.
    const auto rebuild = [&] {
        Call<void>(driver, driver_slot::kReleaseMeshes);
        frame.meshes.clear();
        // The old host meshes may go only now that the driver names none.
        hostMeshes.clear();
        const float centre[3] = {dice.Uniform(-2, 2), 0, dice.Uniform(-2, 2)};
        hostMeshes.push_back(std::make_unique<ForeignMesh>(Sphere(centre, 3)));
        hostMeshes.push_back(std::make_unique<ForeignMesh>(MakeMesh(dice, MeshKind::Tetrahedron)));
        for (auto& mesh : hostMeshes) frame.meshes.push_back(CreateMesh(driver, *mesh));
        Call<void>(driver, driver_slot::kBuildHighpolyScene, static_cast<void*>(nullptr));
    };
    rebuild();

    long photonPasses = 0, residentAfterWarmUp = 0;
    float lastLight[3] = {0, 0, 0};
    const auto start = std::chrono::steady_clock::now();
    for (long f = 0; f < frames; ++f) {
        // Between frames, as a host does: nothing recorded names what goes.
        if (f % 25 == 0) {
            if (frame.diffuse != nullptr) Call<void>(frame.diffuse, resource_slot::kRelease);
            ForeignImage image = Checker(dice);
            frame.diffuse = CreateTexture(driver, image);
        }
        if (f % 200 == 100) {
            Call<void>(driver, driver_slot::kReleaseTextures);
            frame.diffuse = nullptr;
            ForeignImage image = Checker(dice);
            // ReleaseTextures also dropped the previous overlay, so a new one is always created
            // here.
            frame.overlay = CreateTexture(driver, image);
        }
        if (f % 1000 == 999) rebuild();
        if (f % moveEvery == 0) {
            frame.light[0] = dice.Uniform(-10, 10);
            frame.light[2] = dice.Uniform(-10, 10);
        }
        // The photon pass runs when the light differs from the one it last used.
        if (frame.light[0] != lastLight[0] || frame.light[2] != lastLight[2]) ++photonPasses;
        lastLight[0] = frame.light[0];
        lastLight[2] = frame.light[2];

        RenderPlainFrame(driver, frame);
        if (f % 50 == 0) CentrePixel(driver);
        // Sampled after frame warmUp - 1, so growth covers only the frames after warm-up.
        if (f + 1 == warmUp) residentAfterWarmUp = ResidentKilobytes();
    }
    const long residentAtEnd = ResidentKilobytes();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Call<void>(driver, driver_slot::kRelease);

    const long growth = residentAtEnd - residentAfterWarmUp;
    std::printf("frames: %ld in %.1f s (%.1f per second)\n", frames, seconds, double(frames) / seconds);
    std::printf("photon passes (frames whose light differed from the last one): %ld\n", photonPasses);
    std::printf("resident memory after %ld warm-up frames: %ld kB\n", warmUp, residentAfterWarmUp);
    std::printf("resident memory at the end: %ld kB\n", residentAtEnd);
    std::printf("growth: %ld kB: %s\n", growth,
                growth < 1024 ? "under 1 MB, flat" : "1 MB or more: something piles up");
    // The exit status is 0 only when growth stays under 1024 kB.
    return growth < 1024 ? 0 : 1;
}
