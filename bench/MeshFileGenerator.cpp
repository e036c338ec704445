// Writes a closed, bumpy torus of about the asked number of triangles as a
// binary PLY, a binary STL or an OBJ file, for timing the viewer's readers on
// highpoly files without shipping any. A 128M-triangle PLY (2.4 GB) takes
// about as long as the disk needs to take it: the sines come from a table
// per grid row and column, and the records go out in blocks of megabytes.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Torus {
    uint32_t rings, segments;  // vertices around the tube and around the hole
    // Per segment (around the hole) and per ring (around the tube).
    std::vector<double> cosU, sinU, bumpU, cosV, sinV, bumpV;

    Torus(uint32_t rings, uint32_t segments) : rings(rings), segments(segments) {
        for (uint32_t segment = 0; segment < segments; ++segment) {
            const double u = 2 * M_PI * segment / segments;
            cosU.push_back(std::cos(u)), sinU.push_back(std::sin(u)), bumpU.push_back(std::sin(37 * u));
        }
        for (uint32_t ring = 0; ring < rings; ++ring) {
            const double v = 2 * M_PI * ring / rings;
            cosV.push_back(std::cos(v)), sinV.push_back(std::sin(v)), bumpV.push_back(std::sin(23 * v));
        }
    }

    uint32_t Vertices() const { return rings * segments; }
    uint64_t Triangles() const { return uint64_t(Vertices()) * 2; }

    void Position(uint32_t vertex, float out[3]) const {
        const uint32_t ring = vertex / segments, segment = vertex % segments;
        const double tube = 0.35 + 0.02 * bumpU[segment] * bumpV[ring];
        out[0] = float((1 + tube * cosV[ring]) * cosU[segment]);
        out[1] = float(tube * sinV[ring]);
        out[2] = float((1 + tube * cosV[ring]) * sinU[segment]);
    }

    // Two triangles per grid cell, counter-clockwise seen from outside.
    void Triangle(uint64_t triangle, uint32_t out[3]) const {
        const uint32_t cell = uint32_t(triangle / 2);
        const uint32_t ring = cell / segments, segment = cell % segments;
        const uint32_t a = ring * segments + segment;
        const uint32_t b = ring * segments + (segment + 1) % segments;
        const uint32_t c = ((ring + 1) % rings) * segments + segment;
        const uint32_t d = ((ring + 1) % rings) * segments + (segment + 1) % segments;
        if (triangle % 2 == 0) {
            out[0] = a, out[1] = c, out[2] = b;
        } else {
            out[0] = b, out[1] = c, out[2] = d;
        }
    }
};

// Gathers records into one block and writes it whole; a short write ends
// the program with the reason, so no truncated file passes for a model.
class BlockWriter {
public:
    BlockWriter(std::FILE* file, const char* name) : file(file), name(name) { block.reserve(kBlock); }
    ~BlockWriter() { Flush(); }

    void Append(const void* bytes, size_t size) {
        if (block.size() + size > kBlock) Flush();
        block.insert(block.end(), static_cast<const char*>(bytes), static_cast<const char*>(bytes) + size);
    }
    void Append(const std::string& text) { Append(text.data(), text.size()); }

    void Flush() {
        if (!block.empty() && std::fwrite(block.data(), 1, block.size(), file) != block.size()) {
            std::perror(name);
            std::exit(1);
        }
        block.clear();
    }

private:
    static constexpr size_t kBlock = 8 << 20;
    std::FILE* file;
    const char* name;
    std::vector<char> block;
};

void WritePly(const Torus& torus, BlockWriter& out) {
    out.Append("ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(torus.Vertices()) +
               "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
               std::to_string(torus.Triangles()) + "\nproperty list uchar int vertex_indices\nend_header\n");
    for (uint32_t v = 0; v < torus.Vertices(); ++v) {
        float p[3];
        torus.Position(v, p);
        out.Append(p, sizeof p);
    }
    for (uint64_t t = 0; t < torus.Triangles(); ++t) {
        unsigned char record[13] = {3};
        uint32_t corners[3];
        torus.Triangle(t, corners);
        std::memcpy(record + 1, corners, sizeof corners);
        out.Append(record, sizeof record);
    }
}

void WriteStl(const Torus& torus, BlockWriter& out) {
    char header[80] = "generated torus";
    out.Append(header, sizeof header);
    const uint32_t count = uint32_t(torus.Triangles());
    out.Append(&count, sizeof count);
    for (uint64_t t = 0; t < torus.Triangles(); ++t) {
        uint32_t corners[3];
        torus.Triangle(t, corners);
        // A zero facet normal (readers derive it), three corners and no
        // attributes: 50 bytes.
        char record[50] = {};
        for (int k = 0; k < 3; ++k) {
            float p[3];
            torus.Position(corners[k], p);
            std::memcpy(record + 12 + 12 * k, p, sizeof p);
        }
        out.Append(record, sizeof record);
    }
}

// " x y z" to six significant digits, as printf's %g writes them.
template <size_t N>
size_t PrintFloats(char (&line)[N], size_t at, const float* values) {
    for (int k = 0; k < 3; ++k) {
        line[at++] = ' ';
        at = size_t(std::to_chars(line + at, line + N, values[k], std::chars_format::general, 6).ptr - line);
    }
    return at;
}

void WriteObj(const Torus& torus, BlockWriter& out) {
    out.Append(std::string("# generated torus\n"));
    char line[96];
    for (uint32_t v = 0; v < torus.Vertices(); ++v) {
        float p[3];
        torus.Position(v, p);
        line[0] = 'v';
        size_t at = PrintFloats(line, 1, p);
        line[at++] = '\n';
        out.Append(line, at);
    }
    for (uint64_t t = 0; t < torus.Triangles(); ++t) {
        uint32_t c[3];
        torus.Triangle(t, c);
        line[0] = 'f';
        size_t at = 1;
        for (uint32_t corner : c) {
            line[at++] = ' ';
            at = size_t(std::to_chars(line + at, line + sizeof line, corner + 1).ptr - line);
        }
        line[at++] = '\n';
        out.Append(line, at);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ply|stl|obj TRIANGLES FILE\n", argv[0]);
        return 2;
    }
    const std::string format = argv[1];
    const double triangles = std::atof(argv[2]);
    if (format != "ply" && format != "stl" && format != "obj") {
        std::fprintf(stderr, "unknown format %s\n", argv[1]);
        return 2;
    }
    // Vertex indices are 32-bit in every format written.
    if (!(triangles > 0 && triangles <= 4e9)) {
        std::fprintf(stderr, "TRIANGLES must be between 1 and 4e9, not %s\n", argv[2]);
        return 2;
    }
    const uint32_t segments = std::max(3u, uint32_t(std::sqrt(triangles / 2) * 2));
    const uint32_t rings = std::max(3u, uint32_t(triangles / 2 / segments));
    const Torus torus(rings, segments);
    std::FILE* file = std::fopen(argv[3], "wb");
    if (file == nullptr) {
        std::perror(argv[3]);
        return 1;
    }
    {
        BlockWriter out(file, argv[3]);
        if (format == "ply")
            WritePly(torus, out);
        else if (format == "stl")
            WriteStl(torus, out);
        else
            WriteObj(torus, out);
    }
    if (std::fclose(file) != 0) {
        std::perror(argv[3]);
        return 1;
    }
    return 0;
}
