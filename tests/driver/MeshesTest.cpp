/*
 * Checks two things about the driver's meshes: that the wrappers it makes around host meshes pass
 * calls through to the host, and that building the high-poly scene joins the triangles of every
 * listed wrapper into one soup, builds a tree over it, and reports progress and a small-radius
 * warning to the host. Fan makes flat test geometry whose triangle count and radius are known. The
 * Meshes fixture creates wrappers and reads the result back through HighpolyScene. Other cases
 * cover an empty list, infinite and NaN coordinates, one host mesh wrapped twice, an aborted
 * build, wrappers the host releases, and Shutdown emptying both the list and the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "driver/MyMesh.h"
#include "host/Mesh.h"
#include "host/Progress.h"
#include "tests/common/DriverFixture.h"

namespace rt {

namespace {

// A fan of `triangles` triangles around the origin whose farthest corner lies
// at `radius` from it.
host::MeshArrays Fan(int triangles, float radius) {
    // Index 0 is the centre. It is followed by triangles + 1 rim points at angles 0, 0.3, 0.6 and
    // so on, each at radius from the origin in the y = 0 plane.
    host::MeshArrays arrays;
    arrays.positions = {0, 0, 0};
    for (int i = 0; i <= triangles; ++i) {
        const float angle = float(i) * 0.3f;
        arrays.positions.insert(arrays.positions.end(),
                                {radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    // Triangle i joins the centre with rim vertices i + 2 and i + 1. For example, Fan(2, r) gives
    // {0,2,1} and {0,3,2}.
    for (int i = 0; i < triangles; ++i)
        arrays.triangles.insert(arrays.triangles.end(), {0u, uint32_t(i + 2), uint32_t(i + 1)});
    return arrays;
}

class Meshes : public DriverFixture {
protected:
    // The cast to MyMesh gives access to Flag(), which returns CreateMesh's second argument.
    // Errors go into the fixture's error string.
    RaytracingDrv::MyMesh* Create(host::Mesh& mesh, bool flag = false) {
        return static_cast<RaytracingDrv::MyMesh*>(driver->CreateMesh(&mesh, flag, &error));
    }

    const TriangleSoup& Scene() const { return driver->HighpolyScene(); }

    Corvane::HostString error;
};

// The wrapper answers the driver as its owner and a memory size of 0. It forwards host slot 5 with
// the same arguments, takes its triangle count (5) from the host, and on success leaves the error
// string empty.
TEST_F(Meshes, WrapperSlotsAnswerOwnerSizeAndForward) {
    host::Mesh mesh(Fan(5, 3));
    Corvane::IGraphicsDrvMesh* wrapper = driver->CreateMesh(&mesh, true, &error);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetOwner(), driver.get());
    EXPECT_EQ(wrapper->GetMemorySize(), 0u);
    EXPECT_EQ(wrapper->ForwardHostSlot5(6, 3, 9), mesh.Slot5(6, 3, 9));
    EXPECT_EQ(wrapper->GetTriangleCount(), 5);
    EXPECT_TRUE(static_cast<RaytracingDrv::MyMesh*>(wrapper)->Flag());
    EXPECT_STREQ(error.GetUTF8(), "");
}

TEST_F(Meshes, NoHostMeshIsRefusedWithAMessage) {
    EXPECT_EQ(driver->CreateMesh(nullptr, false, &error), nullptr);
    EXPECT_STREQ(error.GetUTF8(), "Sorry, there is no highpoly mesh!");
}

// Fans of 20 and 30 triangles give 50 in the soup. The first progress report is the counting step,
// and some later report names the tree nodes being generated.
TEST_F(Meshes, BuildReportsTheSoupAndTheTreeToTheHost) {
    host::Mesh a(Fan(20, 5)), b(Fan(30, 4));
    Create(a);
    Create(b);
    host::Progress progress;
    driver->BuildHighpolyScene(&progress);
    ASSERT_TRUE(Scene().HasTree());
    EXPECT_EQ(Scene().TriangleCount(), 50u);
    ASSERT_FALSE(progress.Reports().empty());
    EXPECT_EQ(progress.Reports().front().status,
              L"Creating triangle soup (counting vertices and triangles)...");
    bool treeReported = false;
    for (const auto& report : progress.Reports())
        treeReported |= report.status.starts_with(L"Generating nodes (");
    EXPECT_TRUE(treeReported);
    EXPECT_FALSE(machine.debugLines.empty());
}

// With no wrappers there is no tree and the radius is 0, yet no radius warning appears even though
// 0 is below 2.
TEST_F(Meshes, EmptyListEndsWithoutTreeOrBox) {
    driver->BuildHighpolyScene(nullptr);
    EXPECT_FALSE(Scene().HasTree());
    EXPECT_EQ(Scene().Radius(), 0.0f);
    EXPECT_TRUE(machine.warnings.empty());
}

struct RadiusCase {
    float radius;
    size_t warnings;
};

class SceneRadius : public Meshes, public testing::WithParamInterface<RadiusCase> {};

// A radius of exactly 2 does not warn, 1.999 warns exactly once, and the tree is built either way.
TEST_P(SceneRadius, BelowTwoUnitsWarnsOnceAndStillBuilds) {
    host::Mesh mesh(Fan(8, GetParam().radius));
    Create(mesh);
    driver->BuildHighpolyScene(nullptr);
    ASSERT_EQ(machine.warnings.size(), GetParam().warnings);
    if (GetParam().warnings == 1) {
        EXPECT_EQ(machine.warnings[0].caption, L"Warning");
        EXPECT_EQ(machine.warnings[0].text,
                  L"The highpoly model radius is less than two units(2.0), please scale it a bit "
                  L"up if you get bad results");
    }
    EXPECT_TRUE(Scene().HasTree());
}

INSTANTIATE_TEST_SUITE_P(Radii, SceneRadius,
                         testing::Values(RadiusCase{2.0f, 0}, RadiusCase{1.999f, 1},
                                         RadiusCase{100.0f, 0}));

// positions[3] is the x of the first rim vertex. An infinite coordinate ends the build with no
// tree and no warning.
TEST_F(Meshes, InfiniteCoordinatesEndTheBuildWithoutATree) {
    host::MeshArrays arrays = Fan(4, 3);
    arrays.positions[3] = std::numeric_limits<float>::infinity();
    host::Mesh mesh(std::move(arrays));
    Create(mesh);
    driver->BuildHighpolyScene(nullptr);
    EXPECT_FALSE(Scene().HasTree());
    EXPECT_TRUE(machine.warnings.empty());
}

// positions[4] is the y of the first rim vertex. With it set to NaN, the radius still comes out as
// the fan's 3 and the tree is built.
TEST_F(Meshes, NaNCoordinatesDoNotBreakTheBuild) {
    host::MeshArrays arrays = Fan(4, 3);
    arrays.positions[4] = std::numeric_limits<float>::quiet_NaN();
    host::Mesh mesh(std::move(arrays));
    Create(mesh);
    driver->BuildHighpolyScene(nullptr);
    EXPECT_NEAR(Scene().Radius(), 3.0f, 1e-5f);
    EXPECT_TRUE(Scene().HasTree());
}

// Two wrappers over one host mesh are both listed, with the same object, so its 3 triangles are
// counted twice, giving 6.
TEST_F(Meshes, SameHostMeshTwiceIsPassedTwice) {
    host::Mesh mesh(Fan(3, 4));
    Create(mesh);
    Create(mesh);
    driver->BuildHighpolyScene(nullptr);
    ASSERT_EQ(Scene().Meshes().size(), 2u);
    EXPECT_EQ(Scene().Meshes()[0].object, Scene().Meshes()[1].object);
    EXPECT_EQ(Scene().TriangleCount(), 6u);
}

// A progress object that stops the build leaves no tree. The next build, without progress, builds
// the tree from the same list.
TEST_F(Meshes, AbortedBuildLeavesNoTreeAndTheNextBuildStartsAfresh) {
    host::Mesh mesh(Fan(10, 4));
    Create(mesh);
    host::Progress stopAtOnce(1);
    driver->BuildHighpolyScene(&stopAtOnce);
    EXPECT_FALSE(Scene().HasTree());
    driver->BuildHighpolyScene(nullptr);
    EXPECT_TRUE(Scene().HasTree());
}

// A wrapper the host releases drops out of the list, so only b is built. ReleaseMeshes then clears
// both the tree and the triangles.
TEST_F(Meshes, AWrapperTheHostReleasesLeavesTheList) {
    host::Mesh a(Fan(3, 4)), b(Fan(5, 4));
    Create(a)->Release();
    Create(b);
    driver->BuildHighpolyScene(nullptr);
    ASSERT_EQ(Scene().Meshes().size(), 1u);
    EXPECT_EQ(Scene().Meshes()[0].object, &b);
    driver->ReleaseMeshes();  // the sanitizer build checks nothing is freed twice
    EXPECT_FALSE(Scene().HasTree());
    EXPECT_EQ(Scene().TriangleCount(), 0u);
}

// Shutdown clears the wrapper list as well as the scene, so a rebuild afterwards finds nothing and
// yields zero triangles.
TEST_F(Meshes, ShutdownReleasesMeshesAndTheScene) {
    Open();
    host::Mesh mesh(Fan(6, 4));
    Create(mesh);
    driver->BuildHighpolyScene(nullptr);
    driver->Shutdown();
    EXPECT_FALSE(Scene().HasTree());
    driver->BuildHighpolyScene(nullptr);  // the list is empty now
    EXPECT_EQ(Scene().TriangleCount(), 0u);
}

} // namespace

} // namespace rt
