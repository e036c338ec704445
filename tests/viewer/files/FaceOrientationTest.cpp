// Faces turned to agree with their neighbours and to face outward, where a
// part's inside is clear, and left alone where it is not.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "base/Vec3.h"
#include "viewer/files/FaceOrientation.h"
#include "viewer/look/ParametricSurface.h"

using namespace rt;

namespace {

Vec3 At(const std::vector<float>& values, uint32_t index) { return Vec3::Load(&values[index * 3]); }

void Reverse(host::MeshArrays& mesh, std::size_t face) {
    std::swap(mesh.triangles[face * 3 + 1], mesh.triangles[face * 3 + 2]);
}

// A unit cube of twelve triangles, each facing out.
host::MeshArrays Cube() {
    host::MeshArrays mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
    mesh.triangles = {0, 3, 2, 0, 2, 1, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                      3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return mesh;
}

// A sphere of radius 1 about the origin, facing out; its poles are small
// holes, as in a scan.
host::MeshArrays Sphere(uint32_t columns = 48, uint32_t rows = 24) {
    viewer::SurfaceGrid grid{columns, rows, true, false};
    return viewer::SampleSurface(grid, [](float s, float t) {
        const float phi = 2 * std::numbers::pi_v<float> * s, theta = std::numbers::pi_v<float> * t;
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    });
}

// How many faces point away from the point `inside`.
std::size_t FacingOut(const host::MeshArrays& mesh, Vec3 inside) {
    std::size_t out = 0;
    for (std::size_t f = 0; f < mesh.triangles.size() / 3; ++f) {
        const uint32_t* c = &mesh.triangles[f * 3];
        const Vec3 a = At(mesh.positions, c[0]), b = At(mesh.positions, c[1]),
                   d = At(mesh.positions, c[2]);
        out += Dot(Cross(b - a, d - a), (a + b + d) * (1.0f / 3) - inside) > 0;
    }
    return out;
}

TEST(FaceOrientation, TheFixturesFaceOut) {
    EXPECT_EQ(FacingOut(Cube(), {0.5f, 0.5f, 0.5f}), 12u);
    const host::MeshArrays sphere = Sphere();
    EXPECT_EQ(FacingOut(sphere, {0, 0, 0}), sphere.triangles.size() / 3);
}

struct Reversal {
    const char* name;
    double share;  // of the faces reversed at random
};

class Reversed : public testing::TestWithParam<Reversal> {};

// Seeded: whichever faces are reversed, a closed cube and a sphere with
// holes at its poles come out facing out, and only the reversed faces turn.
TEST_P(Reversed, ClosedPartsAndScansWithHolesFaceOut) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round)
        for (auto [mesh, centre] : {std::pair{Cube(), Vec3{0.5f, 0.5f, 0.5f}},
                                    std::pair{Sphere(), Vec3{0, 0, 0}}}) {
            std::size_t reversed = 0;
            const std::size_t faces = mesh.triangles.size() / 3;
            for (std::size_t f = 0; f < faces; ++f)
                if (std::bernoulli_distribution(GetParam().share)(random)) {
                    Reverse(mesh, f);
                    ++reversed;
                }
            EXPECT_EQ(viewer::OrientFaces(mesh), reversed);
            EXPECT_EQ(FacingOut(mesh, centre), faces);
        }
}

INSTANTIATE_TEST_SUITE_P(Shares, Reversed,
                         testing::Values(Reversal{"None", 0}, Reversal{"Some", 0.1},
                                         Reversal{"Half", 0.5}, Reversal{"All", 1}),
                         [](const auto& info) { return info.param.name; });

TEST(FaceOrientation, EveryIndexArrayTurnsWithTheFace) {
    host::MeshArrays mesh = Cube();
    Reverse(mesh, 4);
    mesh.normalTriangles = mesh.texCoordTriangles = mesh.triangles;
    mesh.normalTriangles[14] = 99;  // tells the corners apart
    EXPECT_EQ(viewer::OrientFaces(mesh), 1u);
    EXPECT_EQ(mesh.triangles, Cube().triangles);
    EXPECT_EQ(mesh.texCoordTriangles, Cube().triangles);
    EXPECT_EQ(mesh.normalTriangles[13], 99u);
}

// Three parts whose faces the file mixes, each reversed here and there: two
// spheres of some 20000 faces, face by face in turn, and a cube with half of
// its faces at the start and half at the end. Each part turns outward on its
// own, whether its faces lie close together in the file or far apart.
TEST(FaceOrientation, PartsMixedInTheFileEachFaceOut) {
    struct Piece {
        host::MeshArrays mesh;
        Vec3 centre;
    };
    const Piece pieces[] = {{Cube(), {0.5f, 0.5f, 0.5f}}, {Sphere(160, 64), {0, 0, 0}},
                            {Sphere(160, 64), {0, 0, 0}}};
    host::MeshArrays mesh;
    std::vector<Vec3> centres;  // of the part each vertex is in
    std::vector<uint32_t> firstVertex;
    for (std::size_t p = 0; p < 3; ++p) {
        const Vec3 shift{3.0f * float(p), 0, 0};
        firstVertex.push_back(uint32_t(mesh.positions.size() / 3));
        for (std::size_t v = 0; v < pieces[p].mesh.positions.size() / 3; ++v) {
            const Vec3 at = At(pieces[p].mesh.positions, uint32_t(v)) + shift;
            mesh.positions.insert(mesh.positions.end(), {at.x, at.y, at.z});
            centres.push_back(pieces[p].centre + shift);
        }
    }
    const auto addFace = [&](std::size_t p, std::size_t f) {
        for (int c = 0; c < 3; ++c)
            mesh.triangles.push_back(firstVertex[p] + pieces[p].mesh.triangles[f * 3 + c]);
    };
    const std::size_t sphereFaces = pieces[1].mesh.triangles.size() / 3;
    ASSERT_GT(sphereFaces, 16384u);
    for (std::size_t f = 0; f < 6; ++f) addFace(0, f);
    for (std::size_t f = 0; f < sphereFaces; ++f) addFace(1, f), addFace(2, f);
    for (std::size_t f = 6; f < 12; ++f) addFace(0, f);

    std::mt19937 random(11);
    std::size_t reversed = 0;
    const std::size_t faces = mesh.triangles.size() / 3;
    for (std::size_t f = 0; f < faces; ++f)
        if (std::bernoulli_distribution(0.3)(random)) {
            Reverse(mesh, f);
            ++reversed;
        }
    EXPECT_EQ(viewer::OrientFaces(mesh), reversed);
    for (std::size_t f = 0; f < faces; ++f) {
        const uint32_t* c = &mesh.triangles[f * 3];
        const Vec3 a = At(mesh.positions, c[0]), b = At(mesh.positions, c[1]),
                   d = At(mesh.positions, c[2]);
        EXPECT_GT(Dot(Cross(b - a, d - a), (a + b + d) * (1.0f / 3) - centres[c[0]]), 0) << f;
    }
}

struct Undecided {
    const char* name;
    host::MeshArrays mesh;
};

class LeftAsItIs : public testing::TestWithParam<Undecided> {};

TEST_P(LeftAsItIs, WhenTheInsideIsInDoubt) {
    host::MeshArrays mesh = GetParam().mesh;
    const std::vector<uint32_t> before = mesh.triangles;
    EXPECT_EQ(viewer::OrientFaces(mesh), 0u);
    EXPECT_EQ(mesh.triangles, before);
}

host::MeshArrays InwardWithAFin() {
    host::MeshArrays mesh = Cube();
    for (std::size_t f = 0; f < 12; ++f) Reverse(mesh, f);
    // A fin on the cube's edge 0-1: three faces now meet there.
    mesh.positions.insert(mesh.positions.end(), {0.5f, -1, -1});
    mesh.triangles.insert(mesh.triangles.end(), {0, 1, 8});
    return mesh;
}

host::MeshArrays ThreeSidesOfABox() {
    host::MeshArrays mesh = Cube();
    mesh.triangles.resize(6 * 3);
    Reverse(mesh, 1);
    return mesh;
}

host::MeshArrays MixedFlatSheet() {
    host::MeshArrays mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    mesh.triangles = {0, 2, 1, 0, 2, 3};
    return mesh;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, LeftAsItIs,
    testing::Values(Undecided{"AnEdgeOfThreeFaces", InwardWithAFin()},
                    Undecided{"ASmallOpenPatch", ThreeSidesOfABox()},
                    Undecided{"AFlatSheet", MixedFlatSheet()}),
    [](const auto& info) { return info.param.name; });

} // namespace
