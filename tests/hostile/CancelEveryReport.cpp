// One scene build cancelled at report k, for every report k an uncancelled
// build makes; after each, the driver must honour the stop at once, draw a
// frame, and build again to the same picture. LeakSanitizer looks at what
// the cancelled builds left when the child ends.
//
//   cancel_every_report [--timeout S] [--plugin PATH]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "Dice.h"
#include "ForeignProgress.h"
#include "HostileShapes.h"
#include "PlainHost.h"
#include "Slots.h"

namespace {

using namespace hostile;

std::vector<std::wstring> Build(void* driver, uint64_t stopAt) {
    ForeignProgress progress;
    progress.stopAt = stopAt;
    Call<void>(driver, driver_slot::kBuildHighpolyScene, static_cast<void*>(&progress));
    if (progress.percentOutOfRange) throw HostCheckFailed("a report above 100 percent");
    return progress.statuses;
}

// The soup's allocation notice and its closing blank report are only
// notices: their answers are not looked at.
bool Honoured(const std::wstring& status) {
    return !status.empty() && status != L"Allocating triangle soup...";
}

void Sweep(const std::string& pluginPath, OperationLog& log) {
    Plugin plugin(pluginPath);
    ForeignServices services;
    void* driver = RegisterDriver(plugin, services);
    InitializeWindowed(driver);

    // Several meshes, so that both the soup's and the tree's reports come.
    Dice dice(12);
    const float origin[3] = {0, 0, 0};
    ForeignMesh sphere(Sphere(origin, 4));
    ForeignMesh tetrahedron(MakeMesh(dice, MeshKind::Tetrahedron));
    ForeignMesh scattered(MakeMesh(dice, MeshKind::Scattered));
    PlainFrame frame;
    for (ForeignMesh* mesh : {&sphere, &tetrahedron, &scattered})
        frame.meshes.push_back(CreateMesh(driver, *mesh));

    log.Write("uncancelled build");
    const std::vector<std::wstring> statuses = Build(driver, UINT64_MAX);
    const uint64_t reports = statuses.size();
    RenderPlainFrame(driver, frame);
    const auto picture = CentrePixel(driver);
    log.Write("  -> " + std::to_string(reports) + " reports");
    if (reports == 0) throw HostCheckFailed("an uncancelled build made no report");

    for (uint64_t k = 0; k < reports; ++k) {
        log.Write("build cancelled at report " + std::to_string(k));
        const uint64_t made = Build(driver, k).size();
        // After an honoured stop the soup's closing report may follow;
        // nothing else may.
        const bool stopped = made >= k + 1 && made <= k + 2;
        if (Honoured(statuses[k]) ? !stopped : made != reports)
            throw HostCheckFailed("cancelled at report " + std::to_string(k) + ", but " +
                                  std::to_string(made) + " reports were made");
        log.Write("frame after the cancelled build");
        RenderPlainFrame(driver, frame);
        CentrePixel(driver);
        log.Write("full build and frame");
        if (Build(driver, UINT64_MAX) != statuses)
            throw HostCheckFailed("the build after a cancelled one reported otherwise");
        RenderPlainFrame(driver, frame);
        if (CentrePixel(driver) != picture)
            throw HostCheckFailed("the picture after the build cancelled at report " +
                                  std::to_string(k) + " differs from the first one");
    }
    log.Write("driver Release");
    Call<void>(driver, driver_slot::kRelease);
}

} // namespace

int main(int argc, char** argv) {
    std::string pluginPath = PLUGIN_PATH;
    double timeout = 600;
    std::string childFolder;
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--timeout") timeout = std::stod(argv[i + 1]);
        else if (i + 1 < argc && arg == "--plugin") pluginPath = argv[i + 1];
        else if (i + 1 < argc && arg == kChildOption) childFolder = argv[i + 1];
        else return std::fprintf(stderr, "usage: cancel_every_report [--timeout S] [--plugin PATH]\n"), 2;
    }
    const ChildBody sweep = [&](const ChildFolders&, OperationLog& log) { Sweep(pluginPath, log); };
    if (!childFolder.empty()) RunAsChild(sweep, childFolder);
    const Verdict verdict = RunInChild(sweep, timeout, 20, {"--plugin", pluginPath});
    if (verdict.passed) {
        std::printf("every report of the build cancelled in turn: passed\n");
        return 0;
    }
    std::printf("FAILED: %s\n  last operations:\n%s%s", verdict.kind.c_str(),
                verdict.lastOperations.c_str(), verdict.report.c_str());
    return 1;
}
