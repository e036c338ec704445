// A host hands its meshes to the plug-in and has the highpoly scene built,
// through the exports and slot numbers only, watching the progress reports.
#include <gtest/gtest.h>

#include <string>

#include "Slots.h"
#include "host/Mesh.h"
#include "host/PluginLibrary.h"
#include "host/Progress.h"
#include "host/Services.h"
#include "sdk/HostString.h"

namespace {

using namespace driver_slot;

// A closed tetrahedron of radius about 5.2 around the origin.
host::MeshArrays Tetrahedron() {
    host::MeshArrays arrays;
    arrays.positions = {3, 3, 3, -3, -3, 3, -3, 3, -3, 3, -3, -3};
    arrays.triangles = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
    return arrays;
}

TEST(SceneBuild, HostSeesTheSoupAndTreeReports) {
    PluginLibrary library(PLUGIN_PATH);
    host::Services services;
    library.initPlugins(&services);
    void* driver = services.Drivers().front();

    host::Mesh first(Tetrahedron()), second(Tetrahedron());
    CorvaneC_SDK_105::HostString error;
    void* a = CallSlot<void*>(driver, kCreateMesh, static_cast<void*>(&first), bool{false},
                              static_cast<void*>(&error));
    void* b = CallSlot<void*>(driver, kCreateMesh, static_cast<void*>(&second), bool{true},
                              static_cast<void*>(&error));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(CallSlot<void*>(a, resource_slot::kGetOwner), driver);
    EXPECT_EQ(CallSlot<int32_t>(b, mesh_slot::kGetTriangleCount), 4);

    host::Progress progress;
    CallSlot<void>(driver, kBuildHighpolyScene, static_cast<void*>(&progress));

    // Two meshes: the counting pass at 0 and 50 percent, the allocation,
    // the filling pass at 0 and 50 percent, the soup's closing blank report,
    // then the tree's reports.
    const auto& reports = progress.Reports();
    ASSERT_GE(reports.size(), 6u);
    EXPECT_EQ(reports[0].status, L"Creating triangle soup (counting vertices and triangles)...");
    EXPECT_EQ(reports[0].percent, 0u);
    EXPECT_EQ(reports[1].percent, 50u);
    EXPECT_EQ(reports[2].status, L"Allocating triangle soup...");
    EXPECT_EQ(reports[3].status, L"Creating triangle soup...");
    EXPECT_EQ(reports[4].percent, 50u);
    EXPECT_EQ(reports[5].status, L"");
    bool tree = false;
    for (const auto& report : reports) tree |= report.status.starts_with(L"Generating nodes (");
    EXPECT_TRUE(tree);

    CallSlot<void>(a, resource_slot::kRelease);
    CallSlot<void>(driver, kReleaseMeshes);
}

} // namespace
