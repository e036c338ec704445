// Readers made for highpoly files in the formats scans and printed parts come
// in (PLY, STL, OBJ, OFF): each streams its file straight into the compact
// arrays host meshes keep, where assimp would hold several copies of every
// vertex on the way. assimp reads every other format.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "viewer/files/LoadedScene.h"
#include "viewer/files/ModelFile.h"
#include "viewer/files/ReadingWatcher.h"
#include "viewer/files/UpAxis.h"

namespace viewer {

// A format with a reader of its own: the extension (lower case, with its dot)
// that names it, and the reader.
struct FastReader {
    std::string_view extension;
    std::vector<SceneMesh> (*read)(ModelFile& file, std::vector<TextureSource>& textures);
};

// Every format read here, one entry each.
std::span<const FastReader> FastReaders();

// The reader for the file's extension, whatever its case; nullptr for a
// format that assimp reads.
const FastReader* FindFastReader(const std::filesystem::path& file);

// Appends the file's meshes, and the colours and textures an OBJ file's
// materials give them, to the scene, completed as assimp's meshes are
// (MeshCompletion.h) and turned so that `up` points up, telling the watcher,
// if any, how the reading goes. Throws std::runtime_error with the reason
// alone (also for a file FindFastReader has no reader for); the scene is
// then unchanged.
void AppendWithFastReader(LoadedScene& scene, const std::filesystem::path& file, UpAxis up,
                          ReadingWatcher* watcher = nullptr);

// The readers, one per file: meshes with positions and triangles (three
// vertex indices each, polygons split into fans), and what the file holds of
// normals, texture coordinates and vertex colours (STL's facet normals count
// as none). A mesh's name is its own name in the file or empty. Each reader
// refuses indices out of range; the caller drops the faces on coordinates
// that are not finite (ScanRepairs.h).
std::vector<SceneMesh> ReadPly(ModelFile& file, std::vector<TextureSource>& textures);
std::vector<SceneMesh> ReadStl(ModelFile& file);
std::vector<SceneMesh> ReadObj(ModelFile& file, std::vector<TextureSource>& textures);
std::vector<SceneMesh> ReadOff(ModelFile& file);

} // namespace viewer
