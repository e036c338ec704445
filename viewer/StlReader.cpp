// STL files, binary and ASCII. STL repeats each corner in every triangle that
// meets at it: corners with bit-identical coordinates are joined into one
// vertex, as assimp's post-processing does, and each triangle keeps its own flat normal through
// separate normal corners, so hard edges stay hard.
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "FastMeshReaders.h"
#include "KeyNumbering.h"
#include "TextScanner.h"
#include "host/Vec3.h"

namespace viewer {

namespace {

// 84 is the 80-byte header plus the 4-byte triangle count. Each 50-byte record is a 12-byte
// normal, three 12-byte corners and a 2-byte attribute field.
constexpr std::size_t kHeaderBytes = 84, kTriangleBytes = 50;
// Progress is reported every 65536 triangles (binary) or words (ASCII).
constexpr std::size_t kReportEvery = 1 << 16;

// The triangles' own flat normals, one per triangle.
class FlatTriangles {
public:
    FlatTriangles(host::MeshArrays& mesh, std::size_t expectedTriangles)
        : mesh(mesh), vertices(expectedTriangles / 2) {
        mesh.triangles.reserve(expectedTriangles * 3);
        mesh.normals.reserve(expectedTriangles * 3);
        mesh.normalTriangles.reserve(expectedTriangles * 3);
    }

    void Add(const float corners[9]) {
        const host::Vec3 a = host::Vec3::Load(corners), b = host::Vec3::Load(corners + 3),
                         c = host::Vec3::Load(corners + 6);
        // Taken from the corners' winding, not the file's stored normal; a triangle without area
        // gets (0, 1, 0).
        host::Vec3 normal = Cross(b - a, c - a);
        const float length = Length(normal);
        normal = length > 0 ? normal * (1 / length) : host::Vec3{0, 1, 0};
        // All three corners share this one normal through normalTriangles, so neighbouring faces
        // never smooth together.
        const auto index = uint32_t(mesh.normals.size() / 3);
        mesh.normals.insert(mesh.normals.end(), {normal.x, normal.y, normal.z});
        for (int k = 0; k < 3; ++k) {
            // The three floats' bits are the key, so 0.0 and -0.0 stay separate vertices while
            // exact repeats share one number.
            mesh.triangles.push_back(vertices.Number(std::bit_cast<KeyNumbering::Key>(
                std::array<float, 3>{corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]})));
            mesh.normalTriangles.push_back(index);
        }
    }

    // Corners with bit-identical coordinates became one vertex.
    void Finish() {
        const std::vector<KeyNumbering::Key> keys = vertices.TakeKeys();
        mesh.positions.resize(keys.size() * 3);
        // A file without triangles leaves no positions, and the guard keeps memcpy away from an
        // empty vector's data.
        if (!keys.empty())
            std::memcpy(mesh.positions.data(), keys.data(), mesh.positions.size() * sizeof(float));
    }

private:
    host::MeshArrays& mesh;
    KeyNumbering vertices;
};

bool LooksLikeText(std::string_view bytes) {
    TextScanner scanner(bytes);
    // Binary headers may also start with solid, so ReadStl checks the exact binary size before
    // calling this.
    return scanner.Word() == "solid";
}

void ReadBinary(ModelFile& file, FlatTriangles& triangles, uint32_t count) {
    const char* record = file.Bytes().data() + kHeaderBytes;
    for (uint32_t t = 0; t < count; ++t, record += kTriangleBytes) {
        float corners[9];
        std::memcpy(corners, record + 12, sizeof corners);  // after the facet normal
        triangles.Add(corners);
        if (t % kReportEvery == 0) file.Passed(record);
    }
}

void ReadAscii(ModelFile& file, FlatTriangles& triangles) {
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

// Always one mesh, with all of the file's triangles joined into it.
std::vector<SceneMesh> ReadStl(ModelFile& file) {
    const std::string_view bytes = file.Bytes();
    std::vector<SceneMesh> meshes(1);
    uint32_t count = 0;
    // Bytes 80 to 83 hold the count, read in the machine's byte order.
    if (bytes.size() >= kHeaderBytes) std::memcpy(&count, bytes.data() + 80, sizeof count);
    // Exact size only: 2 triangles make 84 + 2 × 50 = 184 bytes.
    const bool binarySized = bytes.size() >= kHeaderBytes &&
                             bytes.size() == kHeaderBytes + kTriangleBytes * std::size_t(count);
    if (!binarySized && LooksLikeText(bytes)) {
        // The size divided by 256 is only a rough guess for the reservations.
        FlatTriangles triangles(meshes[0].arrays, bytes.size() / 256);
        ReadAscii(file, triangles);
        triangles.Finish();
        return meshes;
    }
    if (bytes.size() < kHeaderBytes)
        throw std::runtime_error("too short for a binary STL file and not an ASCII one");
    // A count of 10 in a 204-byte file reports that it ends after 2. A file longer than its count
    // needs is read for count triangles, and the rest is ignored.
    if (bytes.size() < kHeaderBytes + kTriangleBytes * std::size_t(count))
        throw std::runtime_error("the binary STL file says it holds " + std::to_string(count) +
                                 " triangles but ends after " +
                                 std::to_string((bytes.size() - kHeaderBytes) / kTriangleBytes));
    FlatTriangles triangles(meshes[0].arrays, count);
    ReadBinary(file, triangles, count);
    triangles.Finish();
    return meshes;
}

} // namespace viewer
