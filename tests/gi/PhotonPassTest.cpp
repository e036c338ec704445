// The photon pass over a closed box around the light: how many photons land,
// where, with which power, and when the pass finds nothing.
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "gi/EmissionDirections.h"
#include "gi/PhotonPass.h"
#include "tests/gi/BoxScene.h"

namespace rt {

namespace {

using photon_test::BoxScene;
using photon_test::kBoxHalf;

constexpr int32_t kPassPhotons = 240000;

std::vector<Vec3> PassDirections() {
    std::vector<Vec3> directions;
    MakeEmissionDirections(kPassPhotons / kPhotonsPerPath, directions);
    return directions;
}

// How far p lies from the box's surface.
float OffTheWalls(Vec3 p) {
    return std::fabs(std::fmax(std::fabs(p.x), std::fmax(std::fabs(p.y), std::fabs(p.z))) - kBoxHalf);
}

TEST(PhotonPass, AClosedBoxAroundTheLightKeepsFourPhotonsOfEveryDirection) {
    BoxScene scene;
    PhotonMap map(kPassPhotons + 1);
    ASSERT_TRUE(TracePhotons(map, PassDirections(), scene.Photons()));
    ASSERT_EQ(map.StoredCount(), kPassPhotons);
    int offTheWalls = 0, otherPower = 0;
    for (const Photon& photon : map.Photons()) {
        offTheWalls += OffTheWalls(photon.position) > 1e-4f;
        otherPower += photon.power.x != 0.8f || photon.power.y != 0.6f || photon.power.z != 0.4f;
    }
    EXPECT_EQ(offTheWalls, 0);
    EXPECT_EQ(otherPower, 0);
}

// The photons are stored in the order of the directions, so the balanced
// tree, down to the order of photons on the same wall plane, is the same
// however many threads traced them and in whatever order they finished.
TEST(PhotonPass, TheMapIsTheSameWhateverTheThreads) {
    BoxScene scene;
    const std::vector<Vec3> directions = PassDirections();
    PhotonMap single(kPassPhotons + 1), several(kPassPhotons + 1);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    TracePhotons(single, directions, scene.Photons());
    omp_set_num_threads(4);
    TracePhotons(several, directions, scene.Photons());
    omp_set_num_threads(threads);
    ASSERT_EQ(single.StoredCount(), several.StoredCount());
    size_t differing = 0;
    for (size_t k = 0; k < single.Photons().size(); ++k) {
        const Photon& a = single.Photons()[k];
        const Photon& b = several.Photons()[k];
        differing += std::memcmp(&a.position, &b.position, sizeof(Vec3)) != 0 ||
                     std::memcmp(&a.direction, &b.direction, sizeof(Vec3)) != 0 ||
                     std::memcmp(&a.power, &b.power, sizeof(Vec3)) != 0 || a.splitAxis != b.splitAxis;
    }
    EXPECT_EQ(differing, 0u);
}

// The pass follows its paths four at a time; the map must be the one that
// following each path alone gives. An undrawn cube beside the light ends
// some paths at once and others after a bounce, a short range ends more,
// and a zero and a NaN direction are rays that no walk takes, inside the
// groups of four and in the odd tail.
TEST(PhotonPass, TheMapIsThatOfItsPathsFollowedOneByOne) {
    std::vector<host::MeshArrays> undrawn;
    undrawn.push_back(generated::Cube(0.2f));
    BoxScene scene(std::move(undrawn));
    scene.light.photonRange = 2.5f;
    std::vector<Vec3> directions;
    MakeEmissionDirections(1001, directions);
    directions[5] = {0, 0, 0};
    directions[10] = {std::nanf(""), 0, 1};
    directions[1000] = {0, 0, 0};

    PhotonMap grouped(4 * 1001 + 1), alone(4 * 1001 + 1);
    ASSERT_TRUE(TracePhotons(grouped, directions, scene.Photons()));
    int ended = 0;
    for (const Vec3& direction : directions) {
        PhotonPath path;
        TracePhoton(path, scene.Photons(), scene.light.position, direction, scene.light.diffuse);
        ended += path.count < kPhotonsPerPath;
        for (int32_t k = 0; k < path.count; ++k)
            alone.Store(path.photons[k].power, path.photons[k].position, path.photons[k].direction);
    }
    alone.Balance();
    ASSERT_GT(ended, 100);
    ASSERT_LT(alone.StoredCount(), 4 * 1001 - 400);

    ASSERT_EQ(grouped.StoredCount(), alone.StoredCount());
    for (int32_t k = 0; k < alone.StoredCount(); ++k) {
        const Photon& a = grouped.Photons()[size_t(k)];
        const Photon& b = alone.Photons()[size_t(k)];
        ASSERT_TRUE(std::memcmp(&a.position, &b.position, sizeof(Vec3)) == 0 &&
                    std::memcmp(&a.direction, &b.direction, sizeof(Vec3)) == 0 &&
                    std::memcmp(&a.power, &b.power, sizeof(Vec3)) == 0 && a.splitAxis == b.splitAxis)
            << "slot " << k + 1;
    }
}

TEST(PhotonPass, ARepeatedPassStartsFromAnEmptyMap) {
    BoxScene scene;
    const std::vector<Vec3> directions(10, Vec3{0, 1, 0});
    PhotonMap map(100);
    TracePhotons(map, directions, scene.Photons());
    ASSERT_TRUE(TracePhotons(map, directions, scene.Photons()));
    EXPECT_EQ(map.StoredCount(), 40);
}

// One path straight up: it meets the ceiling and the floor in turn, each
// photon arriving along the direction it travelled.
TEST(PhotonPass, APathBouncesThreeTimesBetweenMirroringWalls) {
    BoxScene scene;
    PhotonPath path;
    TracePhoton(path, scene.Photons(), scene.light.position, {0, 1, 0}, {1, 1, 1, 1});
    ASSERT_EQ(path.count, 4);
    for (int k = 0; k < 4; ++k) {
        const Photon& photon = path.photons[k];
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(photon.position.x, 0.1f, 1e-5f) << k;
        EXPECT_NEAR(photon.position.y, side * kBoxHalf, 1e-5f) << k;
        EXPECT_NEAR(photon.position.z, -0.37f, 1e-5f) << k;
        EXPECT_NEAR(photon.direction.y, side, 1e-6f) << k;
    }
}

// The walls' texel multiplies the power at every surface met; the light's
// own colour starts the path.
// From above the box, a photon meets the ceiling's back (the walls face
// inward): it is stored there and mirrored back up on its own side, instead
// of meeting the ceiling again from inside and leaking into the box.
TEST(PhotonPass, APhotonMeetingABackFaceBouncesBackOnItsOwnSide) {
    BoxScene scene;
    PhotonPath path;
    TracePhoton(path, scene.Photons(), {0.1f, 3.0f, -0.37f}, {0, -1, 0}, {1, 1, 1, 1});
    ASSERT_EQ(path.count, 1);
    EXPECT_NEAR(path.photons[0].position.y, kBoxHalf, 1e-5f);
}

struct TintCase {
    const char* name;
    uint32_t texel;          // packed alpha, red, green, blue
    Colour diffuse;            // of the light
    int stored;
};

std::ostream& operator<<(std::ostream& out, const TintCase& c) { return out << c.name; }

class PhotonTint : public testing::TestWithParam<TintCase> {};

INSTANTIATE_TEST_SUITE_P(
    PhotonPass, PhotonTint,
    testing::Values(
        TintCase{"White", 0xFFFFFFFF, {0.8f, 0.6f, 0.4f, 1}, 4},
        TintCase{"Coloured", 0xFF8040C0, {0.8f, 0.6f, 0.4f, 1}, 4},
        // Power 0 is not the stop colour: the path goes on to its depth.
        TintCase{"BlackStillBounces", 0xFF000000, {0.8f, 0.6f, 0.4f, 1}, 4},
        // 0.002 x 128/255 is within 0.00001 of the stop colour 0.001: the
        // first photon is kept, the path ends before its bounce.
        TintCase{"DimmedToTheStopColour", 0xFF808080, {0.002f, 0.002f, 0.002f, 1}, 1}),
    [](const auto& info) { return info.param.name; });

TEST_P(PhotonTint, TheDiffuseTextureTintsEveryPhoton) {
    const TintCase& c = GetParam();
    BoxScene scene;
    scene.draws[scene.Box()].diffuseTexture = scene.textures.Add(photon_test::PlainTexture(c.texel));
    scene.light.diffuse = c.diffuse;

    PhotonPath path;
    TracePhoton(path, scene.Photons(), scene.light.position, {0, 1, 0}, c.diffuse);
    ASSERT_EQ(path.count, c.stored);

    const double tint[3] = {((c.texel >> 16) & 0xFF) / 255.0, ((c.texel >> 8) & 0xFF) / 255.0,
                            (c.texel & 0xFF) / 255.0};
    double power[3] = {c.diffuse.r, c.diffuse.g, c.diffuse.b};
    for (int k = 0; k < c.stored; ++k) {
        for (int channel = 0; channel < 3; ++channel) power[channel] *= tint[channel];
        const Vec3 stored = path.photons[k].power;
        EXPECT_NEAR(stored.x, power[0], 1e-6) << "photon " << k;
        EXPECT_NEAR(stored.y, power[1], 1e-6) << "photon " << k;
        EXPECT_NEAR(stored.z, power[2], 1e-6) << "photon " << k;
    }
}

// Passes that store nothing answer false.
struct EmptyCase {
    const char* name;
    void (*change)(BoxScene&);
};

std::ostream& operator<<(std::ostream& out, const EmptyCase& c) { return out << c.name; }

class EmptyPass : public testing::TestWithParam<EmptyCase> {};

INSTANTIATE_TEST_SUITE_P(
    PhotonPass, EmptyPass,
    testing::Values(
        EmptyCase{"StopColour", [](BoxScene& s) { s.light.diffuse = {0.001f, 0.001f, 0.001f, 0.5f}; }},
        EmptyCase{"StopColourWithinItsTolerance",
                  [](BoxScene& s) { s.light.diffuse = {0.00100999f, 0.00099001f, 0.001f, 1}; }},
        EmptyCase{"NoMeshDrawn", [](BoxScene& s) { s.draws.clear(); }},
        EmptyCase{"WallsOutOfRange", [](BoxScene& s) { s.light.photonRange = 0.5f; }},
        EmptyCase{"LightAtNaN",
                  [](BoxScene& s) { s.light.position = {1e-40f, std::nanf(""), std::nanf("")}; }},
        EmptyCase{"LightAtInfinity", [](BoxScene& s) {
                      s.light.position = {0, std::numeric_limits<float>::infinity(), 0};
                  }}),
    [](const auto& info) { return info.param.name; });

TEST_P(EmptyPass, StoresNothingAndAnswersFalse) {
    BoxScene scene;
    GetParam().change(scene);
    std::vector<Vec3> directions;
    MakeEmissionDirections(2000, directions);
    PhotonMap map(8001);
    EXPECT_FALSE(TracePhotons(map, directions, scene.Photons()));
    EXPECT_EQ(map.StoredCount(), 0);
}

TEST(PhotonPass, AnUndrawnMeshAbsorbsThePhotonsThatMeetIt) {
    // A cube inside the box around the light, in the geometry but not drawn.
    std::vector<host::MeshArrays> undrawn;
    undrawn.push_back(generated::Cube(0.9f));
    BoxScene scene(std::move(undrawn));
    std::vector<Vec3> directions;
    MakeEmissionDirections(2000, directions);
    PhotonMap map(8001);
    EXPECT_FALSE(TracePhotons(map, directions, scene.Photons()));
    EXPECT_EQ(map.StoredCount(), 0);
}

TEST(PhotonPass, JustAboveTheStopColourThePhotonGoesOn) {
    BoxScene scene;
    scene.light.diffuse = {0.00102f, 0.001f, 0.001f, 1};
    PhotonMap map(10);
    EXPECT_TRUE(TracePhotons(map, std::vector<Vec3>{{0, 1, 0}}, scene.Photons()));
    EXPECT_EQ(map.StoredCount(), 4);
}

} // namespace

} // namespace rt
