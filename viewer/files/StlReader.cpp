// STL files, binary and ASCII. STL repeats each corner in every triangle that
// meets at it: corners with bit-identical coordinates are joined into one
// vertex, as assimp's post-processing does. Facet normals are skipped: they
// say nothing of how the surface bends between facets, so the mesh gets
// crease normals like any file without normals.
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "viewer/files/FastMeshReaders.h"
#include "viewer/files/KeyNumbering.h"
#include "viewer/files/TextScanner.h"

namespace viewer {

namespace {

constexpr std::size_t kHeaderBytes = 84, kTriangleBytes = 50;

class JoinedTriangles {
public:
    JoinedTriangles(host::MeshArrays& mesh, std::size_t expectedTriangles)
        : mesh(mesh), vertices(expectedTriangles / 2) {
        mesh.triangles.reserve(expectedTriangles * 3);
    }

    void Add(const float corners[9]) {
        for (int k = 0; k < 3; ++k)
            mesh.triangles.push_back(vertices.Number(std::bit_cast<KeyNumbering::Key>(
                std::array<float, 3>{corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]})));
    }

    // Corners with bit-identical coordinates became one vertex.
    void Finish() {
        const std::vector<KeyNumbering::Key> keys = vertices.TakeKeys();
        mesh.positions.resize(keys.size() * 3);
        if (!keys.empty())
            std::memcpy(mesh.positions.data(), keys.data(), mesh.positions.size() * sizeof(float));
    }

private:
    host::MeshArrays& mesh;
    KeyNumbering vertices;
};

bool LooksLikeText(std::string_view bytes) {
    TextScanner scanner(bytes);
    return scanner.Word() == "solid";
}

void ReadBinary(ModelFile& file, JoinedTriangles& triangles, uint32_t count) {
    const char* record = file.Bytes().data() + kHeaderBytes;
    for (uint32_t t = 0; t < count; ++t, record += kTriangleBytes) {
        float corners[9];
        std::memcpy(corners, record + 12, sizeof corners);  // after the facet normal
        triangles.Add(corners);
        if (t % kReportEvery == 0) file.Passed(record);
    }
}

void ReadAscii(ModelFile& file, JoinedTriangles& triangles) {
    TextScanner scanner(file.Bytes());
    std::vector<float> polygon;
    std::size_t words = 0;
    while (true) {
        const std::string_view word = scanner.Word();
        if (word.empty()) break;
        if (word == "vertex") {
            for (int k = 0; k < 3; ++k) polygon.push_back(scanner.Float("a coordinate"));
        } else if (word == "normal") {
            for (int k = 0; k < 3; ++k) scanner.Float("a normal");
        } else if (word == "endloop") {
            // A fan around the first corner.
            for (std::size_t i = 2; i < polygon.size() / 3; ++i) {
                float corners[9];
                std::memcpy(corners, polygon.data(), 12);
                std::memcpy(corners + 3, &polygon[(i - 1) * 3], 24);
                triangles.Add(corners);
            }
            polygon.clear();
        } else if (word == "solid" || word == "endsolid") {
            scanner.RestOfLine();  // the solid's name
        } else if (word != "facet" && word != "outer" && word != "loop" && word != "endfacet") {
            scanner.Fail("unexpected " + Quoted(word) + " in an ASCII STL file");
        }
        if (++words % kReportEvery == 0) file.Passed(scanner.Position());
    }
    if (!polygon.empty()) scanner.Fail("the file ends inside a facet");
}

} // namespace

std::vector<SceneMesh> ReadStl(ModelFile& file) {
    const std::string_view bytes = file.Bytes();
    std::vector<SceneMesh> meshes(1);
    uint32_t count = 0;
    if (bytes.size() >= kHeaderBytes) std::memcpy(&count, bytes.data() + 80, sizeof count);
    const bool binarySized = bytes.size() >= kHeaderBytes &&
                             bytes.size() == kHeaderBytes + kTriangleBytes * std::size_t(count);
    if (!binarySized && LooksLikeText(bytes)) {
        JoinedTriangles triangles(meshes[0].arrays, bytes.size() / 256);
        ReadAscii(file, triangles);
        triangles.Finish();
        return meshes;
    }
    if (bytes.size() < kHeaderBytes)
        throw std::runtime_error("too short for a binary STL file and not an ASCII one");
    if (bytes.size() < kHeaderBytes + kTriangleBytes * std::size_t(count))
        throw std::runtime_error("the binary STL file says it holds " + std::to_string(count) +
                                 " triangles but ends after " +
                                 std::to_string((bytes.size() - kHeaderBytes) / kTriangleBytes));
    // Bytes past the counted triangles are triangles the count leaves out,
    // or a file that is not what it says.
    if (bytes.size() > kHeaderBytes + kTriangleBytes * std::size_t(count))
        throw std::runtime_error("the binary STL file says it holds " + std::to_string(count) +
                                 " triangles but has " +
                                 std::to_string(bytes.size() - kHeaderBytes -
                                                kTriangleBytes * std::size_t(count)) +
                                 " bytes more");
    JoinedTriangles triangles(meshes[0].arrays, count);
    ReadBinary(file, triangles, count);
    triangles.Finish();
    return meshes;
}

} // namespace viewer
