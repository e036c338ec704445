// The meshes the benchmarks measure: the scanned bunny and armadillo when
// scripts/fetch-models has unpacked them, and a generated sphere of a
// million triangles.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/GeneratedMeshes.h"
#include "tests/common/ModelFiles.h"
#include "tests/common/OffFile.h"

inline std::vector<std::pair<std::string, host::MeshArrays>> BenchmarkModels() {
    std::vector<std::pair<std::string, host::MeshArrays>> models;
    for (const char* name : {"bunny00", "armadillo"}) {
        const std::filesystem::path file = ModelsFolder() / (std::string(name) + ".off");
        if (std::filesystem::exists(file))
            models.emplace_back(name, ReadOffFile(file));
        else
            std::fprintf(stderr, "Skipping %s: not at %s (scripts/fetch-models fetches it)\n", name,
                         file.string().c_str());
    }
    // 2 * 708 * 707 = 1001112 triangles.
    models.emplace_back("sphere_1M", generated::Sphere(708, 708, 1, 0.1f));
    return models;
}
