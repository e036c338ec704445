/*
 * Finds the models folder: RT_MODELS_DIR when it is set and non-empty, else the build's default.
 */
#include "tests/common/ModelFiles.h"

#include <cstdlib>

std::filesystem::path ModelsFolder() {
    if (const char* folder = std::getenv("RT_MODELS_DIR"); folder != nullptr && *folder != '\0')
        return folder;
    return RT_DEFAULT_MODELS_DIR;
}

bool ModelsRequired() { return std::getenv("RT_REQUIRE_MODELS") != nullptr; }
