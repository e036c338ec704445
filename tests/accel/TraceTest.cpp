/*
 * Checks the nearest, occlusion and four-lane packet queries of a triangle soup against answers
 * worked out by hand. A single unit triangle drives a table of cases run through three queries:
 * hits from either side, culling, edges and corners, exclusion, distance limits, and directions
 * too short, infinite or not a number. Further tests fix the exclusive distance limit, what a miss
 * leaves in the caller's record, soups without a tree, and how packet lanes affect one another.
 * Others cover rays lying in a box face plane with either signed zero, rays from inside a closed
 * cube and from outside a closed sphere, and non-finite origins, which must read no triangle at
 * all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "WalkInstructions.h"
#include "accel/TriangleSoup.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/TestScene.h"

namespace rt {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Mesh 0, triangle 0: the unit triangle itself, used to exclude it.
constexpr TriangleRef kTheTriangle{0, 0};

// The triangle (0,0,0), (1,0,0), (0,1,0): counter-clockwise seen from +z.
TestScene UnitTriangle() {
    return TestScene({generated::FromTriangles(std::vector<TriangleCorners>{
        {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)}})});
}

// A miss resets the whole record, whatever it held before: null mesh, indices of all ones and the
// largest finite float as distance.
void ExpectNothingHit(const RayHit& hit) {
    EXPECT_EQ(hit.mesh, nullptr);
    EXPECT_EQ(hit.meshIndex, 0xFFFFFFFFu);
    EXPECT_EQ(hit.triangleIndex, 0xFFFFFFFFu);
    EXPECT_EQ(hit.distance, 3.4028235e38f);
}

// One ray in all four lanes, so each lane's answer can be held to the single-ray answer.
RayPacket FourCopies(Vec3 origin, Vec3 direction, float maxDistance, TriangleRef exclude) {
    RayPacket packet;
    for (int lane = 0; lane < 4; ++lane) {
        packet.origin[lane] = origin;
        packet.direction[lane] = direction;
        packet.maxDistance[lane] = maxDistance;
        packet.exclude[lane] = exclude;
    }
    return packet;
}

// One ray against the unit triangle, with its expected answers. Distances are in units of the
// direction's length: from (0.2, 0.3, 5) along (0, 0, -4) the triangle is met at t = 5 / 4 = 1.25,
// and from z = -5 along (0, 0, 0.00001) at t = 500000.
struct TriangleCase {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    bool cull;
    TriangleRef exclude;
    bool hits;       // the nearest queries, with `cull`
    bool blocks;     // the occlusion query, which never culls
    float distance = 0;  // of the hit, and its weights
    float weight0 = 0, weight1 = 0, weight2 = 0;
};

class TriangleExamples : public testing::TestWithParam<TriangleCase> {
protected:
    // Misses must match ExpectNothingHit; hits must name the scene's first mesh and triangle 0,
    // with the distance within one part in a million.
    void ExpectAnswer(const RayHit& hit, const TestScene& scene) {
        const TriangleCase& c = GetParam();
        if (!c.hits) return ExpectNothingHit(hit);
        EXPECT_EQ(hit.mesh->object, scene.meshes[0].get());
        EXPECT_EQ(hit.meshIndex, 0u);
        EXPECT_EQ(hit.triangleIndex, 0u);
        EXPECT_NEAR(hit.distance, c.distance, c.distance * 1e-6f);
        EXPECT_NEAR(hit.weight0, c.weight0, 1e-6f);
        EXPECT_NEAR(hit.weight1, c.weight1, 1e-6f);
        EXPECT_NEAR(hit.weight2, c.weight2, 1e-6f);
        // Exact float equality: weight0 must come out as 1 - (weight1 + weight2), not be found on
        // its own.
        EXPECT_EQ(hit.weight0, 1 - (hit.weight1 + hit.weight2));
    }
};

TEST_P(TriangleExamples, NearestRay) {
    const TriangleCase& c = GetParam();
    TestScene scene = UnitTriangle();
    RayHit hit;
    scene.soup.TraceNearest(c.origin, c.direction, c.maxDistance, c.cull, hit, c.exclude);
    ExpectAnswer(hit, scene);
}

TEST_P(TriangleExamples, PacketOfFourCopies) {
    const TriangleCase& c = GetParam();
    TestScene scene = UnitTriangle();
    RayPacket packet = FourCopies(c.origin, c.direction, c.maxDistance, c.exclude);
    scene.soup.TraceNearestPacket(packet, c.cull);
    // Every lane of the packet must give the single-ray answer.
    for (const RayHit& hit : packet.hit) ExpectAnswer(hit, scene);
}

TEST_P(TriangleExamples, OcclusionRay) {
    const TriangleCase& c = GetParam();
    TestScene scene = UnitTriangle();
    OcclusionHit result;
    scene.soup.TraceOcclusion(c.origin, c.direction, c.maxDistance, result, c.exclude);
    // So from_the_back_culling expects a block even though its nearest queries miss.
    EXPECT_EQ(result.hit, c.blocks ? 1 : 0);
    if (!c.blocks) return;
    EXPECT_EQ(result.meshIndex, 0u);
    EXPECT_EQ(result.triangleIndex, 0u);
    // The blocking distance matches the nearest hit's distance, within one part in a million.
    EXPECT_NEAR(result.distance, c.distance, c.distance * 1e-6f);
}

// Distances and weights worked out by hand: a ray parallel to z through
// (x, y) meets the triangle at weights (1 - x - y, x, y).
INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleExamples,
    testing::Values(
        TriangleCase{"from_the_front", {0.2f, 0.3f, 5}, {0, 0, -1}, 100, false, kNoTriangle, true, true, 5, 0.5f, 0.2f, 0.3f},
        TriangleCase{"from_the_front_culling", {0.2f, 0.3f, 5}, {0, 0, -1}, 100, true, kNoTriangle, true, true, 5, 0.5f, 0.2f, 0.3f},
        TriangleCase{"from_the_back", {0.2f, 0.3f, -5}, {0, 0, 1}, 100, false, kNoTriangle, true, true, 5, 0.5f, 0.2f, 0.3f},
        TriangleCase{"from_the_back_culling", {0.2f, 0.3f, -5}, {0, 0, 1}, 100, true, kNoTriangle, false, true, 5},
        TriangleCase{"unnormalised_direction", {0.2f, 0.3f, 5}, {0, 0, -4}, 100, false, kNoTriangle, true, true, 1.25f, 0.5f, 0.2f, 0.3f},
        TriangleCase{"on_the_edge_u_0", {0, 0.3f, 5}, {0, 0, -1}, 100, false, kNoTriangle, true, true, 5, 0.7f, 0, 0.3f},
        TriangleCase{"on_the_edge_v_0", {0.4f, 0, 5}, {0, 0, -1}, 100, false, kNoTriangle, true, true, 5, 0.6f, 0.4f, 0},
        TriangleCase{"on_the_edge_u_plus_v_1", {0.5f, 0.5f, 5}, {0, 0, -1}, 100, false, kNoTriangle, true, true, 5, 0, 0.5f, 0.5f},
        TriangleCase{"on_a_corner", {1, 0, 5}, {0, 0, -1}, 100, false, kNoTriangle, true, true, 5, 0, 1, 0},
        TriangleCase{"beside_the_edge_u_0", {-0.001f, 0.3f, 5}, {0, 0, -1}, 100, false, kNoTriangle, false, false},
        TriangleCase{"beyond_u_plus_v_1", {0.5f, 0.501f, 5}, {0, 0, -1}, 100, false, kNoTriangle, false, false},
        TriangleCase{"origin_in_the_plane_t_0", {0.2f, 0.3f, 0}, {0, 0, -1}, 100, false, kNoTriangle, false, false},
        TriangleCase{"triangle_behind_the_origin", {0.2f, 0.3f, 5}, {0, 0, 1}, 100, false, kNoTriangle, false, false},
        TriangleCase{"beyond_max_distance", {0.2f, 0.3f, 5}, {0, 0, -1}, 4.9f, false, kNoTriangle, false, false},
        TriangleCase{"edge_on", {-1, 0.3f, 0}, {1, 0, 0}, 100, false, kNoTriangle, false, false},
        TriangleCase{"excluded", {0.2f, 0.3f, 5}, {0, 0, -1}, 100, false, kTheTriangle, false, false},
        TriangleCase{"another_excluded", {0.2f, 0.3f, 5}, {0, 0, -1}, 100, false, TriangleRef{0, 1}, true, true, 5, 0.5f, 0.2f, 0.3f},
        TriangleCase{"shortest_valid_direction", {0.2f, 0.3f, -5}, {0, 0, 0.00001f}, 1e7f, false, kNoTriangle, true, true, 500000, 0.5f, 0.2f, 0.3f},
        TriangleCase{"too_short_direction", {0.2f, 0.3f, 5}, {0, 0, -0.000009f}, 1e9f, false, kNoTriangle, false, false},
        TriangleCase{"too_short_in_every_axis", {0.2f, 0.3f, 5}, {0.000009f, 0.000009f, -0.000009f}, 1e9f, false, kNoTriangle, false, false},
        TriangleCase{"infinite_direction", {0.2f, 0.3f, 5}, {0, 0, -kInfinity}, 100, false, kNoTriangle, false, false},
        TriangleCase{"direction_not_a_number", {0.2f, 0.3f, 5}, {std::nanf(""), 0, -1}, 100, false, kNoTriangle, false, false},
        TriangleCase{"zero_direction", {0.2f, 0.3f, 5}, {0, 0, 0}, 100, false, kNoTriangle, false, false},
        TriangleCase{"origin_not_a_number", {std::nanf(""), 0.3f, 5}, {0, 0, -1}, 100, false, kNoTriangle, false, false},
        TriangleCase{"max_distance_not_a_number", {0.2f, 0.3f, 5}, {0, 0, -1}, std::nanf(""), false, kNoTriangle, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TraceNearest, AHitExactlyAtMaxDistanceDoesNotCount) {
    TestScene scene = UnitTriangle();
    const Vec3 origin(0.2f, 0.3f, 5), direction(0, 0, -1);
    RayHit hit;
    scene.soup.TraceNearest(origin, direction, 100, false, hit);
    // About 5; kept exactly so that the limit can be set to the hit's own distance.
    const float t = hit.distance;
    ASSERT_NEAR(t, 5, 1e-5f);
    // With the limit equal to t, neither query counts the hit: the limit is exclusive.
    scene.soup.TraceNearest(origin, direction, t, false, hit);
    ExpectNothingHit(hit);
    OcclusionHit result;
    scene.soup.TraceOcclusion(origin, direction, t, result);
    EXPECT_EQ(result.hit, 0);
    // One float above t, the same hit comes back at the same distance.
    scene.soup.TraceNearest(origin, direction, std::nextafter(t, kInfinity), false, hit);
    EXPECT_EQ(hit.distance, t);
}

TEST(TraceOcclusion, LeavesTheCallersRecordAloneWhenNothingBlocks) {
    TestScene scene = UnitTriangle();
    OcclusionHit result{7, 8, 9.5f, 0};
    // The first ray points away from the triangle and the second has no direction; neither blocks,
    // and the mesh, triangle and distance fields keep 7, 8 and 9.5.
    scene.soup.TraceOcclusion({0.2f, 0.3f, 5}, {0, 0, 1}, 100, result);
    scene.soup.TraceOcclusion({0.2f, 0.3f, 5}, {0, 0, 0}, 100, result);
    EXPECT_EQ(result.meshIndex, 7u);
    EXPECT_EQ(result.triangleIndex, 8u);
    EXPECT_EQ(result.distance, 9.5f);
    EXPECT_EQ(result.hit, 0);
}

TEST(Trace, WithoutATreeNothingIsHit) {
    // A soup built without its tree, and a soup never built at all.
    TestScene soupOnly({generated::Cube(1)}, false);
    TriangleSoup empty;
    for (const TriangleSoup* soup : {&soupOnly.soup, &empty}) {
        RayHit hit;
        // A nonzero starting distance shows that a miss rewrites the record.
        hit.distance = 1;
        soup->TraceNearest({0, 0, -5}, {0, 0, 1}, 100, false, hit);
        ExpectNothingHit(hit);
        OcclusionHit result;
        soup->TraceOcclusion({0, 0, -5}, {0, 0, 1}, 100, result);
        EXPECT_EQ(result.hit, 0);
        RayPacket packet = FourCopies({0, 0, -5}, {0, 0, 1}, 100, kNoTriangle);
        soup->TraceNearestPacket(packet, false);
        for (const RayHit& each : packet.hit) ExpectNothingHit(each);
        // The occlusion packet, asked for all four lanes, reports none blocked.
        EXPECT_EQ(soup->TraceOcclusionPacket(packet.origin, packet.direction, packet.maxDistance, 0xF), 0);
    }
}

// Unlike the nearest packet, one lane it cannot walk leaves the others
// traced; lanes left out of the request are never reported.
TEST(TraceOcclusionPacket, AnswersEachLaneItWasAskedAndCanWalk) {
    TestScene scene = UnitTriangle();
    RayPacket packet = FourCopies({0.2f, 0.3f, 5}, {0, 0, -1}, 100, kNoTriangle);
    // Four copies of a ray that meets the triangle: all four lanes are blocked.
    EXPECT_EQ(scene.soup.TraceOcclusionPacket(packet.origin, packet.direction, packet.maxDistance, 0xF), 0xF);
    // Lane 1 gets a direction too short to trace and lane 2 a NaN origin; with lane 3 stopping
    // short, only lane 0 stays blocked, giving 0b0001.
    packet.direction[1] = {0.000009f, 0, 0};
    packet.origin[2] = {std::nanf(""), 0.3f, 5};
    packet.maxDistance[3] = 4.9f;  // stops short of the triangle
    EXPECT_EQ(scene.soup.TraceOcclusionPacket(packet.origin, packet.direction, packet.maxDistance, 0xF), 0b0001);
    // Leaving lane 0 out of the request leaves no blocked lane to report.
    EXPECT_EQ(scene.soup.TraceOcclusionPacket(packet.origin, packet.direction, packet.maxDistance, 0b1110), 0);
}

TEST(TraceNearestPacket, OneInvalidDirectionTracesNoRayOfThePacket) {
    TestScene scene = UnitTriangle();
    // Whichever lane holds the too-short direction, all four lanes come back as misses, the three
    // valid copies included.
    for (int invalid = 0; invalid < 4; ++invalid) {
        RayPacket packet = FourCopies({0.2f, 0.3f, 5}, {0, 0, -1}, 100, kNoTriangle);
        packet.direction[invalid] = {0.000009f, 0, 0};
        scene.soup.TraceNearestPacket(packet, false);
        for (const RayHit& hit : packet.hit) ExpectNothingHit(hit);
    }
}

TEST(TraceNearestPacket, EachLaneAnswersItsOwnRay) {
    TestScene scene = UnitTriangle();
    RayPacket packet = FourCopies({0.2f, 0.3f, 5}, {0, 0, -1}, 100, kNoTriangle);
    packet.origin[1] = {0.1f, 0.1f, -2};   // from behind: culled
    packet.direction[1] = {0, 0, 1};
    packet.exclude[2] = kTheTriangle;      // excluded
    packet.origin[3] = {0.6f, 0.1f, 3};    // hits at t = 3
    // With culling on, lane 1 meets the back face and is dropped, lane 2 excludes the only
    // triangle, and lane 3 hits at t = 3 with weights (0.3, 0.6, 0.1), its x and y being weight1
    // and weight2.
    scene.soup.TraceNearestPacket(packet, true);
    EXPECT_NEAR(packet.hit[0].distance, 5, 5e-6f);
    EXPECT_NEAR(packet.hit[0].weight1, 0.2f, 1e-6f);
    ExpectNothingHit(packet.hit[1]);
    ExpectNothingHit(packet.hit[2]);
    EXPECT_NEAR(packet.hit[3].distance, 3, 3e-6f);
    EXPECT_NEAR(packet.hit[3].weight1, 0.6f, 1e-6f);
    EXPECT_NEAR(packet.hit[3].weight2, 0.1f, 1e-6f);
}

// Two clusters, so that the root is an inner node whose children's boxes are
// tested. Near x = 1000 the box margin vanishes in rounding, so the right
// cluster's box faces lie exactly in the planes x = 1000 and x = 1001, which
// hold edges of its triangles.
TestScene TwoClusters() {
    std::vector<TriangleCorners> triangles = {
        {Vec3(1000, 0, 0), Vec3(1001, 0, 0), Vec3(1000, 1, 0)},  // an edge on x = 1000
        {Vec3(1001, 0, 0), Vec3(1001, 1, 0), Vec3(1000, 1, 0)},  // an edge on x = 1001
    };
    // Five triangles near x = -1000, stacked in y, form the left cluster.
    for (int i = 0; i < 5; ++i)
        triangles.push_back({Vec3(-1000, float(i), 0), Vec3(-999, float(i), 0), Vec3(-1000, i + 1.0f, 0)});
    return TestScene({generated::FromTriangles(triangles)});
}

struct FacePlaneCase {
    const char* name;
    float x;           // of the origin, on a face plane
    float directionX;  // +0 or -0: the inverse is +infinity or -infinity
    // The expected triangle: triangle 0 has an edge on x = 1000 through (1000, 0.5), and triangle
    // 1 an edge on x = 1001 through (1001, 0.5).
    uint32_t triangle;
};

class FacePlane : public testing::TestWithParam<FacePlaneCase> {};

TEST_P(FacePlane, AnAxisParallelRayInAFacePlaneEntersTheBox) {
    TestScene scene = TwoClusters();
    const WideTree& tree = scene.soup.Tree();
    ASSERT_FALSE(tree.root.IsLeaf());
    const WideNode& root = tree.nodes[tree.root.link];
    bool boxOnThePlanes = false;
    // Confirms the setup: some used root lane has x bounds of exactly 1000 and 1001, so the ray's
    // origin lies in a face plane of that box.
    for (int k = 0; k < WideNode::kWidth; ++k)
        boxOnThePlanes |= root.count[k] > 0 && root.minX[k] == 1000.0f && root.maxX[k] == 1001.0f;
    ASSERT_TRUE(boxOnThePlanes);

    // The x component is a signed zero, so the ray runs inside the plane x = origin.x and meets
    // the triangle's edge there at t = 5.
    const Vec3 origin(GetParam().x, 0.5f, 5), direction(GetParam().directionX, 0, -1);
    // Each instruction set the processor runs must enter the box for all four queries.
    for (const InstructionSet set : InstructionSetsHere()) {
        SCOPED_TRACE(NameOf(set));
        scene.soup.SetWalkInstructions(set);
        RayHit hit;
        scene.soup.TraceNearest(origin, direction, 100, false, hit);
        EXPECT_EQ(hit.triangleIndex, GetParam().triangle);
        EXPECT_NEAR(hit.distance, 5, 5e-6f);
        OcclusionHit result;
        scene.soup.TraceOcclusion(origin, direction, 100, result);
        EXPECT_EQ(result.hit, 1);
        RayPacket packet = FourCopies(origin, direction, 100, kNoTriangle);
        scene.soup.TraceNearestPacket(packet, false);
        EXPECT_EQ(packet.hit[0].triangleIndex, GetParam().triangle);
        const Vec3 origins[4] = {origin, origin, origin, origin};
        const Vec3 directions[4] = {direction, direction, direction, direction};
        const float distances[4] = {100, 100, 100, 100};
        // All four lanes are asked, and all four must be blocked.
        EXPECT_EQ(scene.soup.TraceOcclusionPacket(origins, directions, distances, 0xF), 0xF);
    }
}

INSTANTIATE_TEST_SUITE_P(Planes, FacePlane,
                         testing::Values(FacePlaneCase{"min_plane_plus_zero", 1000, 0.0f, 0},
                                         FacePlaneCase{"min_plane_minus_zero", 1000, -0.0f, 0},
                                         FacePlaneCase{"max_plane_plus_zero", 1001, 0.0f, 1},
                                         FacePlaneCase{"max_plane_minus_zero", 1001, -0.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Normal components give directions spread evenly over all angles; their lengths vary, which the
// queries accept.
Vec3 RandomDirection(std::mt19937& random) {
    std::normal_distribution<float> normal;
    return {normal(random), normal(random), normal(random)};
}

// From inside a closed cube every ray starts inside the boxes on its way and
// leaves through a wall at t = 1 / (largest |component|); all walls face
// away from it, so culling leaves nothing.
TEST(Trace, RaysFromInsideTheirBoxesFindTheWalls) {
    TestScene scene({generated::Cube(1)});
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) {
        const Vec3 d = RandomDirection(random);
        // For example, d = (0.5, -2, 1) has largest component 2 in size, so the wall is met at t =
        // 0.5.
        const float expected = 1 / std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
        RayHit hit;
        scene.soup.TraceNearest({0, 0, 0}, d, 100, false, hit);
        EXPECT_NEAR(hit.distance, expected, expected * 1e-5f);
        scene.soup.TraceNearest({0, 0, 0}, d, 100, true, hit);
        ExpectNothingHit(hit);
        OcclusionHit result;
        scene.soup.TraceOcclusion({0, 0, 0}, d, 100, result);
        EXPECT_EQ(result.hit, 1);
        // `result = {}` clears the record before the call; stopping at 0.999 of the wall distance,
        // the ray must not be blocked.
        scene.soup.TraceOcclusion({0, 0, 0}, d, expected * 0.999f, result = {});
        EXPECT_EQ(result.hit, 0);
    }
}

// Seen from outside, the first wall of a closed surface always faces the
// ray, so culling changes nothing.
TEST(Trace, RaysFromOutsideMeetFrontFacesFirst) {
    TestScene scene({generated::Sphere(30, 40, 2, 0.15f)});
    std::mt19937 random(12);
    std::uniform_real_distribution<float> inside(-0.5f, 0.5f);
    for (int i = 0; i < 200; ++i) {
        const Vec3 away = RandomDirection(random);
        // The origin is at distance 4 from the centre, aimed at a point of the cube [-0.5, 0.5]^3.
        const Vec3 origin = away * (4 / Length(away));
        const Vec3 target(inside(random), inside(random), inside(random));
        RayHit culled, unculled;
        scene.soup.TraceNearest(origin, target - origin, 100, true, culled);
        scene.soup.TraceNearest(origin, target - origin, 100, false, unculled);
        // Each ray must meet the sphere, or the comparison would only compare misses.
        ASSERT_NE(unculled.mesh, nullptr);
        EXPECT_EQ(culled.distance, unculled.distance);
        EXPECT_EQ(culled.triangleIndex, unculled.triangleIndex);
    }
}

} // namespace

namespace {

// Counts the triangles the queries fetch from it.
class CountingMesh : public host::Mesh {
public:
    using host::Mesh::Mesh;
    // Counts each corner fetch before deferring to the base mesh.
    const uint32_t* GetPositionCorners(uint32_t triangle) override {
        ++fetched;
        return host::Mesh::GetPositionCorners(triangle);
    }
    uint64_t fetched = 0;
};

struct OriginCase {
    const char* name;
    Vec3 origin;
};

class NonFiniteOrigin : public testing::TestWithParam<OriginCase> {};

// NaN alone, NaN beside a subnormal 1e-40, and infinity of either sign.
INSTANTIATE_TEST_SUITE_P(
    Origins, NonFiniteOrigin,
    testing::Values(OriginCase{"nan", {std::nanf(""), 0, 0}},
                    OriginCase{"tiny_and_nan", {1e-40f, std::nanf(""), std::nanf("")}},
                    OriginCase{"plus_infinity", {0, kInfinity, 0}},
                    OriginCase{"minus_infinity", {0, 0, -kInfinity}}),
    [](const auto& info) { return std::string(info.param.name); });

// A non-finite origin passes every box test; such a ray must not walk the
// tree (a photon pass from such a light would read every triangle per photon).
TEST_P(NonFiniteOrigin, ReadsNoTriangleAndHitsNothing) {
    // A sphere mesh is built into a soup and a tree; the count is reset after building, so only
    // the queries' fetches are counted.
    CountingMesh mesh(generated::Sphere(16, 32, 1, 0));
    TriangleSoup soup;
    // The last argument is a callback taking a wide string that does nothing.
    soup.BuildSoup(ViewsOf({&mesh}), {}, [](const wchar_t*) {});
    soup.BuildTree({});
    mesh.fetched = 0;

    const Vec3 origin = GetParam().origin, direction{0, 0, 1};
    RayHit hit;
    soup.TraceNearest(origin, direction, 100, false, hit);
    ExpectNothingHit(hit);
    OcclusionHit blocked;
    soup.TraceOcclusion(origin, direction, 100, blocked);
    EXPECT_EQ(blocked.hit, 0);
    // Lanes 0, 1 and 3 are ordinary rays from (0, 0, -5) along +z; lane 2's origin turns the whole
    // nearest packet into misses, and no lane may read a triangle.
    RayPacket packet = FourCopies({0, 0, -5}, direction, 100, kNoTriangle);
    packet.origin[2] = origin;
    soup.TraceNearestPacket(packet, false);
    for (const RayHit& each : packet.hit) ExpectNothingHit(each);
    EXPECT_EQ(mesh.fetched, 0u);
}

} // namespace

} // namespace rt
