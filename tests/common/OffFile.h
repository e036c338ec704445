// Reads a mesh from an Object File Format (.off) file, as the scanned models
// of the tests and benchmarks come. Polygons are split into triangle fans.
#pragma once

#include <filesystem>

#include "host/Mesh.h"

// Throws std::runtime_error when the file cannot be read or is malformed.
host::MeshArrays ReadOffFile(const std::filesystem::path& path);
