#include "viewer/files/FastMeshReaders.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "viewer/files/FileExtension.h"
#include "viewer/files/MeshCompletion.h"
#include "viewer/files/ScanRepairs.h"

namespace viewer {

namespace fs = std::filesystem;

namespace {

// assimp drops normals that are all zero, as some exporters write them as
// placeholders, and makes its own.
bool AllZero(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; });
}

bool AllFinite(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// A step at a time over every mesh, so that each step is told once.
void Complete(const std::vector<host::MeshArrays*>& meshes, UpAxis up, ScanRepairs& repairs,
              const StepStarted& started) {
    RepairScans(meshes, repairs, started);
    for (host::MeshArrays* mesh : meshes) {
        // Normals that are not all numbers are made again, as if absent;
        // texture coordinates cannot be, and would leave the triangle unlit
        // black.
        if (AllZero(mesh->normals) || !AllFinite(mesh->normals)) {
            mesh->normals.clear();
            mesh->normalTriangles.clear();
        }
        if (!AllFinite(mesh->texCoords))
            throw std::runtime_error("a texture coordinate is not a finite number");
    }
    CompleteMeshes(meshes, up, started);
}

// One line a format; a reader that needs no texture list ignores it.
constexpr FastReader kReaders[] = {
    {".ply", ReadPly},
    {".stl", [](ModelFile& file, std::vector<TextureSource>&) { return ReadStl(file); }},
    {".obj", ReadObj},
    {".off", [](ModelFile& file, std::vector<TextureSource>&) { return ReadOff(file); }},
};

std::size_t FindOrAdd(std::vector<TextureSource>& textures, TextureSource texture) {
    for (std::size_t i = 0; i < textures.size(); ++i)
        if (textures[i].name == texture.name) return i;
    textures.push_back(std::move(texture));
    return textures.size() - 1;
}

} // namespace

std::span<const FastReader> FastReaders() { return kReaders; }

const FastReader* FindFastReader(const fs::path& file) {
    const std::string extension = LowerCaseExtension(file);
    for (const FastReader& reader : kReaders)
        if (reader.extension == extension) return &reader;
    return nullptr;
}

void AppendWithFastReader(LoadedScene& scene, const fs::path& file, UpAxis up,
                          ReadingWatcher* watcher) {
    const FastReader* reader = FindFastReader(file);
    if (reader == nullptr) throw std::runtime_error("it is not a PLY, STL, OBJ or OFF file");
    std::vector<TextureSource> textures;
    std::vector<SceneMesh> meshes;
    {
        ModelFile model(file, watcher);
        meshes = reader->read(model, textures);
    }
    std::erase_if(meshes, [](const SceneMesh& m) { return m.arrays.triangles.empty(); });
    if (meshes.empty()) throw std::runtime_error("it has no triangles");
    ScanRepairs repairs{scene.repairs.keepWinding};
    std::vector<host::MeshArrays*> arrays;
    for (SceneMesh& mesh : meshes) arrays.push_back(&mesh.arrays);
    Complete(arrays, up, repairs, [&](CompletionStep step) {
        if (watcher) watcher->Completing(file, step);
    });
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        const std::string own = meshes[m].name.empty() ? std::to_string(m) : meshes[m].name;
        meshes[m].name = file.filename().string() + ":" + own;
    }

    std::erase_if(meshes, [](const SceneMesh& m) { return m.arrays.triangles.empty(); });
    if (meshes.empty())
        throw std::runtime_error("no face is left: every face uses a vertex with a coordinate "
                                 "that is not a finite number");

    // Nothing can fail from here on, so the scene changes only now.
    scene.repairs.Add(repairs);
    std::vector<std::size_t> sceneIndex;
    for (TextureSource& texture : textures)
        sceneIndex.push_back(FindOrAdd(scene.textures, std::move(texture)));
    for (SceneMesh& mesh : meshes) {
        for (std::optional<std::size_t>* texture :
             {&mesh.textures.diffuse, &mesh.textures.normal, &mesh.textures.specular})
            if (*texture) *texture = sceneIndex.at(**texture);
        scene.meshes.push_back(std::move(mesh));
    }
}

} // namespace viewer
