#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/Vec3.h"
#include "viewer/files/CreaseNormals.h"
#include "viewer/look/ParametricSurface.h"

using namespace rt;

namespace {


Vec3 At(const std::vector<float>& values, uint32_t index) { return Vec3::Load(&values[index * 3]); }

Vec3 Unit(Vec3 v) { return v * (1.0f / Length(v)); }

Vec3 FaceNormal(const host::MeshArrays& mesh, std::size_t triangle) {
    const uint32_t* c = &mesh.triangles[triangle * 3];
    return Unit(Cross(At(mesh.positions, c[1]) - At(mesh.positions, c[0]),
                      At(mesh.positions, c[2]) - At(mesh.positions, c[0])));
}

// A square pyramid on y = 0 with its apex at y = 1: neighbouring faces meet
// at 60 degrees or more. Each vertex has its own colour and texture
// coordinate.
host::MeshArrays Pyramid() {
    host::MeshArrays mesh;
    mesh.positions = {0, 1, 0, -1, 0, 1, 1, 0, 1, 1, 0, -1, -1, 0, -1};
    mesh.triangles = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 4, 3, 1, 3, 2};
    mesh.colours = {0xFF000000, 0xFF110000, 0xFF002200, 0xFF000033, 0xFF440000};
    mesh.texCoords = {0.5f, 1, 0, 0, 1, 0, 1, 1, 0, 1};
    return mesh;
}

TEST(CreaseNormals, APyramidKeepsFlatFacesAndItsCornersKeepTheirAttributes) {
    const host::MeshArrays before = Pyramid();
    host::MeshArrays mesh = before;
    viewer::GenerateCreaseNormals(mesh);

    const std::size_t vertices = mesh.positions.size() / 3;
    ASSERT_EQ(mesh.normals.size(), vertices * 3);
    ASSERT_EQ(mesh.colours.size(), vertices);
    ASSERT_EQ(mesh.texCoords.size(), vertices * 2);
    EXPECT_TRUE(mesh.normalTriangles.empty());
    ASSERT_EQ(mesh.triangles.size(), before.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size() / 3; ++t) {
        const Vec3 face = FaceNormal(before, t);
        for (int k = 0; k < 3; ++k) {
            const uint32_t now = mesh.triangles[t * 3 + k], was = before.triangles[t * 3 + k];
            const Vec3 n = At(mesh.normals, now);
            EXPECT_NEAR(n.x, face.x, 1e-5f) << t;
            EXPECT_NEAR(n.y, face.y, 1e-5f) << t;
            EXPECT_NEAR(n.z, face.z, 1e-5f) << t;
            EXPECT_EQ(At(mesh.positions, now).y, At(before.positions, was).y);
            EXPECT_EQ(At(mesh.positions, now).x, At(before.positions, was).x);
            EXPECT_EQ(mesh.colours[now], before.colours[was]);
            EXPECT_EQ(mesh.texCoords[now * 2], before.texCoords[was * 2]);
            EXPECT_EQ(mesh.texCoords[now * 2 + 1], before.texCoords[was * 2 + 1]);
        }
    }
}

TEST(CreaseNormals, ASmoothSphereStaysSmoothAndWhole) {
    constexpr float kPi = std::numbers::pi_v<float>;
    host::MeshArrays mesh =
        viewer::SampleSurface({24, 12, true, false, 1, 1}, [kPi](float s, float t) {
            const float around = 2 * kPi * s, fromBottom = kPi * t;
            return Vec3{std::sin(fromBottom) * std::cos(around), -std::cos(fromBottom),
                        -std::sin(fromBottom) * std::sin(around)};
        });
    const std::size_t vertices = mesh.positions.size() / 3;
    viewer::GenerateCreaseNormals(mesh);
    EXPECT_EQ(mesh.positions.size() / 3, vertices);  // no vertex split
    for (uint32_t v = 0; v < vertices; ++v) {
        const Vec3 p = At(mesh.positions, v);
        if (std::fabs(p.y) > 0.95f) continue;  // the poles' fans are cut open
        EXPECT_GT(Dot(At(mesh.normals, v), p), 0.99f) << v;
    }
}

// A sphere of 128 x 64 cells, whose neighbouring faces meet at about 3
// degrees: thousands of vertices, split in parallel.
host::MeshArrays FineSphere() {
    constexpr float kPi = std::numbers::pi_v<float>;
    return viewer::SampleSurface({128, 64, true, false, 1, 1}, [kPi](float s, float t) {
        const float around = 2 * kPi * s, fromBottom = kPi * t;
        return Vec3{std::sin(fromBottom) * std::cos(around), -std::cos(fromBottom),
                    -std::sin(fromBottom) * std::sin(around)};
    });
}

TEST(CreaseNormals, EveryCornerOfAManyTimesSplitMeshNamesItsOwnPlaceAndFace) {
    const host::MeshArrays before = FineSphere();
    host::MeshArrays mesh = before;
    viewer::GenerateCreaseNormals(mesh, 1.0f);  // every edge a crease: faceted
    ASSERT_GT(mesh.positions.size(), before.positions.size() * 3);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (std::size_t t = 0; t < mesh.triangles.size() / 3; ++t) {
        const Vec3 face = FaceNormal(before, t);
        if (!(Length(face) > 0.5f)) continue;  // the poles' faces without area
        for (int k = 0; k < 3; ++k) {
            const uint32_t now = mesh.triangles[t * 3 + k], was = before.triangles[t * 3 + k];
            EXPECT_EQ(At(mesh.positions, now), At(before.positions, was)) << t;
            EXPECT_GT(Dot(At(mesh.normals, now), face), 0.9999f) << t;
        }
    }
}

TEST(CreaseNormals, TheResultIsTheSameWhateverTheThreads) {
    const int threads = omp_get_max_threads();
    host::MeshArrays one = FineSphere(), many = one;
    omp_set_num_threads(1);
    viewer::GenerateCreaseNormals(one, 2.0f);
    omp_set_num_threads(4);
    viewer::GenerateCreaseNormals(many, 2.0f);
    omp_set_num_threads(threads);
    EXPECT_GT(one.positions.size(), FineSphere().positions.size());  // some split, some not
    EXPECT_EQ(one.triangles, many.triangles);
    EXPECT_EQ(one.positions, many.positions);
    EXPECT_EQ(one.normals, many.normals);
    EXPECT_EQ(one.texCoords, many.texCoords);
}

// A pile of copies of two faces folded at a right angle along one edge, as
// broken exports leave them: the two keep their own normals, and a big pile
// takes no longer than its size.
TEST(CreaseNormals, APileOfCopiesOnOneEdgeSplitsIntoItsTwoFaces) {
    host::MeshArrays mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    constexpr int kCopies = 100000;
    for (int i = 0; i < kCopies; ++i)
        mesh.triangles.insert(mesh.triangles.end(), {0u, 1u, i % 2 == 0 ? 2u : 3u});
    const host::MeshArrays before = mesh;
    viewer::GenerateCreaseNormals(mesh);
    // The edge's two ends are split once each: one copy per face.
    EXPECT_EQ(mesh.positions.size() / 3, 6u);
    for (std::size_t t = 0; t < mesh.triangles.size() / 3; t += kCopies / 10 + 1) {
        const Vec3 face = FaceNormal(before, t);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(At(mesh.normals, mesh.triangles[t * 3 + k]), face) << t;
    }
}

// Faces without area never join a side by their angle: a pile of them on
// one edge beside a proper face must neither split the edge nor cost more
// than its size.
TEST(CreaseNormals, APileOfFacesWithoutAreaOnOneEdgeJoinsTheProperFace) {
    host::MeshArrays mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5f, 0, 0};
    mesh.triangles = {0, 1, 2};
    for (int i = 0; i < 100000; ++i) mesh.triangles.insert(mesh.triangles.end(), {0u, 1u, 3u});
    viewer::GenerateCreaseNormals(mesh);
    EXPECT_EQ(mesh.positions.size() / 3, 4u);
    EXPECT_EQ(At(mesh.normals, 0), (Vec3{0, 0, 1}));
    EXPECT_EQ(At(mesh.normals, 1), (Vec3{0, 0, 1}));
}

TEST(CreaseNormals, DegenerateFacesAndLooseVerticesGetUnitNormals) {
    host::MeshArrays mesh;
    // A proper triangle, one of zero area on its edge, and a vertex of none.
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5f, 0, 0, 7, 7, 7};
    mesh.triangles = {0, 1, 2, 0, 3, 1};
    viewer::GenerateCreaseNormals(mesh);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (uint32_t v = 0; v < mesh.positions.size() / 3; ++v)
        EXPECT_NEAR(Length(At(mesh.normals, v)), 1.0f, 1e-6f) << v;
    EXPECT_NEAR(At(mesh.normals, 0).z, 1.0f, 1e-6f);
}

host::MeshArrays Sphere() {
    constexpr float kPi = std::numbers::pi_v<float>;
    return viewer::SampleSurface({24, 12, true, false, 1, 1}, [kPi](float s, float t) {
        const float around = 2 * kPi * s, fromBottom = kPi * t;
        return Vec3{std::sin(fromBottom) * std::cos(around), -std::cos(fromBottom),
                    -std::sin(fromBottom) * std::sin(around)};
    });
}

// An uneven tetrahedron: its faces meet at more than the crease angle, so
// every corner's normal is its own face's.
host::MeshArrays Tetrahedron() {
    host::MeshArrays mesh;
    mesh.positions = {0.1f, 0.2f, 0.3f, 1.7f, 0.1f, 0.2f, 0.3f, 1.3f, 0.1f, 0.4f, 0.3f, 1.9f};
    mesh.triangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    return mesh;
}

// Far out, where a face's normal overflows a float (edges of about 1e10
// and more: its length squared passes 3.4e38), a model gets the normals it has
// near the origin: the same splits, unit normals pointing the same way.
TEST(CreaseNormals, AModelFarOutGetsTheNormalsItHasNearby) {
    for (const host::MeshArrays& model : {Pyramid(), Sphere(), Tetrahedron()}) {
        host::MeshArrays nearby = model;
        viewer::GenerateCreaseNormals(nearby);
        for (const float scale : {1e10f, 1e20f, 1e36f}) {
            host::MeshArrays far = model;
            for (std::size_t i = 0; i < far.positions.size(); ++i)
                far.positions[i] = (far.positions[i] + (i % 3 == 0 ? 2.0f : 0.0f)) * scale;
            viewer::GenerateCreaseNormals(far);
            ASSERT_EQ(far.triangles, nearby.triangles) << scale;
            ASSERT_EQ(far.normals.size(), nearby.normals.size()) << scale;
            for (uint32_t v = 0; v < far.normals.size() / 3; ++v) {
                const Vec3 n = At(far.normals, v);
                ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z))
                    << scale << " " << v;
                EXPECT_NEAR(Length(n), 1.0f, 1e-6f) << scale << " " << v;
                EXPECT_GT(Dot(n, At(nearby.normals, v)), 0.99999f) << scale << " " << v;
            }
        }
    }
}

// Where the float normals are finite they are the result, bit for bit: a
// corner alone on its side gets its face's float normal made unit.
TEST(CreaseNormals, FiniteFloatNormalsAreKeptBitForBit) {
    const host::MeshArrays before = Tetrahedron();
    host::MeshArrays mesh = before;
    viewer::GenerateCreaseNormals(mesh);
    ASSERT_EQ(mesh.positions.size(), 4u * 3 * 3);  // each corner its own vertex
    for (std::size_t t = 0; t < mesh.triangles.size() / 3; ++t)
        for (int k = 0; k < 3; ++k) {
            const Vec3 n = At(mesh.normals, mesh.triangles[t * 3 + k]);
            const Vec3 face = FaceNormal(before, t);
            EXPECT_EQ(n.x, face.x) << t << "/" << k;
            EXPECT_EQ(n.y, face.y) << t << "/" << k;
            EXPECT_EQ(n.z, face.z) << t << "/" << k;
        }
}

TEST(CreaseNormals, ATriangleBeyondThePositionsIsRefused) {
    host::MeshArrays mesh;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mesh.triangles = {0, 1, 3};
    const host::MeshArrays before = mesh;
    EXPECT_THROW(viewer::GenerateCreaseNormals(mesh), std::out_of_range);
    EXPECT_EQ(mesh.triangles, before.triangles);
    EXPECT_TRUE(mesh.normals.empty());
}

} // namespace
