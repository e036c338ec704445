/*
 * Tests TriangleSoup::BuildSoup, through TestScene and directly on lists of host meshes. The
 * checks cover the order and text of progress reports, the (mesh, triangle) record order, the
 * radius over all corners, and what stopping at a given report leaves behind. They also cover
 * meshes without triangles or with a changing count, Clear, and the one allocation line sent to
 * the output callback. host::Progress is given the number of the report at which it asks to stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "accel/TriangleSoup.h"
#include "host/Progress.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/TestScene.h"

namespace rt {

namespace {

using Report = std::pair<std::wstring, uint32_t>;
using HostMeshList = std::vector<CorvaneC_SDK_105::HostMesh*>;

// Flattens the reports into (status, percent) pairs so a whole sequence compares in one EXPECT_EQ.
std::vector<Report> ReportsOf(const host::Progress& progress) {
    std::vector<Report> reports;
    for (const auto& entry : progress.Reports()) reports.emplace_back(entry.status, entry.percent);
    return reports;
}

// `count` triangles, all on the first three of `count` + 2 vertices on the x axis.
host::MeshArrays Triangles(uint32_t count, float reach = 1) {
    host::MeshArrays mesh;
    // All corners lie at most `reach` from the origin, so the radius of such a mesh is `reach`:
    // Triangles(2, 4) gives 4.
    mesh.positions = {0, 0, 0, reach, 0, 0, 0, reach, 0};
    for (uint32_t t = 0; t < count; ++t) mesh.triangles.insert(mesh.triangles.end(), {0, 1, 2});
    return mesh;
}

void BuildSoup(TestScene& scene, host::Progress* progress) {
    // Builds the scene's soup again, with progress passed through ProgressOf and the allocation
    // line dropped.
    scene.soup.BuildSoup(scene.Views(), ProgressOf(progress), [](const wchar_t*) {});
}

const wchar_t* const kCounting = L"Creating triangle soup (counting vertices and triangles)...";
const wchar_t* const kAllocating = L"Allocating triangle soup...";
const wchar_t* const kCreating = L"Creating triangle soup...";

TEST(BuildSoup, ReportsBothPassesThenBlanksTheDisplay) {
    TestScene scene({Triangles(1), Triangles(2), Triangles(3), Triangles(4)}, false);
    host::Progress progress;
    BuildSoup(scene, &progress);
    // With four meshes each pass reports mesh index × 100 / 4, so 0, 25, 50 and 75, never 100. The
    // allocation and a closing blank report sit between and after the passes. The triangle count
    // is 1 + 2 + 3 + 4 = 10.
    const std::vector<Report> expected = {
        {kCounting, 0},  {kCounting, 25}, {kCounting, 50}, {kCounting, 75}, {kAllocating, 0},
        {kCreating, 0},  {kCreating, 25}, {kCreating, 50}, {kCreating, 75}, {L"", 0}};
    EXPECT_EQ(ReportsOf(progress), expected);
    EXPECT_EQ(scene.soup.TriangleCount(), 10u);
}

TEST(BuildSoup, RecordsFollowMeshThenTriangleOrder) {
    TestScene scene({Triangles(3), Triangles(2)}, false);
    // Each record is {mesh index, triangle index}.
    const std::vector<TriangleRef> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
    ASSERT_EQ(scene.soup.TriangleCount(), expected.size());
    EXPECT_EQ(std::vector<TriangleRef>(scene.soup.Records(), scene.soup.Records() + 5), expected);
    EXPECT_EQ(ObjectsOf(scene.soup.Meshes()), ObjectsOf(scene.Views()));
}

TEST(BuildSoup, RadiusIsTheFarthestCornerOfAllMeshes) {
    host::MeshArrays far;
    far.positions = {0, 0, 0, 6, -8, 0, 0, 1, 0};  // (6, -8, 0) lies 10 from the origin
    far.triangles = {0, 1, 2};
    host::MeshArrays near = Triangles(2, 0.9f);
    TestScene scene({far, near}, false);
    EXPECT_FLOAT_EQ(scene.soup.Radius(), 10.0f);
}

TEST(BuildSoup, RadiusIsGatheredFromEveryWorker) {
    // Enough triangles for every worker to get a share; the farthest corner
    // sits in the last triangle, which the first worker never sees.
    host::MeshArrays mesh = generated::RandomTriangles(20000, 5, 0.5f, 7);
    // The x of the last corner, in the last triangle. Setting it to 30 makes that corner the
    // farthest.
    const size_t last = mesh.positions.size() - 3;
    mesh.positions[last] = 30;
    double farthest = 0;
    for (size_t i = 0; i < mesh.positions.size(); i += 3)
        farthest = std::max(farthest, std::hypot(double(mesh.positions[i]), double(mesh.positions[i + 1]),
                                                 double(mesh.positions[i + 2])));
    TestScene scene({mesh}, false);
    // The expected radius is worked out in double, so it is compared with a relative tolerance.
    EXPECT_NEAR(scene.soup.Radius(), farthest, farthest * 1e-6);
}

TEST(BuildSoup, CornersThatAreNotNumbersLeaveTheRadiusAlone) {
    host::MeshArrays mesh = Triangles(1, 3);
    // A NaN x in the first corner. The other corners (3, 0, 0) and (0, 3, 0) still give radius 3.
    mesh.positions[0] = std::nanf("");
    TestScene scene({mesh}, false);
    EXPECT_FLOAT_EQ(scene.soup.Radius(), 3.0f);
}

// Meshes below and above the size from which all threads share the work,
// each after a mesh of one triangle: a corner that is not a number in the
// first triangle, the farthest corner in the last, every triangle named.
class MeshSizes : public testing::TestWithParam<uint32_t> {};

TEST_P(MeshSizes, NameEveryTriangleAndFindTheFarthestCorner) {
    const uint32_t count = GetParam();
    host::MeshArrays mesh;
    for (uint32_t t = 0; t < count; ++t) {
        // x runs from 1 up to just under 2, growing with t, so the last triangle holds the largest
        // x.
        const float x = 1.0f + float(t) / float(count);
        mesh.positions.insert(mesh.positions.end(), {x, 0, 0, x, 1, 0, x, 0, 1});
        mesh.triangles.insert(mesh.triangles.end(), {3 * t, 3 * t + 1, 3 * t + 2});
    }
    mesh.positions[0] = std::nanf("");
    mesh.positions[mesh.positions.size() - 1] = 40;  // (x, 0, 40): the farthest
    const float x = mesh.positions[mesh.positions.size() - 3];
    TestScene scene({Triangles(1), mesh}, false);
    // One more than `count`, because of the one-triangle mesh first; mesh 1's triangle t is record
    // t + 1.
    ASSERT_EQ(scene.soup.TriangleCount(), count + 1u);
    for (uint32_t t = 0; t < count; ++t)
        ASSERT_EQ(scene.soup.Records()[t + 1], (TriangleRef{1, t})) << "triangle " << t;
    // For count 1, x = 1 and the radius is sqrt(1 + 1600).
    EXPECT_FLOAT_EQ(scene.soup.Radius(), std::sqrt(x * x + 40.0f * 40.0f));
}

// 4095 and 4096 are adjacent sizes at the border the class comment describes; 1 and 30000 lie on
// either side of it.
INSTANTIATE_TEST_SUITE_P(OneThreadAndAll, MeshSizes, testing::Values(1u, 4095u, 4096u, 30000u));

TEST(BuildSoup, StopAtTheFirstReportLeavesAnEmptySoup) {
    TestScene scene({Triangles(3), Triangles(2)}, false);
    host::Progress progress(1);
    EXPECT_THROW(
        {
            try {
                BuildSoup(scene, &progress);
            } catch (const std::runtime_error& e) {
                // The message is checked and the exception rethrown so that EXPECT_THROW still
                // sees its type.
                EXPECT_STREQ(e.what(), "aborted by user");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(scene.soup.Records(), nullptr);
    EXPECT_EQ(scene.soup.TriangleCount(), 0u);
    // A blank report follows the stop even though the build threw.
    const std::vector<Report> expected = {{kCounting, 0}, {L"", 0}};
    EXPECT_EQ(ReportsOf(progress), expected);
}

TEST(BuildSoup, StopInTheSecondPassLeavesAnEmptySoup) {
    TestScene scene({Triangles(3), Triangles(2)}, false);
    host::Progress progress(5);  // two counting reports, allocation, then the second mesh
    EXPECT_THROW(BuildSoup(scene, &progress), std::runtime_error);
    EXPECT_EQ(scene.soup.Records(), nullptr);
    EXPECT_EQ(scene.soup.TriangleCount(), 0u);
    EXPECT_TRUE(scene.soup.Meshes().empty());
    EXPECT_EQ(scene.soup.Radius(), 0.0f);
    // The five reports up to the stop, then the closing blank. Report 4 is the first of the
    // filling pass.
    ASSERT_EQ(progress.Reports().size(), 6u);
    EXPECT_EQ(progress.Reports()[4].status, kCreating);
    EXPECT_EQ(progress.Reports().back().status, L"");
}

TEST(BuildSoup, TheAllocationReportCannotStopTheBuild) {
    TestScene scene({Triangles(3), Triangles(2)}, false);
    // The build goes on past the third report's stop request and fills all five triangles.
    host::Progress progress(3);  // two counting reports, then the allocation
    BuildSoup(scene, &progress);
    EXPECT_EQ(scene.soup.TriangleCount(), 5u);
    EXPECT_EQ(progress.Reports()[2].status, kAllocating);
}

TEST(BuildSoup, EmptyMeshListGivesAnEmptySoup) {
    TestScene scene({}, false);
    host::Progress progress;
    BuildSoup(scene, &progress);
    EXPECT_EQ(scene.soup.TriangleCount(), 0u);
    EXPECT_EQ(scene.soup.Records(), nullptr);
    EXPECT_EQ(scene.soup.Radius(), 0.0f);
    // With no meshes there are no counting or filling reports, only the allocation and the blank.
    const std::vector<Report> expected = {{kAllocating, 0}, {L"", 0}};
    EXPECT_EQ(ReportsOf(progress), expected);
}

// A host mesh that answers a negative triangle count.
class NegativeCountMesh : public host::Mesh {
public:
    NegativeCountMesh() : host::Mesh(Triangles(2, 50)) {}
    int32_t GetTriangleCount() override { return -5; }
};

TEST(BuildSoup, MeshesWithoutTrianglesContributeNothing) {
    host::Mesh empty{host::MeshArrays{}};
    NegativeCountMesh negative;
    host::Mesh real(Triangles(2, 4));
    TriangleSoup soup;
    // The empty mesh, the negative count and the null entry add no records. Meshes() still keeps
    // all four, so record mesh indices match the host list: the real mesh is 3. The radius 4 comes
    // from it alone; the negative mesh's corners at 50 are left out.
    const HostMeshList list = {&empty, &negative, nullptr, &real};
    soup.BuildSoup(ViewsOf(list), {}, [](const wchar_t*) {});
    ASSERT_EQ(soup.TriangleCount(), 2u);
    EXPECT_EQ(soup.Records()[0], (TriangleRef{3, 0}));
    EXPECT_EQ(soup.Records()[1], (TriangleRef{3, 1}));
    EXPECT_EQ(ObjectsOf(soup.Meshes()), ObjectsOf(ViewsOf(list)));
    EXPECT_FLOAT_EQ(soup.Radius(), 4.0f);
}

// A host mesh that grows between the counting pass and the fill.
class GrowingMesh : public host::Mesh {
public:
    GrowingMesh() : host::Mesh(Triangles(5)) {}
    // The counting pass gets 2 and the fill gets 5.
    int32_t GetTriangleCount() override { return calls++ == 0 ? 2 : 5; }

private:
    int calls = 0;
};

TEST(BuildSoup, FillsOnlyWhatWasCounted) {
    GrowingMesh mesh;
    TriangleSoup soup;
    soup.BuildSoup(ViewsOf({&mesh}), {}, [](const wchar_t*) {});
    ASSERT_EQ(soup.TriangleCount(), 2u);
    EXPECT_EQ(soup.Records()[0], (TriangleRef{0, 0}));
    EXPECT_EQ(soup.Records()[1], (TriangleRef{0, 1}));
}

TEST(BuildSoup, BuildingAgainStartsFromEmpty) {
    // The scene has already built its soup once; building again gives 3 triangles and one mesh,
    // not 6 and two.
    TestScene scene({Triangles(3)}, false);
    BuildSoup(scene, nullptr);
    EXPECT_EQ(scene.soup.TriangleCount(), 3u);
    EXPECT_EQ(scene.soup.Meshes().size(), 1u);
}

TEST(BuildSoup, ClearEmptiesEverything) {
    TestScene scene({Triangles(9)});
    // Built with the default second argument, the scene has a tree, as this assert checks.
    ASSERT_TRUE(scene.soup.HasTree());
    scene.soup.Clear();
    EXPECT_FALSE(scene.soup.HasTree());
    EXPECT_EQ(scene.soup.Records(), nullptr);
    EXPECT_EQ(scene.soup.TriangleCount(), 0u);
    EXPECT_TRUE(scene.soup.Meshes().empty());
    EXPECT_EQ(scene.soup.LeafCount(), 0u);
    EXPECT_EQ(scene.soup.NodeCount(), 0u);
    EXPECT_EQ(scene.soup.TrianglesInLeaves(), 0u);
    EXPECT_EQ(scene.soup.Radius(), 0.0f);
}

struct AllocationCase {
    uint32_t triangles;
    // Three decimals: 131072 × 8 = 2^20 bytes gives "1.000", 196608 gives "1.500", and 5 × 8 = 40
    // bytes gives "0.000".
    const wchar_t* megabytes;  // triangles * 8 bytes / 2^20
};

class AllocationMessage : public testing::TestWithParam<AllocationCase> {};

TEST_P(AllocationMessage, GoesToTheDebuggerOutputOnce) {
    host::Mesh mesh(Triangles(GetParam().triangles));
    TriangleSoup soup;
    std::vector<std::wstring> lines;
    soup.BuildSoup(ViewsOf({&mesh}), {}, [&](const wchar_t* text) { lines.emplace_back(text); });
    // Exactly one line per build, whatever the size.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::wstring(L"Trying to allocate ") + GetParam().megabytes +
                            L" Mb in virtual memory for highpoly triangles...");
}

INSTANTIATE_TEST_SUITE_P(Sizes, AllocationMessage,
                         testing::Values(AllocationCase{5, L"0.000"}, AllocationCase{131072, L"1.000"},
                                         AllocationCase{196608, L"1.500"}));

} // namespace

} // namespace rt
