// Writes a closed, bumpy torus of about the asked number of triangles as a
// binary PLY, a binary STL or an OBJ file, for timing the viewer's readers on
// highpoly files without shipping any.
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

    uint32_t Vertices() const { return rings * segments; }
    uint64_t Triangles() const { return uint64_t(Vertices()) * 2; }

    void Position(uint32_t vertex, float out[3]) const {
        const uint32_t ring = vertex / segments, segment = vertex % segments;
        const double u = 2 * M_PI * segment / segments, v = 2 * M_PI * ring / rings;
        const double bump = 0.02 * std::sin(37 * u) * std::sin(23 * v);
        const double tube = 0.35 + bump;
        out[0] = float((1 + tube * std::cos(v)) * std::cos(u));
        out[1] = float(tube * std::sin(v));
        out[2] = float((1 + tube * std::cos(v)) * std::sin(u));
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

void WritePly(const Torus& torus, std::FILE* file) {
    std::fprintf(file,
                 "ply\nformat binary_little_endian 1.0\nelement vertex %u\nproperty float x\n"
                 "property float y\nproperty float z\nelement face %llu\n"
                 "property list uchar int vertex_indices\nend_header\n",
                 torus.Vertices(), (unsigned long long)torus.Triangles());
    for (uint32_t v = 0; v < torus.Vertices(); ++v) {
        float p[3];
        torus.Position(v, p);
        std::fwrite(p, sizeof p, 1, file);
    }
    for (uint64_t t = 0; t < torus.Triangles(); ++t) {
        unsigned char record[13] = {3};
        uint32_t corners[3];
        torus.Triangle(t, corners);
        std::memcpy(record + 1, corners, sizeof corners);
        std::fwrite(record, sizeof record, 1, file);
    }
}

void WriteStl(const Torus& torus, std::FILE* file) {
    char header[80] = "generated torus";
    std::fwrite(header, sizeof header, 1, file);
    const uint32_t count = uint32_t(torus.Triangles());
    std::fwrite(&count, sizeof count, 1, file);
    for (uint64_t t = 0; t < torus.Triangles(); ++t) {
        uint32_t corners[3];
        torus.Triangle(t, corners);
        float record[12] = {};  // a zero facet normal: readers derive it
        for (int k = 0; k < 3; ++k) torus.Position(corners[k], record + 3 + 3 * k);
        std::fwrite(record, sizeof record, 1, file);
        const uint16_t attributes = 0;
        std::fwrite(&attributes, sizeof attributes, 1, file);
    }
}

void WriteObj(const Torus& torus, std::FILE* file) {
    std::fprintf(file, "# generated torus\n");
    for (uint32_t v = 0; v < torus.Vertices(); ++v) {
        float p[3];
        torus.Position(v, p);
        std::fprintf(file, "v %.6g %.6g %.6g\n", p[0], p[1], p[2]);
    }
    for (uint64_t t = 0; t < torus.Triangles(); ++t) {
        uint32_t c[3];
        torus.Triangle(t, c);
        std::fprintf(file, "f %u %u %u\n", c[0] + 1, c[1] + 1, c[2] + 1);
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
    const uint32_t segments = std::max(3u, uint32_t(std::sqrt(triangles / 2) * 2));
    const uint32_t rings = std::max(3u, uint32_t(triangles / 2 / segments));
    const Torus torus{rings, segments};
    std::FILE* file = std::fopen(argv[3], "wb");
    if (file == nullptr) {
        std::perror(argv[3]);
        return 1;
    }
    if (format == "ply")
        WritePly(torus, file);
    else if (format == "stl")
        WriteStl(torus, file);
    else if (format == "obj")
        WriteObj(torus, file);
    else {
        std::fprintf(stderr, "unknown format %s\n", argv[1]);
        return 2;
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
