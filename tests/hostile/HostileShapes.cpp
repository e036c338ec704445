/*
 * Builds the meshes and images that hostile sessions hand to the driver, drawing every size,
 * position and attribute from the Dice, so a seed fixes the whole shape. MakeMesh chooses a recipe
 * by MeshKind. Most recipes lay out positions and corner values and then share AddAttributes for
 * normals, texture coordinates, colours and the three flags. Sphere instead derives every
 * attribute from a generated sphere. MakeImage picks sides from a short list that includes zero
 * and sizes that are not powers of two.
 */
#include "HostileShapes.h"

#include "tests/common/GeneratedMeshes.h"

namespace hostile {
namespace {

// Normal components are drawn separately in -1..1 and never normalised, so a normal may have any
// length up to about 1.7, even near zero. Texture coordinates fall in -2..3, outside 0..1. Colours
// are raw bits. The flags are drawn after the arrays are filled, so the arrays are full even when
// a flag says an attribute is absent.
void AddAttributes(Dice& dice, MeshData& mesh, size_t vertices) {
    for (size_t v = 0; v < vertices; ++v) {
        float n[3] = {dice.Value(-1, 1), dice.Value(-1, 1), dice.Value(-1, 1)};
        mesh.normals.insert(mesh.normals.end(), n, n + 3);
        mesh.texCoords.push_back(dice.Value(-2, 3));
        mesh.texCoords.push_back(dice.Value(-2, 3));
        mesh.colours.push_back(uint32_t(dice.Bits()));
    }
    mesh.tangentFrame = dice.Chance(0.5);
    mesh.hasTexCoords = dice.Chance(0.7);
    mesh.hasColours = dice.Chance(0.5);
}

// Corner values: vertex index shifted up, the low bit the host's own.
uint32_t Corner(Dice& dice, uint32_t vertex) { return (vertex << 1) | uint32_t(dice.Between(0, 1)); }

// No vertex is shared: corner i names vertex i, so 2 triangles make 6 vertices and 18 position
// floats. hostileChance is passed to every position value.
MeshData Scattered(Dice& dice, int triangles, float radius, double hostileChance) {
    MeshData mesh;
    for (int i = 0; i < triangles * 3; ++i)
        for (int axis = 0; axis < 3; ++axis)
            mesh.positions.push_back(dice.Value(-radius, radius, hostileChance));
    // Each corner value is the vertex index shifted left by one, with a random low bit.
    for (int i = 0; i < triangles * 3; ++i) mesh.corners.push_back(Corner(dice, uint32_t(i)));
    AddAttributes(dice, mesh, size_t(triangles) * 3);
    return mesh;
}

} // namespace

MeshData Sphere(const float centre[3], float radius) {
    // Positions come back around the origin and are moved to centre only when copied.
    const host::MeshArrays sphere = generated::Sphere(41, 40, radius, 0);
    MeshData mesh;
    for (size_t v = 0; v < sphere.positions.size(); v += 3) {
        const float* p = &sphere.positions[v];
        for (int axis = 0; axis < 3; ++axis) {
            mesh.positions.push_back(centre[axis] + p[axis]);
            // For a sphere centred on the origin, the untranslated position divided by the radius
            // is the outward unit normal.
            mesh.normals.push_back(p[axis] / radius);
        }
        mesh.texCoords.push_back(0.5f + 0.5f * p[0] / radius);
        mesh.texCoords.push_back(0.5f + 0.5f * p[1] / radius);
        // The shift binds before the |, so red runs from 0 at the bottom (p[1] = -radius) to 255
        // at the top, under a full alpha byte.
        mesh.colours.push_back(0xFF000000u | uint32_t(127.5f + 127.5f * p[1] / radius) << 16);
    }
    // The low bit of every sphere corner is 0.
    for (uint32_t vertex : sphere.triangles) mesh.corners.push_back(vertex << 1);
    mesh.tangentFrame = true;
    mesh.hasTexCoords = true;
    mesh.hasColours = true;
    return mesh;
}

MeshData MakeMesh(Dice& dice, MeshKind kind) {
    switch (kind) {
    case MeshKind::Tetrahedron: {
        MeshData mesh;
        // The four vertices alternate ±s on each axis, forming a regular tetrahedron inside a cube
        // of side 2s centred at (x, 0, z).
        const float s = dice.Uniform(0.5f, 6);
        const float x = dice.Uniform(-5, 5), z = dice.Uniform(-5, 5);
        mesh.positions = {x + s, s, z + s, x - s, -s, z + s, x - s, s, z - s, x + s, -s, z - s};
        // Four triangles, one for each face.
        for (uint32_t v : {0u, 1u, 2u, 0u, 3u, 1u, 0u, 2u, 3u, 1u, 3u, 2u})
            mesh.corners.push_back(Corner(dice, v));
        AddAttributes(dice, mesh, 4);
        return mesh;
    }
    case MeshKind::Scattered:
        return Scattered(dice, int(dice.Between(1, 300)), dice.Uniform(0.5f, 10), 0.0);
    case MeshKind::Degenerate: {
        // Every corner on one point, or on one line.
        MeshData mesh = Scattered(dice, int(dice.Between(1, 40)), 1, 0.0);
        const bool line = dice.Chance(0.5);
        for (size_t i = 0; i < mesh.positions.size(); i += 3) {
            if (!line) mesh.positions[i] = 1.5f;
            mesh.positions[i + 1] = 1.5f;
            mesh.positions[i + 2] = 1.5f;
        }
        return mesh;
    }
    case MeshKind::Empty:
        // No positions, no corners and all flags false, so TriangleCount answers 0.
        return MeshData{};
    case MeshKind::Far:
        // Huge, infinite or NaN corners now and then.
        return Scattered(dice, int(dice.Between(1, 30)), 10, 0.3);
    case MeshKind::Large: {
        const float centre[3] = {dice.Uniform(-3, 3), dice.Uniform(-1, 1), dice.Uniform(-3, 3)};
        return Sphere(centre, dice.Uniform(2, 6));
    }
    }
    // Reached only for a value outside the listed kinds.
    return MeshData{};
}

ForeignImage MakeImage(Dice& dice, bool cubemap) {
    // Zero gives an empty image, and 3, 5 and 33 are not powers of two.
    static const std::vector<uint32_t> sides = {0, 1, 2, 3, 5, 8, 16, 33, 64};
    const uint32_t width = dice.Pick(sides);
    uint32_t height = cubemap ? width * 6 : dice.Pick(sides);
    // One cubemap in five is off: width 8 gives height 48, but then either 49 or any side from the
    // list.
    if (cubemap && dice.Chance(0.2)) height = dice.Chance(0.5) ? height + 1 : dice.Pick(sides);
    // Four floats per pixel; a zero side leaves the vector empty.
    std::vector<float> rgba(size_t(width) * height * 4);
    // Three images in ten draw channels with a hostile chance of 0.2; the rest stay in 0..1.
    const double hostileChance = dice.Chance(0.3) ? 0.2 : 0.0;
    for (float& channel : rgba) channel = dice.Value(0, 1, hostileChance);
    return ForeignImage(width, height, std::move(rgba));
}

} // namespace hostile
