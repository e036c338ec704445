// The meshes the benchmarks measure: the scanned bunny and armadillo when
// scripts/fetch-models has unpacked them, a generated sphere of a million
// triangles and, when asked, one of 32 million.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/GeneratedMeshes.h"
#include "tests/common/ModelFiles.h"
#include "tests/common/OffFile.h"

// The 32M sphere and its trees take a minute to make and about 8 GB beside
// Embree's, so only the runs that ask for it have it.
inline std::vector<std::pair<std::string, host::MeshArrays>> BenchmarkModels(bool with32M = false) {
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
    // 2 * 4000 * 4000 = 32000000 triangles.
    if (with32M) models.emplace_back("sphere_32M", generated::Sphere(4001, 4000, 1, 0.1f));
    return models;
}
