// Where the scanned models of the tests and benchmarks are: the folder that
// scripts/fetch-models fills, named by RT_MODELS_DIR in the environment or,
// failing that, by the build.
#pragma once

#include <filesystem>

std::filesystem::path ModelsFolder();

// Set by scripts/test, where a missing model is a failure rather than a skip.
bool ModelsRequired();
