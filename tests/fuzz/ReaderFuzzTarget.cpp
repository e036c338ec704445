// libFuzzer entry for one of rtview's own model readers (the extension is
// chosen at build time): the bytes are written to a file and loaded as rtview
// loads it, mesh completion included. A refused file is fine; a crash, a
// sanitizer report, or an accepted model whose indices or attribute arrays
// disagree with its positions is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "viewer/files/FastMeshReaders.h"

namespace {

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "accepted but wrong: %s\n", what.c_str());
    std::abort();
}

void RequireIndices(const std::vector<uint32_t>& indices, std::size_t count, const char* what) {
    for (uint32_t index : indices)
        if (index >= count)
            Finding(std::string(what) + " index " + std::to_string(index) + " of " +
                    std::to_string(count));
}

// An attribute is absent, or has its own corners that stay inside it, or
// has one value per position.
void RequireAttribute(std::size_t values, std::size_t width, const std::vector<uint32_t>& own,
                      std::size_t vertices, std::size_t triangleCorners, const char* what) {
    if (values == 0) return;
    if (values % width != 0) Finding(std::string(what) + " array is not whole");
    if (own.empty()) {
        if (values / width != vertices) Finding(std::string(what) + " array is not per vertex");
        return;
    }
    if (own.size() != triangleCorners) Finding(std::string(what) + " corners are too few");
    RequireIndices(own, values / width, what);
}

void RequireConsistent(const viewer::SceneMesh& mesh) {
    const host::MeshArrays& a = mesh.arrays;
    if (a.positions.size() % 3 != 0 || a.triangles.size() % 3 != 0)
        Finding("positions or triangles are not whole");
    const std::size_t vertices = a.positions.size() / 3, corners = a.triangles.size();
    RequireIndices(a.triangles, vertices, "vertex");
    RequireAttribute(a.normals.size(), 3, a.normalTriangles, vertices, corners, "normal");
    RequireAttribute(a.texCoords.size(), 2, a.texCoordTriangles, vertices, corners,
                     "texture coordinate");
    RequireAttribute(a.tangents.size(), 3, a.tangentTriangles, vertices, corners, "tangent");
    RequireAttribute(a.binormals.size(), 3, a.binormalTriangles, vertices, corners, "binormal");
    RequireAttribute(a.colours.size(), 1, {}, vertices, corners, "colour");
}

// One folder per process, in the temporary folder, so that parallel fuzzing
// jobs keep apart.
std::filesystem::path InputFolder() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("rtview-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void Write(const std::filesystem::path& path, const uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    out.close();
    if (!out) Finding("cannot write " + path.string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = InputFolder();
    const std::filesystem::path path = folder / ("model" FUZZ_EXTENSION);
    Write(path, data, size);
    // An OBJ input is its own material library too ("mtllib model.mtl"), so
    // that one file reaches both readers.
    if (path.extension() == ".obj") Write(folder / "model.mtl", data, size);
    viewer::LoadedScene scene;
    try {
        viewer::AppendWithFastReader(scene, path, viewer::UpAxis{});
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const viewer::SceneMesh& mesh : scene.meshes) RequireConsistent(mesh);
    return 0;
}
