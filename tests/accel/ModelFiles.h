// Where the scanned models of the tests and benchmarks are: the folder that
// scripts/fetch-models fills, named by RT_MODELS_DIR in the environment or,
// failing that, by the build.
#pragma once

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path ModelsFolder() {
    if (const char* folder = std::getenv("RT_MODELS_DIR"); folder != nullptr && *folder != '\0')
        return folder;
#ifdef RT_DEFAULT_MODELS_DIR
    return RT_DEFAULT_MODELS_DIR;
#else
    return {};
#endif
}

// Set by scripts/test, where a missing model is a failure rather than a skip.
inline bool ModelsRequired() { return std::getenv("RT_REQUIRE_MODELS") != nullptr; }
