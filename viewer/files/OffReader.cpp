// OFF files (Geomview): the "OFF" keyword with its prefixes for texture
// coordinates (ST), colours (C) and normals (N), the counts, the vertices and
// the polygons. Colours after a face's indices are stepped over.
#include <algorithm>
#include <string>

#include "viewer/files/ColourPacking.h"
#include "viewer/files/FastMeshReaders.h"
#include "viewer/files/PolygonFan.h"
#include "viewer/files/TextScanner.h"

namespace viewer {

namespace {

// Which optional attributes each vertex line carries, as the keyword's prefixes announce them.
struct Layout {
    bool uvs = false, colours = false, normals = false;
};

// Prefixes are taken off in the fixed order ST, C, N, and what remains must be exactly "OFF".
// "STCNOFF" sets all three flags, while "NCOFF" loses its N and then fails on the leftover "COFF".
Layout ParseKeyword(TextScanner& scanner) {
    std::string_view keyword = scanner.Word();
    Layout layout;
    if (keyword.substr(0, 2) == "ST") layout.uvs = true, keyword.remove_prefix(2);
    if (keyword.substr(0, 1) == "C") layout.colours = true, keyword.remove_prefix(1);
    if (keyword.substr(0, 1) == "N") layout.normals = true, keyword.remove_prefix(1);
    if (keyword != "OFF") scanner.Fail("not an OFF file (no OFF keyword)");
    return layout;
}

// COFF colours come as bytes or as fractions; a file uses one or the other.
std::vector<uint32_t> PackColours(const std::vector<float>& rgba) {
    // The largest channel over the whole file, alpha included, picks the scale for every colour.
    // One value of 200 anywhere makes all of them bytes, so 200 becomes 200/255, about 0.78.
    const float largest = rgba.empty() ? 0 : *std::max_element(rgba.begin(), rgba.end());
    const float scale = largest > 1.0f ? 1.0f / 255.0f : 1.0f;
    std::vector<uint32_t> packed;
    packed.reserve(rgba.size() / 4);
    // The i + 3 bound leaves out an incomplete group of fewer than four values at the end.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        packed.push_back(PackArgb(rgba[i] * scale, rgba[i + 1] * scale, rgba[i + 2] * scale,
                                  rgba[i + 3] * scale));
    return packed;
}

} // namespace

std::vector<SceneMesh> ReadOff(ModelFile& file) {
    TextScanner scanner(file.Bytes());
    const Layout layout = ParseKeyword(scanner);
    const int64_t vertexCount = scanner.Integer("the vertex count");
    const int64_t faceCount = scanner.Integer("the face count");
    // The edge count is read only to step over it.
    scanner.Integer("the edge count");
    // Each vertex and face takes at least two bytes: a larger count is a lie
    // that must not reserve memory.
    const auto limit = int64_t(file.Bytes().size() / 2);
    // A negative count, or one beyond half the file's size, fails before the reserves below can
    // act on it.
    if (vertexCount < 0 || faceCount < 0 || vertexCount > limit || faceCount > limit)
        scanner.Fail("vertex or face count out of range for the file's size");

    // An OFF file always makes exactly one mesh.
    std::vector<SceneMesh> meshes(1);
    host::MeshArrays& mesh = meshes[0].arrays;
    std::vector<float> rgba;
    mesh.positions.reserve(std::size_t(vertexCount) * 3);
    for (int64_t v = 0; v < vertexCount; ++v) {
        for (int k = 0; k < 3; ++k) mesh.positions.push_back(scanner.Float("a coordinate"));
        if (layout.normals)
            for (int k = 0; k < 3; ++k) mesh.normals.push_back(scanner.Float("a normal"));
        if (layout.colours) {
            for (int k = 0; k < 3; ++k) rgba.push_back(scanner.Float("a colour"));
            float alpha = 1;
            // With no fourth number on the line, alpha follows the scale blue suggests: 255 after
            // a blue above 1, else 1. Either way the vertex comes out opaque once packed.
            if (!scanner.FloatInLine(alpha)) alpha = rgba.back() > 1 ? 255.0f : 1.0f;
            rgba.push_back(alpha);
        }
        if (layout.uvs)
            for (int k = 0; k < 2; ++k)
                mesh.texCoords.push_back(scanner.Float("a texture coordinate"));
        // Whatever else the vertex line holds is passed over here.
        scanner.NextLine();
        if (v % kReportEvery == 0) file.Passed(scanner.Position());
    }
    // Packing waits until every vertex is read, because the scale depends on the largest value in
    // the file.
    if (layout.colours) mesh.colours = PackColours(rgba);
    rgba = {};

    mesh.triangles.reserve(std::size_t(faceCount) * 3);
    for (int64_t f = 0; f < faceCount; ++f) {
        // A face cannot have more corners than there are vertices, which also bounds the loop
        // below.
        const int64_t corners = scanner.Integer("a face's corner count");
        if (corners < 0 || corners > vertexCount)
            scanner.Fail("a face with " + std::to_string(corners) + " corners");
        PolygonFan fan(mesh.triangles);
        for (int64_t k = 0; k < corners; ++k) {
            const int64_t index = scanner.Integer("a vertex index");
            if (index < 0 || index >= vertexCount)
                scanner.Fail("a face refers to vertex " + std::to_string(index) + " of " +
                             std::to_string(vertexCount));
            fan.Add(uint32_t(index));
        }
        // Moving to the next line steps over any colour values after the face's indices.
        scanner.NextLine();
        if (f % kReportEvery == 0) file.Passed(scanner.Position());
    }
    return meshes;
}

} // namespace viewer
