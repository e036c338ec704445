/*
 * Parses OFF text through OffReader, which hands out only lines with content, strips comments, and
 * throws with the file's path on any failure. ReadOffFile reads the keyword and counts, then the
 * vertex lines, then the face lines, which it fans into triangles.
 */
#include "tests/common/OffFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

class OffReader {
public:
    explicit OffReader(const std::filesystem::path& path) : path(path), file(path) {
        if (!file) Fail("cannot be opened");
    }

    // The next line with content, comments removed.
    std::istringstream NextLine() {
        std::string line;
        while (std::getline(file, line)) {
            // Everything from '#' on is dropped; with no '#', find gives npos and the whole line
            // stays.
            line = line.substr(0, line.find('#'));
            if (line.find_first_not_of(" \t\r") != std::string::npos) return std::istringstream(line);
        }
        // Fail never returns, so running out of lines while more are expected always ends in an
        // exception.
        Fail("ends early");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(path.string() + ": " + what);
    }

private:
    std::filesystem::path path;
    std::ifstream file;
};

} // namespace

host::MeshArrays ReadOffFile(const std::filesystem::path& path) {
    OffReader reader(path);
    std::istringstream line = reader.NextLine();
    std::string keyword;
    line >> keyword;
    if (keyword != "OFF") reader.Fail("is not an OFF file");
    size_t vertexCount = 0, faceCount = 0;
    // The counts may share the keyword's line.
    if (!(line >> vertexCount)) line = reader.NextLine(), line >> vertexCount;
    if (!(line >> faceCount)) reader.Fail("has no face count");

    host::MeshArrays mesh;
    mesh.positions.reserve(vertexCount * 3);
    for (size_t v = 0; v < vertexCount; ++v) {
        line = reader.NextLine();
        float x, y, z;
        if (!(line >> x >> y >> z)) reader.Fail("has a bad vertex " + std::to_string(v));
        mesh.positions.insert(mesh.positions.end(), {x, y, z});
    }
    for (size_t f = 0; f < faceCount; ++f) {
        line = reader.NextLine();
        size_t corners = 0;
        line >> corners;
        std::vector<uint32_t> polygon(corners);
        for (uint32_t& index : polygon)
            if (!(line >> index) || index >= vertexCount) reader.Fail("has a bad face " + std::to_string(f));
        // A quad 4 5 6 7 becomes (4,5,6) and (4,6,7); a face of fewer than three corners adds
        // nothing.
        for (size_t k = 2; k < corners; ++k)
            mesh.triangles.insert(mesh.triangles.end(), {polygon[0], polygon[k - 1], polygon[k]});
    }
    return mesh;
}
