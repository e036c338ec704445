/*
 * Drops the faces that touch a vertex with a non-finite coordinate, then the vertices that no kept
 * face uses, and compacts every index array and per-vertex attribute to match. Vertex states are
 * found first, faces are filtered next, and the surviving vertices are renumbered in their old
 * order before any values move.
 */
#include "viewer/files/BadVertices.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace viewer {

namespace {

constexpr uint32_t kUnused = UINT32_MAX;

// What is known of a vertex.
enum : uint8_t { kUnseen, kBad, kUsed };

// Keeps the triangles marked in `keep`, in order, in one index array.
void KeepTriangles(std::vector<uint32_t>& indices, const std::vector<uint8_t>& keep) {
    // An absent index array stays empty; a present one must hold a triple for each entry in keep.
    if (indices.empty()) return;
    std::size_t out = 0;
    // Compacting in place works because out never passes the read position t * 3 + k.
    for (std::size_t t = 0; t < keep.size(); ++t)
        if (keep[t])
            for (int k = 0; k < 3; ++k) indices[out++] = indices[t * 3 + k];
    indices.resize(out);
}

// Moves each kept vertex's `width` values to its new number.
template <typename T>
void Renumber(std::vector<T>& values, std::size_t width, const std::vector<uint32_t>& newIndex) {
    // Arrays not sized per vertex, such as empty colours, are left untouched.
    if (values.size() != newIndex.size() * width) return;  // not per vertex
    std::size_t kept = 0;
    for (std::size_t v = 0; v < newIndex.size(); ++v) {
        if (newIndex[v] == kUnused) continue;
        for (std::size_t k = 0; k < width; ++k) values[kept * width + k] = values[v * width + k];
        ++kept;
    }
    values.resize(kept * width);
}

} // namespace

VertexCleanup DropBadVertices(host::MeshArrays& mesh) {
    const std::size_t vertices = mesh.positions.size() / 3;
    const std::size_t triangles = mesh.triangles.size() / 3;
    std::vector<uint8_t> state(vertices, kUnseen);
    for (std::size_t v = 0; v < vertices; ++v)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(mesh.positions[v * 3 + k])) state[v] = kBad;

    VertexCleanup cleanup;
    std::vector<uint8_t> keep(triangles, 1);
    for (std::size_t t = 0; t < triangles; ++t) {
        const uint32_t* corner = &mesh.triangles[t * 3];
        if (state[corner[0]] == kBad || state[corner[1]] == kBad || state[corner[2]] == kBad) {
            keep[t] = 0;
            ++cleanup.facesDropped;
        }
    }
    // Use is marked only from kept faces, so a vertex reached only by dropped faces stays unseen
    // and is dropped too.
    for (std::size_t t = 0; t < triangles; ++t)
        if (keep[t])
            for (int k = 0; k < 3; ++k) state[mesh.triangles[t * 3 + k]] = kUsed;

    std::vector<uint32_t> newIndex(vertices, kUnused);
    uint32_t next = 0;
    for (std::size_t v = 0; v < vertices; ++v)
        if (state[v] == kUsed) newIndex[v] = next++;
    cleanup.verticesDropped = vertices - next;
    if (cleanup.facesDropped == 0 && cleanup.verticesDropped == 0) return cleanup;

    for (std::vector<uint32_t>* indices :
         {&mesh.triangles, &mesh.normalTriangles, &mesh.binormalTriangles, &mesh.tangentTriangles,
          &mesh.texCoordTriangles})
        KeepTriangles(*indices, keep);
    // Only the position indices are remapped; other index arrays point into their own value
    // arrays, which stay as they are.
    for (uint32_t& index : mesh.triangles) index = newIndex[index];
    Renumber(mesh.positions, 3, newIndex);
    Renumber(mesh.colours, 1, newIndex);
    // Attributes with their own index arrays keep all their values.
    if (mesh.normalTriangles.empty()) Renumber(mesh.normals, 3, newIndex);
    if (mesh.binormalTriangles.empty()) Renumber(mesh.binormals, 3, newIndex);
    if (mesh.tangentTriangles.empty()) Renumber(mesh.tangents, 3, newIndex);
    if (mesh.texCoordTriangles.empty()) Renumber(mesh.texCoords, 2, newIndex);
    return cleanup;
}

} // namespace viewer
