#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>

#include "accel/TreeDepth.h"
#include "accel/TriangleSoup.h"
#include "host/Progress.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/TestScene.h"

namespace rt {

namespace {

using generated::FromTriangles;

std::vector<TriangleRef> RecordsOf(const TriangleSoup& soup) {
    return {soup.Records(), soup.Records() + soup.TriangleCount()};
}

std::vector<TriangleRef> InOrder(uint32_t count) {
    std::vector<TriangleRef> records;
    for (uint32_t t = 0; t < count; ++t) records.push_back({0, t});
    return records;
}

// Triangles that are segments along y only: x and z have no extent.
host::MeshArrays AlongY(uint32_t count) {
    std::vector<TriangleCorners> triangles;
    for (uint32_t i = 0; i < count; ++i) {
        const float y = float(i);
        triangles.push_back({Vec3(0, y, 0), Vec3(0, y + 0.5f, 0), Vec3(0, y + 0.25f, 0)});
    }
    return FromTriangles(triangles);
}

Bounds3 LaneBox(const WideNode& node, int lane) {
    return {Vec3(node.minX[lane], node.minY[lane], node.minZ[lane]),
            Vec3(node.maxX[lane], node.maxY[lane], node.maxZ[lane])};
}

// The box of a lane is its triangles' box widened by a margin far below
// these tolerances.
void ExpectLaneSpans(const WideNode& node, int lane, int axis, float lo, float hi) {
    const Bounds3 box = LaneBox(node, lane);
    EXPECT_NEAR(box.min[axis], lo, 0.001f) << "lane " << lane << " axis " << axis;
    EXPECT_NEAR(box.max[axis], hi, 0.001f) << "lane " << lane << " axis " << axis;
}

// The root of a soup's tree, which must be a wide node.
const WideNode& RootNode(const TriangleSoup& soup) {
    EXPECT_FALSE(soup.Tree().root.IsLeaf());
    return soup.Tree().nodes.at(soup.Tree().root.link);
}

void ExpectRootIsLeafOf(const TriangleSoup& soup, uint32_t count) {
    ASSERT_TRUE(soup.HasTree());
    const WideChild root = soup.Tree().root;
    EXPECT_EQ(root.count, int32_t(count));
    EXPECT_EQ(soup.RecordsOf(root), soup.Records());
    EXPECT_TRUE(soup.Tree().nodes.empty());
    EXPECT_EQ(soup.LeafCount(), 1u);
    EXPECT_EQ(soup.NodeCount(), 1u);
    EXPECT_EQ(soup.TrianglesInLeaves(), count);
}

TEST(BuildTree, SixTrianglesMakeOneLeaf) {
    TestScene scene({generated::RandomTriangles(6, 10, 1, 3)});
    ExpectRootIsLeafOf(scene.soup, 6);
}

TEST(BuildTree, SevenTrianglesAtOnePointMakeOneLeaf) {
    const Vec3 p(3, -2, 1);
    const Vec3 q = p + Vec3(0.0000004f, 0, 0);
    const std::vector<TriangleCorners> triangles(7, TriangleCorners{p, q, p});
    TestScene scene({FromTriangles(triangles)});
    ExpectRootIsLeafOf(scene.soup, 7);
}

TEST(BuildTree, IdenticalTrianglesFallBackToHalvingTheRecords) {
    const std::vector<TriangleCorners> triangles(10, {Vec3(-5, 0, 0), Vec3(5, 1, 0), Vec3(0, 8, 3)});
    TestScene scene({FromTriangles(triangles)});
    const TriangleSoup& soup = scene.soup;
    EXPECT_EQ(RecordsOf(soup), InOrder(10));
    const WideNode& root = RootNode(soup);
    EXPECT_EQ(root.count[0], 4);
    EXPECT_EQ(soup.RecordsOf(root.Child(0)), soup.Records());
    EXPECT_EQ(root.count[1], 6);
    EXPECT_EQ(soup.RecordsOf(root.Child(1)), soup.Records() + 4);
    EXPECT_EQ(root.count[2], WideNode::kNoChild);
    EXPECT_EQ(root.count[3], WideNode::kNoChild);
}

TEST(BuildTree, RecordsNoAxisSeparatesAreHalvedEachBoxedByItsOwnTriangles) {
    // Centred on one point, so every key is the same along every axis; the
    // triangles grow with their index, so a run's box is its last one's.
    const Vec3 centre(1, 2, 3);
    auto size = [](uint32_t t) { return float(t + 1); };
    // Ten halve once into leaves; twenty twice, the second time from the
    // bounds the build keeps rather than the host's corners.
    for (uint32_t count : {10u, 20u}) {
        std::vector<TriangleCorners> triangles;
        for (uint32_t t = 0; t < count; ++t) {
            const float s = size(t);
            triangles.push_back({centre - Vec3(s, s, s), centre + Vec3(s, s, s), centre + Vec3(s, -s, 0)});
        }
        TestScene scene({FromTriangles(triangles)});
        EXPECT_EQ(RecordsOf(scene.soup), InOrder(count));
        const WideNode& root = RootNode(scene.soup);
        for (int lane = 0; lane < WideNode::kWidth && root.count[lane] != WideNode::kNoChild; ++lane) {
            ASSERT_TRUE(root.Child(lane).IsLeaf()) << count << " triangles, lane " << lane;
            const float s = size(root.link[lane] + uint32_t(root.count[lane]) - 1);
            for (int axis = 0; axis < 3; ++axis)
                ExpectLaneSpans(root, lane, axis, centre[axis] - s, centre[axis] + s);
        }
    }
}

// Eight small triangles on a diagonal: x falls as y rises, so a split along
// x and one along y take opposite halves first.
struct NaNCornerCase {
    const char* name;
    int triangle, corner;  // whose x becomes NaN; -1 for none
    int axis;              // the axis the root splits
    int32_t front;         // records in its first lane
};

class RootSplit : public testing::TestWithParam<NaNCornerCase> {};

TEST_P(RootSplit, FollowsTheFirstCornersOfItsTriangles) {
    std::vector<TriangleCorners> triangles;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p(float(7 - i), float(i), 0);
        triangles.push_back({p, p + Vec3(0.5f, 0, 0), p + Vec3(0, 0.5f, 0)});
    }
    const NaNCornerCase& c = GetParam();
    if (c.triangle >= 0) triangles[size_t(c.triangle)][size_t(c.corner)].x = std::nanf("");
    TestScene scene({FromTriangles(triangles)});
    const WideNode& root = RootNode(scene.soup);
    EXPECT_EQ(root.count[0], c.front);
    EXPECT_EQ(root.count[1], 8 - c.front);
    // The first lane holds the low half along the split axis.
    ExpectLaneSpans(root, 0, c.axis, 0, 3.5f);
}

INSTANTIATE_TEST_SUITE_P(
    NaNCorners, RootSplit,
    testing::Values(NaNCornerCase{"none", -1, 0, 0, 4},
                    // The root's box starts NaN along x, so x cannot separate.
                    NaNCornerCase{"first_record_first_corner", 0, 0, 1, 4},
                    // Left out of every box.
                    NaNCornerCase{"first_record_second_corner", 0, 1, 0, 4},
                    // Its key is NaN: it stays behind the split.
                    NaNCornerCase{"later_record_first_corner", 5, 0, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildTree, AxesWithoutExtentAreSkipped) {
    TestScene scene({AlongY(8)});
    // The split lies halfway along y: the first four segments, then the rest.
    const WideNode& root = RootNode(scene.soup);
    EXPECT_EQ(root.count[0], 4);
    EXPECT_EQ(root.count[1], 4);
    ExpectLaneSpans(root, 0, 1, 0, 3.5f);
    ExpectLaneSpans(root, 1, 1, 4, 7.5f);
}

// A lane's leaves, when they hold at most twelve triangles in all, are one
// leaf of the tree: the build still splits them, and counts them, as ever.
TEST(BuildTree, ALaneOfAtMostTwelveTrianglesIsOneLeaf) {
    struct {
        uint32_t segments;
        bool laneLeaves;
    } cases[] = {{80, true}, {104, false}};
    for (const auto& c : cases) {
        // Halved three times into the root's eight lanes of segments / 8.
        TestScene scene({AlongY(c.segments)});
        const WideNode& root = RootNode(scene.soup);
        const uint32_t perLane = c.segments / WideNode::kWidth;
        for (int lane = 0; lane < WideNode::kWidth; ++lane) {
            EXPECT_EQ(root.Child(lane).IsLeaf(), c.laneLeaves) << c.segments << ", lane " << lane;
            if (c.laneLeaves) {
                EXPECT_EQ(root.count[lane], int32_t(perLane));
                EXPECT_EQ(root.link[lane], perLane * uint32_t(lane));
                ExpectLaneSpans(root, lane, 1, float(perLane * lane), float(perLane * (lane + 1)) - 0.5f);
            }
        }
        // The build still makes leaves of at most six: a lane's ten are
        // halved into two, its thirteen into three (seven halved again).
        EXPECT_EQ(scene.soup.LeafCount(), c.laneLeaves ? 16u : 24u) << c.segments;
        EXPECT_EQ(scene.soup.TrianglesInLeaves(), c.segments);
        EXPECT_EQ(scene.soup.Tree().nodes.size(), c.laneLeaves ? 1u : 9u) << c.segments;
    }
}

TEST(BuildTree, ChildrenTryTheNextAxisFirst) {
    // A 4 x 4 grid in the plane x = 0: x has no extent, so the root splits y;
    // each half of eight then splits z, the axis after y, though y would do.
    std::vector<TriangleCorners> triangles;
    for (int y = 0; y < 4; ++y)
        for (int z = 0; z < 4; ++z)
            triangles.push_back({Vec3(0, float(y), float(z)), Vec3(0, y + 0.5f, float(z)),
                                 Vec3(0, float(y), z + 0.5f)});
    TestScene scene({FromTriangles(triangles)});
    // The root's four grandchildren: y halves, each cut in z halves.
    const WideNode& root = RootNode(scene.soup);
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_EQ(root.count[lane], 4);
        const float y = lane < 2 ? 0.0f : 2.0f, z = lane % 2 == 0 ? 0.0f : 2.0f;
        ExpectLaneSpans(root, lane, 1, y, y + 1.5f);
        ExpectLaneSpans(root, lane, 2, z, z + 1.5f);
    }
}

TEST(BuildTree, EmptySoupIsRefused) {
    TestScene scene({host::MeshArrays{}}, false);
    try {
        scene.soup.BuildTree({});
        FAIL() << "an empty soup was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The highpoly model polygon set is void!(have 0 triangles)");
    }
    EXPECT_FALSE(scene.soup.HasTree());
}

struct IntervalCase {
    uint32_t triangles;
    uint32_t interval;
};

class ProgressInterval : public testing::TestWithParam<IntervalCase> {};

TEST_P(ProgressInterval, IsAFiftiethOfTheTrianglesAtLeastOne) {
    TestScene scene({generated::RandomTriangles(GetParam().triangles, 10, 1, 5)});
    EXPECT_EQ(scene.soup.ProgressInterval(), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgressInterval,
                         testing::Values(IntervalCase{100, 2}, IntervalCase{60, 1},
                                         IntervalCase{1, 1}, IntervalCase{1049, 20}));

TEST(BuildTree, FirstReportNamesTheRootAlone) {
    TestScene scene({generated::RandomTriangles(100, 10, 1, 9)}, false);
    host::Progress progress;
    scene.soup.BuildTree(ProgressOf(&progress));
    ASSERT_FALSE(progress.Reports().empty());
    EXPECT_EQ(progress.Reports()[0].status, L"Generating nodes (1 / 0 - 0 Mb) ...");
    EXPECT_EQ(progress.Reports()[0].percent, 0u);
}

TEST(BuildTree, ReportsComeWhileTheLeafCountIsAMultipleOfTheInterval) {
    TestScene scene({generated::RandomTriangles(1000, 10, 1, 9)}, false);
    host::Progress progress;
    scene.soup.BuildTree(ProgressOf(&progress));
    const uint32_t interval = scene.soup.ProgressInterval();
    uint32_t previousPercent = 0;
    for (const auto& report : progress.Reports()) {
        uint32_t nodes = 0, leaves = 0, megabytes = 0;
        ASSERT_EQ(std::swscanf(report.status.c_str(), L"Generating nodes (%u / %u - %u Mb) ...", &nodes,
                               &leaves, &megabytes),
                  3)
            << std::string(report.status.begin(), report.status.end());
        EXPECT_EQ(leaves % interval, 0u);
        EXPECT_LE(nodes, scene.soup.NodeCount());
        EXPECT_GE(report.percent, previousPercent);
        EXPECT_LE(report.percent, 100u);
        previousPercent = report.percent;
    }
    EXPECT_GT(progress.Reports().size(), 10u);
}

TEST(BuildTree, StopDuringTheBuildLeavesNoTree) {
    TestScene scene({generated::RandomTriangles(200, 10, 1, 4)});
    ASSERT_TRUE(scene.soup.HasCornerCopies());
    host::Progress progress(3);
    try {
        scene.soup.BuildTree(ProgressOf(&progress));
        FAIL() << "the build did not stop";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "aborted by user");
    }
    EXPECT_EQ(progress.Reports().size(), 3u);
    EXPECT_FALSE(scene.soup.HasTree());
    EXPECT_FALSE(scene.soup.HasCornerCopies());
    RayHit hit;
    scene.soup.TraceNearest({0, 0, -50}, {0, 0, 1}, 1000, false, hit);
    EXPECT_EQ(hit.mesh, nullptr);
    // The soup itself is intact and takes a new tree.
    scene.soup.BuildTree({});
    EXPECT_TRUE(scene.soup.HasTree());
    EXPECT_EQ(scene.soup.TrianglesInLeaves(), 200u);
}

struct CopyBudget {
    int64_t bytesBeyondTheCopies;
    bool copied;
};

class CornerCopies : public testing::TestWithParam<CopyBudget> {};

// Each record's copy holds the corners its host mesh answers, NaN included,
// in the records' final order.
TEST_P(CornerCopies, AreMadeInRecordOrderWhenTheyFitTheBudget) {
    host::MeshArrays second = generated::RandomTriangles(40, 5, 2, 8);
    second.positions[4] = std::nanf("");
    TestScene scene({generated::RandomTriangles(300, 10, 1, 7), std::move(second)}, false);
    const uint64_t copyBytes = scene.soup.TriangleCount() * sizeof(TriangleCorners);
    scene.soup.BuildTree({}, uint64_t(int64_t(copyBytes) + GetParam().bytesBeyondTheCopies));
    ASSERT_EQ(scene.soup.HasCornerCopies(), GetParam().copied);
    for (uint64_t i = 0; i < scene.soup.TriangleCount(); ++i) {
        const TriangleRef& ref = scene.soup.Records()[i];
        const TriangleCorners fetched = FetchCorners(scene.soup.Meshes()[ref.meshIndex], ref.triangleIndex);
        const TriangleCorners answered = scene.soup.CornersAt(i);
        ASSERT_EQ(std::memcmp(&answered, &fetched, sizeof fetched), 0) << "record " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Budgets, CornerCopies,
                         testing::Values(CopyBudget{0, true}, CopyBudget{1000, true}, CopyBudget{-1, false}));

TEST(BuildTree, DepthStopsAtTheLimit) {
    // Each split cuts off one triangle, which needs one lane, so every wide
    // node but the last fills its lanes: the inner node seven levels down
    // and seven single triangles.
    TestScene scene({generated::DoublingTriangles(70)});
    const WideTree& tree = scene.soup.Tree();
    uint32_t wideDepth = 0, singles = 0;
    WideChild below = tree.root;
    while (!below.IsLeaf()) {
        const WideNode& node = tree.nodes.at(below.link);
        ASSERT_LT(wideDepth++, kMaxTreeDepth);
        WideChild deeper{1, 0};  // a single triangle, should no lane lead on
        for (int lane = 0; lane < WideNode::kWidth && node.count[lane] != WideNode::kNoChild; ++lane) {
            if (node.count[lane] == 1)
                ++singles;
            else
                deeper = node.Child(lane);
        }
        below = deeper;
    }
    // Seven of the binary tree's splits to each wide node.
    const uint32_t splits = kMaxTreeDepth - 1, splitsPerNode = WideNode::kWidth - 1;
    EXPECT_EQ(wideDepth, (splits + splitsPerNode - 1) / splitsPerNode);
    EXPECT_EQ(singles, kMaxTreeDepth - 1);
    EXPECT_EQ(below.count, 70 - int(kMaxTreeDepth) + 1);
    EXPECT_EQ(scene.soup.LeafCount(), kMaxTreeDepth);
}

// Properties every tree must have, on varied meshes.
struct TreeCase {
    const char* name;
    std::vector<host::MeshArrays> meshes;
};

class TreeProperties : public testing::TestWithParam<TreeCase> {
protected:
    struct Walk {
        uint32_t nextRecord = 0;  // leaves come in record order, depth first
        uint32_t nextNode = 0;    // and wide nodes in the order of the walk
        uint32_t leaves = 0;
    };

    void VisitLeaf(const TriangleSoup& soup, WideChild leaf, const std::vector<Bounds3>& path,
                   Walk& walk) {
        ++walk.leaves;
        ASSERT_GE(leaf.count, 1);
        ASSERT_EQ(leaf.link, walk.nextRecord) << "a leaf out of record order";
        walk.nextRecord += uint32_t(leaf.count);
        ASSERT_LE(walk.nextRecord, soup.TriangleCount());
        Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
        for (uint32_t i = leaf.link; i < walk.nextRecord; ++i) {
            const TriangleRef ref = soup.Records()[i];
            for (Vec3 p : FetchCorners(soup.Meshes()[ref.meshIndex], ref.triangleIndex)) {
                lo = Min(lo, p);
                hi = Max(hi, p);
                for (const Bounds3& box : path)
                    for (int a = 0; a < 3; ++a) {
                        EXPECT_LE(box.min[a], p[a]);
                        EXPECT_GE(box.max[a], p[a]);
                    }
            }
        }
        // A big leaf is either at the depth limit or all one point; a lane
        // of up to twelve triangles is one leaf, whatever its splits. A wide
        // node spans at most kWidth - 1 binary levels: each split within it
        // opens one more lane.
        if (leaf.count > 12 && path.size() < kMaxTreeDepth / (WideNode::kWidth - 1)) {
            for (int a = 0; a < 3; ++a) EXPECT_LT(hi[a] - lo[a], 0.000001f);
        }
    }

    void Visit(const TriangleSoup& soup, uint32_t index, std::vector<Bounds3>& path, Walk& walk) {
        // At least one binary level to a wide one: the walk's pending stack
        // relies on it.
        ASSERT_LE(path.size() + 1, kMaxTreeDepth);
        ASSERT_EQ(index, walk.nextNode++) << "wide nodes out of depth-first order";
        const WideNode& node = soup.Tree().nodes.at(index);
        int used = 0;
        while (used < WideNode::kWidth && node.count[used] != WideNode::kNoChild) ++used;
        ASSERT_GE(used, 2);
        for (int lane = used; lane < WideNode::kWidth; ++lane) EXPECT_EQ(node.count[lane], WideNode::kNoChild);
        for (int lane = 0; lane < used; ++lane) {
            const Bounds3 box = LaneBox(node, lane);
            if (!path.empty())
                for (int a = 0; a < 3; ++a) {
                    EXPECT_GE(box.min[a], path.back().min[a]);
                    EXPECT_LE(box.max[a], path.back().max[a]);
                }
            path.push_back(box);
            if (node.Child(lane).IsLeaf()) {
                VisitLeaf(soup, node.Child(lane), path, walk);
            } else {
                ASSERT_EQ(node.count[lane], WideChild::kInner);
                Visit(soup, node.link[lane], path, walk);
            }
            path.pop_back();
        }
    }
};

TEST_P(TreeProperties, EveryRecordInOneLeafAndEveryBoxAroundItsTriangles) {
    TestScene scene(GetParam().meshes);
    const TriangleSoup& soup = scene.soup;

    std::vector<TriangleRef> expected;
    for (uint32_t m = 0; m < scene.meshes.size(); ++m)
        for (uint32_t t = 0; t < uint32_t(scene.meshes[m]->GetTriangleCount()); ++t) expected.push_back({m, t});
    std::vector<TriangleRef> records = RecordsOf(soup);
    auto byIndex = [](TriangleRef a, TriangleRef b) {
        return std::pair(a.meshIndex, a.triangleIndex) < std::pair(b.meshIndex, b.triangleIndex);
    };
    std::sort(records.begin(), records.end(), byIndex);
    EXPECT_EQ(records, expected) << "the build lost or doubled records";

    Walk walk;
    std::vector<Bounds3> path;
    if (soup.Tree().root.IsLeaf()) {
        EXPECT_TRUE(soup.Tree().nodes.empty());
        VisitLeaf(soup, soup.Tree().root, path, walk);
    } else {
        Visit(soup, soup.Tree().root.link, path, walk);
    }
    EXPECT_EQ(walk.nextRecord, soup.TriangleCount()) << "records in no leaf";
    EXPECT_EQ(walk.nextNode, soup.Tree().nodes.size()) << "wide nodes the walk never reached";
    // A leaf of the tree holds one of the build's leaves, or a lane's few.
    EXPECT_LE(walk.leaves, soup.LeafCount());
    // Every inner node of the binary tree has two children.
    EXPECT_EQ(soup.NodeCount(), 2 * soup.LeafCount() - 1);
    EXPECT_EQ(soup.TrianglesInLeaves(), soup.TriangleCount());
}

host::MeshArrays Clustered() {
    // Duplicates, triangles collapsed to points and a far outlier.
    std::vector<TriangleCorners> triangles;
    for (int i = 0; i < 40; ++i) triangles.push_back({Vec3(1, 1, 1), Vec3(2, 1, 1), Vec3(1, 2, 1)});
    for (int i = 0; i < 30; ++i) triangles.push_back({Vec3(-4, 0, 2), Vec3(-4, 0, 2), Vec3(-4, 0, 2)});
    for (int i = 0; i < 30; ++i) {
        const float s = float(i) * 0.01f;
        triangles.push_back({Vec3(s, -3, 0), Vec3(s + 0.5f, -3, 0), Vec3(s, -2.5f, 0.2f)});
    }
    triangles.push_back({Vec3(1000, 0, 0), Vec3(1001, 0, 0), Vec3(1000, 1, 0)});
    return FromTriangles(triangles);
}

host::MeshArrays ExtentBeyondTheLargestFloat() {
    // Along x the root's extent overflows to infinity, its split with it, and
    // every key lies below: x moves all records to the front before y
    // separates them.
    std::vector<TriangleCorners> triangles;
    for (int i = 0; i < 400; ++i) {
        const float x0 = i % 2 == 0 ? -3e38f : 0.0f, x1 = i % 2 == 0 ? 0.0f : 3e38f, y = float(i % 17);
        triangles.push_back({Vec3(x0, y, float(i % 5)), Vec3(x1, y + 0.5f, 0), Vec3(x0, y, 1)});
    }
    return FromTriangles(triangles);
}

host::MeshArrays WithNotANumber() {
    host::MeshArrays mesh = generated::RandomTriangles(300, 10, 1, 12);
    for (size_t i = 0; i < mesh.positions.size(); i += 97) mesh.positions[i] = std::nanf("");
    return mesh;
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, TreeProperties,
    testing::Values(TreeCase{"root_leaf", {generated::RandomTriangles(5, 10, 1, 3)}},
                    TreeCase{"random", {generated::RandomTriangles(3000, 10, 1.5f, 1)}},
                    TreeCase{"three_meshes",
                             {generated::RandomTriangles(400, 3, 0.2f, 2), generated::Sphere(12, 16, 2, 0),
                              generated::RandomTriangles(300, 30, 4, 3)}},
                    TreeCase{"bumpy_sphere", {generated::Sphere(40, 50, 5, 0.2f)}},
                    TreeCase{"clustered", {Clustered()}},
                    TreeCase{"depth_limit", {generated::DoublingTriangles(70)}},
                    TreeCase{"huge_coordinates", {generated::RandomTriangles(500, 1e18f, 1e17f, 4)}},
                    TreeCase{"extent_beyond_the_largest_float", {ExtentBeyondTheLargestFloat()}}),
    [](const auto& info) { return std::string(info.param.name); });

// Not-a-number corners must neither hang nor break the build; every record
// still lands in exactly one leaf.
TEST(BuildTree, CornersThatAreNotNumbersStillGiveACompleteTree) {
    TestScene scene({WithNotANumber()});
    EXPECT_EQ(scene.soup.TrianglesInLeaves(), 300u);
}

// A node's box starts at its first record's first corner and takes in every
// other corner, a NaN coordinate left out: a box can be NaN only along an
// axis where the first corner of one of its triangles is, and NaN
// coordinates in other corners reach no box.
class NotANumberBoxes : public testing::TestWithParam<bool> {
protected:
    // Answers the lane's records, first and one past the last.
    std::pair<uint32_t, uint32_t> Check(const TriangleSoup& soup, const WideNode& node, int lane) {
        std::pair<uint32_t, uint32_t> run{node.link[lane], node.link[lane] + uint32_t(node.count[lane])};
        if (!node.Child(lane).IsLeaf()) {
            const WideNode& below = soup.Tree().nodes[node.link[lane]];
            run = Check(soup, below, 0);
            for (int k = 1; k < WideNode::kWidth && below.count[k] != WideNode::kNoChild; ++k)
                run.second = Check(soup, below, k).second;
        }
        uint32_t firstCornerNaN = 0;
        for (uint32_t i = run.first; i < run.second; ++i) {
            const TriangleRef ref = soup.Records()[i];
            const Vec3 corner = FetchCorners(soup.Meshes()[ref.meshIndex], ref.triangleIndex)[0];
            for (int a = 0; a < 3; ++a) firstCornerNaN |= std::isnan(corner[a]) ? 1u << a : 0;
        }
        const Bounds3 box = LaneBox(node, lane);
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(std::isnan(box.min[a]), std::isnan(box.max[a])) << "axis " << a;
            if (!std::isnan(box.min[a])) continue;
            ++nanBoxes;
            EXPECT_NE(firstCornerNaN & (1u << a), 0u) << "axis " << a;
        }
        return run;
    }

    int nanBoxes = 0;
};

TEST_P(NotANumberBoxes, FollowTheFirstCornersOfTheirTriangles) {
    const bool inFirstCorner = GetParam();
    host::MeshArrays mesh = generated::RandomTriangles(400, 10, 1, 5);
    // In other corners only, along every axis.
    for (size_t t = 3, n = 0; t < mesh.triangles.size(); t += 3 * 7, ++n)
        mesh.positions[3 * mesh.triangles[t + 1 + n % 2] + n % 3] = std::nanf("");
    // Along y, in the first corner of every tenth triangle: enough for some
    // boxes to start with one.
    if (inFirstCorner)
        for (size_t t = 0; t < mesh.triangles.size(); t += 3 * 10)
            mesh.positions[3 * mesh.triangles[t] + 1] = std::nanf("");
    TestScene scene({mesh});
    const WideNode& root = RootNode(scene.soup);
    for (int lane = 0; lane < WideNode::kWidth && root.count[lane] != WideNode::kNoChild; ++lane)
        Check(scene.soup, root, lane);
    EXPECT_EQ(nanBoxes > 0, inFirstCorner);
}

INSTANTIATE_TEST_SUITE_P(FirstOrOtherCorners, NotANumberBoxes, testing::Bool());

} // namespace

} // namespace rt
