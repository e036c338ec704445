// The tree walk of all three queries against a loop over every triangle, on
// seeded random rays: from outside and inside the model, secondary rays that
// leave a surface, coherent packets, packets from one light, parallel
// packets and packets of unrelated rays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "BruteForce.h"
#include "WalkInstructions.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/ModelFiles.h"
#include "tests/common/OffFile.h"
#include "tests/common/TestScene.h"

namespace rt {

namespace {

// The sanitizer build runs several times slower; it gets fewer rays.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRayScale = 1;
#else
constexpr int kRayScale = 3;
#endif

struct Sphere {
    Vec3 centre;
    float radius;
};

Sphere BoundsOf(const host::MeshArrays& mesh) {
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < mesh.positions.size(); i += 3) {
        lo = Min(lo, Vec3::Load(&mesh.positions[i]));
        hi = Max(hi, Vec3::Load(&mesh.positions[i]));
    }
    return {(lo + hi) * 0.5f, Length(hi - lo) * 0.5f};
}

struct TestRay {
    Vec3 origin, direction;
    float maxDistance;
    TriangleRef exclude;
};

class RayMaker {
public:
    RayMaker(Sphere bounds, uint32_t seed) : bounds(bounds), random(seed) {}

    Vec3 Direction() {
        std::normal_distribution<float> normal;
        Vec3 d(normal(random), normal(random), normal(random));
        // Directions need not be unit length.
        return d * (Uniform(0.3f, 3) / Length(d));
    }
    Vec3 InBall(float share) {
        Vec3 d = Direction();
        return bounds.centre + d * (share * bounds.radius * std::cbrt(Uniform(0, 1)) / Length(d));
    }
    float MaxDistance(Vec3 direction) {
        // Mostly unbounded; sometimes short enough to cut hits off.
        if (Uniform(0, 1) < 0.7f) return 1e30f;
        return Uniform(0, 2.5f) * bounds.radius / Length(direction);
    }

    TestRay FromOutside() {
        const Vec3 origin = bounds.centre + UnitAway() * (2.5f * bounds.radius);
        const Vec3 direction = (InBall(0.8f) - origin) * Uniform(0.5f, 2);
        return {origin, direction, MaxDistance(direction), kNoTriangle};
    }
    TestRay FromInside() {
        const Vec3 direction = Direction();
        return {InBall(0.5f), direction, MaxDistance(direction), kNoTriangle};
    }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

private:
    Vec3 UnitAway() {
        Vec3 d = Direction();
        return d * (1 / Length(d));
    }

    Sphere bounds;
    std::mt19937 random;
};

// Same distance; the same triangle, or another that the ray meets at exactly
// that distance too (ties go to whichever was tested first).
void ExpectSameNearest(const TriangleSoup& soup, const RayHit& actual, const RayHit& expected,
                       const TestRay& ray, bool cull) {
    ASSERT_EQ(actual.distance, expected.distance);
    if (expected.mesh == nullptr) {
        EXPECT_EQ(actual.mesh, nullptr);
        return;
    }
    const TriangleRef found{actual.meshIndex, actual.triangleIndex};
    ASSERT_LT(found.meshIndex, soup.Meshes().size());
    EXPECT_EQ(actual.mesh, &soup.Meshes()[found.meshIndex]);
    EXPECT_NE(found, ray.exclude);
    if (found == TriangleRef{expected.meshIndex, expected.triangleIndex}) {
        EXPECT_EQ(actual.weight0, expected.weight0);
        EXPECT_EQ(actual.weight1, expected.weight1);
        EXPECT_EQ(actual.weight2, expected.weight2);
    } else {
        EXPECT_EQ(CrossingDistance(soup, found, ray.origin, ray.direction, 1e30f, cull), expected.distance);
    }
}

void CheckSingleRay(const TriangleSoup& soup, const TestRay& ray) {
    for (bool cull : {false, true}) {
        RayHit hit;
        soup.TraceNearest(ray.origin, ray.direction, ray.maxDistance, cull, hit, ray.exclude);
        const RayHit expected = BruteForceNearest(soup, ray.origin, ray.direction, ray.maxDistance, cull, ray.exclude);
        ExpectSameNearest(soup, hit, expected, ray, cull);
    }
    OcclusionHit result;
    soup.TraceOcclusion(ray.origin, ray.direction, ray.maxDistance, result, ray.exclude);
    ASSERT_EQ(result.hit == 1, BruteForceBlocked(soup, ray.origin, ray.direction, ray.maxDistance, ray.exclude));
    if (result.hit == 1) {
        const TriangleRef blocker{result.meshIndex, result.triangleIndex};
        EXPECT_NE(blocker, ray.exclude);
        EXPECT_EQ(CrossingDistance(soup, blocker, ray.origin, ray.direction, ray.maxDistance, false),
                  result.distance);
    }
}

// The occlusion packet knows no surface to leave: lanes that leave one stay
// out of it and must come back unblocked.
void CheckOcclusionPacket(const TriangleSoup& soup, const TestRay (&rays)[4]) {
    Vec3 origins[4], directions[4];
    float maxDistances[4];
    int lanes = 0;
    for (int lane = 0; lane < 4; ++lane) {
        origins[lane] = rays[lane].origin;
        directions[lane] = rays[lane].direction;
        maxDistances[lane] = rays[lane].maxDistance;
        if (rays[lane].exclude == kNoTriangle) lanes |= 1 << lane;
    }
    const int blocked = soup.TraceOcclusionPacket(origins, directions, maxDistances, lanes);
    for (int lane = 0; lane < 4; ++lane) {
        const TestRay& ray = rays[lane];
        const bool expected = (lanes >> lane & 1) != 0 &&
                              BruteForceBlocked(soup, ray.origin, ray.direction, ray.maxDistance, kNoTriangle);
        EXPECT_EQ((blocked >> lane & 1) != 0, expected) << "lane " << lane;
    }
}

void CheckPacket(const TriangleSoup& soup, const TestRay (&rays)[4]) {
    CheckOcclusionPacket(soup, rays);
    for (bool cull : {false, true}) {
        RayPacket packet;
        for (int lane = 0; lane < 4; ++lane) {
            packet.origin[lane] = rays[lane].origin;
            packet.direction[lane] = rays[lane].direction;
            packet.maxDistance[lane] = rays[lane].maxDistance;
            packet.exclude[lane] = rays[lane].exclude;
        }
        soup.TraceNearestPacket(packet, cull);
        for (int lane = 0; lane < 4; ++lane) {
            const TestRay& ray = rays[lane];
            const RayHit expected =
                BruteForceNearest(soup, ray.origin, ray.direction, ray.maxDistance, cull, ray.exclude);
            ExpectSameNearest(soup, packet.hit[lane], expected, ray, cull);
        }
    }
}

// A ray leaving the surface that `from` hit, as shading and photons cast them.
std::optional<TestRay> Secondary(const TriangleSoup& soup, const TestRay& from, RayMaker& maker) {
    RayHit hit;
    soup.TraceNearest(from.origin, from.direction, 1e30f, false, hit);
    if (hit.mesh == nullptr) return std::nullopt;
    const TriangleCorners p = FetchCorners(*hit.mesh, hit.triangleIndex);
    const Vec3 point = p[0] * hit.weight0 + p[1] * hit.weight1 + p[2] * hit.weight2;
    const Vec3 direction = maker.Direction();
    return TestRay{point, direction, maker.MaxDistance(direction), {hit.meshIndex, hit.triangleIndex}};
}

void CrossCheck(const TriangleSoup& soup, Sphere bounds, uint32_t seed, int rays) {
    RayMaker maker(bounds, seed);
    int hits = 0;
    for (int i = 0; i < rays; ++i) {
        SCOPED_TRACE("ray " + std::to_string(i));
        const TestRay outside = maker.FromOutside();
        CheckSingleRay(soup, outside);
        CheckSingleRay(soup, maker.FromInside());
        if (std::optional<TestRay> secondary = Secondary(soup, outside, maker)) {
            ++hits;
            CheckSingleRay(soup, *secondary);
        }
        if (testing::Test::HasFatalFailure()) return;
    }
    for (int i = 0; i < rays / 2; ++i) {
        SCOPED_TRACE("packet " + std::to_string(i));
        // A 2 x 2 block of primary rays from one eye, a pixel apart.
        const TestRay centre = maker.FromOutside();
        const Vec3 right = Cross(centre.direction, Vec3(0, 1, 0)) * 0.002f;
        const Vec3 up = Cross(right, centre.direction) * (1 / Length(centre.direction));
        TestRay block[4];
        for (int lane = 0; lane < 4; ++lane)
            block[lane] = {centre.origin, centre.direction + right * float(lane & 1) + up * float(lane >> 1),
                           centre.maxDistance, kNoTriangle};
        CheckPacket(soup, block);
        // Shadow rays from one light to four points, and four parallel rays
        // from four origins: bundles whose rays part, or start apart.
        const Vec3 light = maker.FromOutside().origin;
        TestRay fromLight[4], parallel[4];
        for (int lane = 0; lane < 4; ++lane) {
            const Vec3 towards = maker.InBall(0.8f) - light;
            fromLight[lane] = {light, towards, 1.0f, kNoTriangle};
            parallel[lane] = {centre.origin + right * (5.0f * float(lane)) + up * (3.0f * float(lane & 1)),
                              centre.direction, centre.maxDistance, kNoTriangle};
        }
        CheckPacket(soup, fromLight);
        CheckPacket(soup, parallel);
        TestRay unrelated[4] = {maker.FromOutside(), maker.FromInside(), maker.FromOutside(), maker.FromInside()};
        if (std::optional<TestRay> secondary = Secondary(soup, unrelated[0], maker)) unrelated[3] = *secondary;
        CheckPacket(soup, unrelated);
        if (testing::Test::HasFatalFailure()) return;
    }
    // The rays must actually have met the geometry.
    EXPECT_GT(hits, rays / 4);
}

// A leaf's corners come from the soup's copies, or past the copy budget
// from the host's meshes, and the boxes are tested with each instruction
// set the processor runs: every such walk must agree with the brute force.
void CrossCheckEveryWalk(TriangleSoup& soup, Sphere bounds, uint32_t seed, int rays) {
    for (const uint64_t budget : {TriangleSoup::kCornerCopyBudget, uint64_t{0}}) {
        SCOPED_TRACE(budget == 0 ? "corners fetched from the host" : "corners copied");
        soup.BuildTree({}, budget);
        ASSERT_EQ(soup.HasCornerCopies(), budget != 0);
        for (const InstructionSet set : InstructionSetsHere()) {
            SCOPED_TRACE(NameOf(set));
            soup.SetWalkInstructions(set);
            CrossCheck(soup, bounds, seed, rays);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

// Random triangles scaled by `scale`, each of them twice, and every 50th
// with a NaN corner. Past about 1e6 the triangle test's products leave the
// float range for rays as long as the scene is wide.
host::MeshArrays Awkward(float scale) {
    constexpr size_t kTriangles = 600;
    host::MeshArrays mesh = generated::RandomTriangles(kTriangles, 5, 1, 31);
    for (float& coordinate : mesh.positions) coordinate *= scale;
    const std::vector<uint32_t> once = mesh.triangles;
    mesh.triangles.insert(mesh.triangles.end(), once.begin(), once.end());
    for (size_t t = 0; t < kTriangles; t += 50)
        mesh.positions[size_t{mesh.triangles[3 * t]} * 3 + t % 3] = std::numeric_limits<float>::quiet_NaN();
    return mesh;
}

struct GeneratedCase {
    const char* name;
    std::function<std::vector<host::MeshArrays>()> meshes;
};

class GeneratedMeshQueries : public testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedMeshQueries, AgreeWithEveryTriangleTested) {
    std::vector<host::MeshArrays> meshes = GetParam().meshes();
    host::MeshArrays all;
    for (const host::MeshArrays& mesh : meshes)
        all.positions.insert(all.positions.end(), mesh.positions.begin(), mesh.positions.end());
    const Sphere bounds = BoundsOf(all);
    TestScene scene(std::move(meshes), false);
    CrossCheckEveryWalk(scene.soup, bounds, 77, 100 * kRayScale);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, GeneratedMeshQueries,
    testing::Values(
        GeneratedCase{"random_triangles_in_three_meshes",
                      [] {
                          return std::vector{generated::RandomTriangles(700, 5, 1, 21),
                                             generated::RandomTriangles(500, 5, 0.3f, 22),
                                             generated::RandomTriangles(100, 1, 2, 23)};
                      }},
        GeneratedCase{"closed_bumpy_sphere", [] { return std::vector{generated::Sphere(50, 60, 3, 0.2f)}; }},
        GeneratedCase{"sphere_inside_a_cube",
                      [] { return std::vector{generated::Cube(4), generated::Sphere(20, 30, 2, 0)}; }},
        GeneratedCase{"huge_coordinates_duplicates_and_nan_corners", [] { return std::vector{Awkward(1e5f)}; }},
        GeneratedCase{"tiny_coordinates_duplicates_and_nan_corners", [] { return std::vector{Awkward(1e-3f)}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A tree at the depth limit: every query walks its longest paths and agrees
// with the brute force, down to the leaf at the bottom.
void CheckDeepTree(const TriangleSoup& soup) {
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE("triangle " + std::to_string(i));
        const float x = std::ldexp(1.0f, i) * 1.002f;
        const TestRay down{{x, 0.2f, 5}, {0, 0, -1}, 1e30f, kNoTriangle};
        const TestRay up{{x, 0.2f, -5}, {0, 0, 1}, 1e30f, kNoTriangle};
        const TestRay along{{0, 0.2f, 0}, {1, 0, 0}, 1e30f, kNoTriangle};
        CheckSingleRay(soup, down);
        CheckSingleRay(soup, up);
        const TestRay block[4] = {down, up, along, {{x, 0.2f, 5}, {0, 0, -1}, 4.0f, kNoTriangle}};
        CheckPacket(soup, block);
        RayHit hit;
        soup.TraceNearest(down.origin, down.direction, down.maxDistance, false, hit);
        ASSERT_EQ(hit.triangleIndex, uint32_t(i)) << "the ray must meet its own triangle";
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(DeepTreeQueries, AgreeWithEveryTriangleTested) {
    TestScene scene({generated::DoublingTriangles(70)}, false);
    for (const uint64_t budget : {TriangleSoup::kCornerCopyBudget, uint64_t{0}}) {
        SCOPED_TRACE(budget == 0 ? "corners fetched from the host" : "corners copied");
        scene.soup.BuildTree({}, budget);
        for (const InstructionSet set : InstructionSetsHere()) {
            SCOPED_TRACE(NameOf(set));
            scene.soup.SetWalkInstructions(set);
            CheckDeepTree(scene.soup);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(RealModelQueries, BunnyAgreesWithEveryTriangleTested) {
    const std::filesystem::path file = ModelsFolder() / "bunny00.off";
    if (!std::filesystem::exists(file)) {
        const std::string reason = "the scanned bunny is not at '" + file.string() +
                                   "'; scripts/fetch-models fetches it (set RT_MODELS_DIR to its folder)";
        if (ModelsRequired()) FAIL() << reason;
        GTEST_SKIP() << reason;
    }
    host::MeshArrays mesh = ReadOffFile(file);
    ASSERT_EQ(mesh.triangles.size() / 3, 75408u);
    const Sphere bounds = BoundsOf(mesh);
    TestScene scene({std::move(mesh)}, false);
    CrossCheckEveryWalk(scene.soup, bounds, 99, 12 * kRayScale);
}

} // namespace

} // namespace rt
