#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <stdexcept>
#include <string>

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

// The soup keeps its tree in wide form; these tests look at the binary tree
// the build makes first.
BinaryTree BinaryTreeOf(TestScene& scene) { return scene.soup.BuildBinaryTree(nullptr); }

void ExpectRootIsLeafOf(const TriangleSoup& soup, uint32_t count) {
    ASSERT_TRUE(soup.HasTree());
    const WideChild root = soup.Tree().root;
    EXPECT_EQ(root.count, int32_t(count));
    EXPECT_EQ(soup.RecordsOf(root), soup.Records());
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
    TestScene scene({FromTriangles(triangles)}, false);
    const BinaryTree tree = BinaryTreeOf(scene);
    const TriangleSoup& soup = scene.soup;
    EXPECT_EQ(tree.root.countOrAxis, -1);
    EXPECT_EQ(RecordsOf(soup), InOrder(10));
    const BvhNode* children = tree.ChildrenOf(tree.root);
    EXPECT_EQ(children[0].countOrAxis, 4);
    EXPECT_EQ(soup.RecordsOf(children[0]), soup.Records());
    EXPECT_EQ(children[1].countOrAxis, 6);
    EXPECT_EQ(soup.RecordsOf(children[1]), soup.Records() + 4);
}

TEST(BuildTree, AxesWithoutExtentAreSkipped) {
    TestScene scene({AlongY(8)}, false);
    const BinaryTree tree = BinaryTreeOf(scene);
    EXPECT_EQ(tree.root.countOrAxis, -2);
    // The split lies halfway along y: the first four segments, then the rest.
    EXPECT_EQ(tree.ChildrenOf(tree.root)[0].countOrAxis, 4);
    EXPECT_EQ(tree.ChildrenOf(tree.root)[1].countOrAxis, 4);
}

TEST(BuildTree, ChildrenTryTheNextAxisFirst) {
    // A 4 x 4 grid in the plane x = 0: x has no extent, so the root splits y;
    // each half of eight then splits z, the axis after y, though y would do.
    std::vector<TriangleCorners> triangles;
    for (int y = 0; y < 4; ++y)
        for (int z = 0; z < 4; ++z)
            triangles.push_back({Vec3(0, float(y), float(z)), Vec3(0, y + 0.5f, float(z)),
                                 Vec3(0, float(y), z + 0.5f)});
    TestScene scene({FromTriangles(triangles)}, false);
    const BinaryTree tree = BinaryTreeOf(scene);
    EXPECT_EQ(tree.root.countOrAxis, -2);
    EXPECT_EQ(tree.ChildrenOf(tree.root)[0].countOrAxis, -3);
    EXPECT_EQ(tree.ChildrenOf(tree.root)[1].countOrAxis, -3);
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
    TestScene scene({generated::RandomTriangles(200, 10, 1, 4)}, false);
    host::Progress progress(3);
    try {
        scene.soup.BuildTree(ProgressOf(&progress));
        FAIL() << "the build did not stop";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "aborted by user");
    }
    EXPECT_EQ(progress.Reports().size(), 3u);
    EXPECT_FALSE(scene.soup.HasTree());
    RayHit hit;
    scene.soup.TraceNearest({0, 0, -50}, {0, 0, 1}, 1000, false, hit);
    EXPECT_EQ(hit.mesh, nullptr);
    // The soup itself is intact and takes a new tree.
    scene.soup.BuildTree({});
    EXPECT_TRUE(scene.soup.HasTree());
    EXPECT_EQ(scene.soup.TrianglesInLeaves(), 200u);
}

TEST(BuildTree, DepthStopsAtTheLimit) {
    TestScene scene({generated::DoublingTriangles(70)}, false);
    const BinaryTree tree = BinaryTreeOf(scene);
    uint32_t depth = 1;
    const BvhNode* node = &tree.root;
    while (!node->IsLeaf()) {
        EXPECT_EQ(tree.ChildrenOf(*node)[1].countOrAxis, 1);
        node = &tree.ChildrenOf(*node)[0];
        ++depth;
    }
    EXPECT_EQ(depth, kMaxTreeDepth);
    EXPECT_EQ(node->countOrAxis, 70 - int(kMaxTreeDepth) + 1);
}

// Properties every tree must have, on varied meshes.
struct TreeCase {
    const char* name;
    std::vector<host::MeshArrays> meshes;
};

class TreeProperties : public testing::TestWithParam<TreeCase> {
protected:
    struct Walk {
        std::vector<int> leafOf;  // per record: how many leaves hold it
        uint32_t nodes = 0, leaves = 0;
    };

    void Visit(const TriangleSoup& soup, const BinaryTree& tree, const BvhNode& node,
               std::vector<const BvhNode*>& path, Walk& walk) {
        ++walk.nodes;
        path.push_back(&node);
        ASSERT_LE(path.size(), kMaxTreeDepth);
        if (node.IsLeaf()) {
            ++walk.leaves;
            ASSERT_GE(node.countOrAxis, 1);
            const size_t first = size_t(soup.RecordsOf(node) - soup.Records());
            ASSERT_LE(first + node.TriangleCount(), soup.TriangleCount());
            Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
            for (size_t i = first; i < first + node.TriangleCount(); ++i) {
                ++walk.leafOf[i];
                const TriangleRef ref = soup.Records()[i];
                for (Vec3 p : FetchCorners(soup.Meshes()[ref.meshIndex], ref.triangleIndex)) {
                    lo = Min(lo, p);
                    hi = Max(hi, p);
                    for (const BvhNode* box : path)
                        for (int a = 0; a < 3; ++a) {
                            EXPECT_LE(box->boxMin[a], p[a]);
                            EXPECT_GE(box->boxMax[a], p[a]);
                        }
                }
            }
            // A big leaf is either at the depth limit or all one point.
            if (node.TriangleCount() > 6 && path.size() < kMaxTreeDepth) {
                for (int a = 0; a < 3; ++a) EXPECT_LT(hi[a] - lo[a], 0.000001f);
            }
        } else {
            ASSERT_GE(node.Axis(), 0);
            ASSERT_LE(node.Axis(), 2);
            Visit(soup, tree, tree.ChildrenOf(node)[0], path, walk);
            Visit(soup, tree, tree.ChildrenOf(node)[1], path, walk);
        }
        path.pop_back();
    }
};

TEST_P(TreeProperties, EveryRecordInOneLeafAndEveryBoxAroundItsTriangles) {
    TestScene scene(GetParam().meshes, false);
    const BinaryTree tree = BinaryTreeOf(scene);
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
    walk.leafOf.assign(soup.TriangleCount(), 0);
    std::vector<const BvhNode*> path;
    Visit(soup, tree, tree.root, path, walk);
    EXPECT_EQ(std::count(walk.leafOf.begin(), walk.leafOf.end(), 1), ptrdiff_t(soup.TriangleCount()));
    EXPECT_EQ(walk.nodes, soup.NodeCount());
    EXPECT_EQ(walk.leaves, soup.LeafCount());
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

host::MeshArrays WithNotANumber() {
    host::MeshArrays mesh = generated::RandomTriangles(300, 10, 1, 12);
    for (size_t i = 0; i < mesh.positions.size(); i += 97) mesh.positions[i] = std::nanf("");
    return mesh;
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, TreeProperties,
    testing::Values(TreeCase{"random", {generated::RandomTriangles(3000, 10, 1.5f, 1)}},
                    TreeCase{"three_meshes",
                             {generated::RandomTriangles(400, 3, 0.2f, 2), generated::Sphere(12, 16, 2, 0),
                              generated::RandomTriangles(300, 30, 4, 3)}},
                    TreeCase{"bumpy_sphere", {generated::Sphere(40, 50, 5, 0.2f)}},
                    TreeCase{"clustered", {Clustered()}},
                    TreeCase{"huge_coordinates", {generated::RandomTriangles(500, 1e18f, 1e17f, 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Not-a-number corners must neither hang nor break the build; every record
// still lands in exactly one leaf.
TEST(BuildTree, CornersThatAreNotNumbersStillGiveACompleteTree) {
    TestScene scene({WithNotANumber()});
    EXPECT_EQ(scene.soup.TrianglesInLeaves(), 300u);
}

// A node's box starts at its first record's first corner and takes in every
// other corner, a NaN coordinate left out: a NaN in the first corner of the
// first triangle reaches the root's box along its axis, and NaN coordinates
// in other corners reach no box.
class NotANumberBoxes : public testing::TestWithParam<bool> {
protected:
    void ExpectNoNaN(const BinaryTree& tree, const BvhNode& node) {
        for (int a = 0; a < 3; ++a) {
            EXPECT_FALSE(std::isnan(node.boxMin[a])) << "axis " << a;
            EXPECT_FALSE(std::isnan(node.boxMax[a])) << "axis " << a;
        }
        if (node.IsLeaf()) return;
        ExpectNoNaN(tree, tree.ChildrenOf(node)[0]);
        ExpectNoNaN(tree, tree.ChildrenOf(node)[1]);
    }
};

TEST_P(NotANumberBoxes, FollowTheFirstCornerOfTheFirstRecord) {
    const bool inFirstCorner = GetParam();
    host::MeshArrays mesh = generated::RandomTriangles(400, 10, 1, 5);
    // In other corners only, along every axis.
    for (size_t t = 3, n = 0; t < mesh.triangles.size(); t += 3 * 7, ++n)
        mesh.positions[3 * mesh.triangles[t + 1 + n % 2] + n % 3] = std::nanf("");
    if (inFirstCorner) mesh.positions[3 * mesh.triangles[0] + 1] = std::nanf("");
    TestScene scene({mesh}, false);
    const BinaryTree tree = BinaryTreeOf(scene);
    if (!inFirstCorner) {
        ExpectNoNaN(tree, tree.root);
        return;
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(std::isnan(tree.root.boxMin[a]), a == 1) << "axis " << a;
        EXPECT_EQ(std::isnan(tree.root.boxMax[a]), a == 1) << "axis " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(FirstOrOtherCorners, NotANumberBoxes, testing::Bool());

} // namespace

} // namespace rt
