/*
 * Builds meshes for the acceleration tests as flat position arrays, three floats per vertex, plus
 * index triples. FromTriangles gives each corner a vertex of its own, and RandomTriangles and
 * DoublingTriangles build corner lists and hand them to it. Sphere and Cube instead share vertices
 * and write their indices directly.
 */
#include "tests/common/GeneratedMeshes.h"

#include <cmath>
#include <numbers>
#include <random>

namespace generated {

using rt::TriangleCorners;
using rt::Vec3;

host::MeshArrays FromTriangles(std::span<const TriangleCorners> triangles) {
    host::MeshArrays mesh;
    for (const TriangleCorners& corners : triangles) {
        for (Vec3 p : corners) {
            // The new vertex's index is the count of vertices stored so far, taken before the
            // insert: the second triangle's first corner gets index 3.
            mesh.triangles.push_back(static_cast<uint32_t>(mesh.positions.size() / 3));
            mesh.positions.insert(mesh.positions.end(), {p.x, p.y, p.z});
        }
    }
    return mesh;
}

host::MeshArrays RandomTriangles(uint32_t count, float spread, float size, uint32_t seed) {
    // Seeding the engine makes one seed give the same triangles on every run of one build.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> position(-spread, spread);
    std::uniform_real_distribution<float> offset(-size, size);
    std::vector<TriangleCorners> triangles;
    for (uint32_t i = 0; i < count; ++i) {
        const Vec3 centre(position(random), position(random), position(random));
        TriangleCorners corners;
        for (Vec3& p : corners) p = centre + Vec3(offset(random), offset(random), offset(random));
        triangles.push_back(corners);
    }
    return FromTriangles(triangles);
}

host::MeshArrays Sphere(uint32_t rings, uint32_t segments, float radius, float bumps) {
    host::MeshArrays mesh;
    // The angle theta is measured from the +y axis (y = r cos theta) and phi runs around it. With
    // bumps at 0 the ripple is 1 and the surface is a plain sphere of the given radius.
    auto addVertex = [&](float theta, float phi) {
        const float ripple =
            1 + bumps * std::sin(7 * theta) * std::sin(5 * phi) * std::sin(3 * theta + phi);
        const float r = radius * ripple;
        mesh.positions.push_back(r * std::sin(theta) * std::cos(phi));
        mesh.positions.push_back(r * std::cos(theta));
        mesh.positions.push_back(r * std::sin(theta) * std::sin(phi));
    };
    constexpr float pi = std::numbers::pi_v<float>;
    addVertex(0, 0);  // north pole, vertex 0
    for (uint32_t ring = 1; ring < rings; ++ring)
        for (uint32_t s = 0; s < segments; ++s)
            addVertex(pi * float(ring) / float(rings), 2 * pi * float(s) / float(segments));
    addVertex(pi, 0);  // south pole, the last vertex
    // The first pole plus rings - 1 rings of `segments` vertices: with rings 4 and segments 6 the
    // south pole is vertex 1 + 18 = 19.
    const uint32_t south = 1 + (rings - 1) * segments;

    // Taking s modulo segments closes each ring: with 6 segments, ring 1 and s = 6 give vertex 1,
    // the ring's first vertex again.
    auto ringVertex = [&](uint32_t ring, uint32_t s) { return 1 + (ring - 1) * segments + s % segments; };
    auto addTriangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    };
    for (uint32_t s = 0; s < segments; ++s) {
        // The south cap lists its ring corners in the opposite order to the north cap because it
        // faces the other way. Each segment then adds 2 cap triangles and 2 per band, 2 * (rings -
        // 1) in all.
        addTriangle(0, ringVertex(1, s + 1), ringVertex(1, s));
        addTriangle(south, ringVertex(rings - 1, s), ringVertex(rings - 1, s + 1));
        for (uint32_t ring = 1; ring + 1 < rings; ++ring) {
            const uint32_t a = ringVertex(ring, s), b = ringVertex(ring, s + 1);
            const uint32_t c = ringVertex(ring + 1, s), d = ringVertex(ring + 1, s + 1);
            addTriangle(a, b, d);
            addTriangle(a, d, c);
        }
    }
    return mesh;
}

host::MeshArrays Cube(float half) {
    host::MeshArrays mesh;
    // Bit 0 of i picks the sign of x, bit 1 of y and bit 2 of z: i = 5 gives (+half, -half,
    // +half).
    for (int i = 0; i < 8; ++i)
        mesh.positions.insert(mesh.positions.end(), {i & 1 ? half : -half, i & 2 ? half : -half,
                                                     i & 4 ? half : -half});
    // Two triangles per face; vertex bit 0 is x, bit 1 y, bit 2 z.
    mesh.triangles = {0, 2, 3, 0, 3, 1,   // z = -half
                      4, 5, 7, 4, 7, 6,   // z = +half
                      0, 1, 5, 0, 5, 4,   // y = -half
                      2, 6, 7, 2, 7, 3,   // y = +half
                      0, 4, 6, 0, 6, 2,   // x = -half
                      1, 3, 7, 1, 7, 5};  // x = +half
    return mesh;
}

host::MeshArrays DoublingTriangles(int count) {
    std::vector<TriangleCorners> triangles;
    for (int i = 0; i < count; ++i) {
        // ldexp gives exactly 2^i. With i = 3 the corners are (8,0,0), (8.08,0,0) and (8,1,0).
        const float x = std::ldexp(1.0f, i);
        triangles.push_back({Vec3(x, 0, 0), Vec3(x * 1.01f, 0, 0), Vec3(x, 1, 0)});
    }
    return FromTriangles(triangles);
}

} // namespace generated
