// The view the layers beneath the driver read a host mesh through calls each
// of the host's own slots: a mesh whose every slot answers something of its
// own shows a function wired to the wrong slot.
#include "driver/HostMeshView.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "host/Mesh.h"

namespace rt {

namespace {

// The int answers 33, 40, 47, 54 and 75 are all different. The float offsets 100 to 108 plus index
// 1 stay distinct, and so do the corner offsets 112 to 120 plus triangle 2. No two slots can
// therefore give the same result.
class DistinctAnswers final : public host::Mesh {
public:
    // Empty arrays are passed, so the base mesh holds no geometry and every answer comes from
    // these overrides.
    DistinctAnswers() : host::Mesh(host::MeshArrays{}) {}

    int32_t HasTexCoords33() override { return 33; }
    int32_t HasVertexColours() override { return 40; }
    int32_t GetTriangleCount() override { return 47; }
    int32_t HasSeparateNormalCorners() override { return 54; }
    int32_t HasTexCoords75() override { return 75; }
    const float* GetPosition(uint32_t index) override { return Float(100, index); }
    const float* GetNormal(uint32_t index) override { return Float(102, index); }
    const float* GetBinormal(uint32_t index) override { return Float(104, index); }
    const float* GetTangent(uint32_t index) override { return Float(106, index); }
    const float* GetTexCoord(uint32_t index) override { return Float(108, index); }
    uint32_t GetVertexColour(uint32_t index) override { return 110 + index; }
    const uint32_t* GetPositionCorners(uint32_t t) override { return Corner(112, t); }
    const uint32_t* GetNormalCorners(uint32_t t) override { return Corner(114, t); }
    const uint32_t* GetBinormalCorners(uint32_t t) override { return Corner(116, t); }
    const uint32_t* GetTangentCorners(uint32_t t) override { return Corner(118, t); }
    const uint32_t* GetTexCoordCorners(uint32_t t) override { return Corner(120, t); }

    // Slot and argument in one place of an array of its own.
    const float* Float(uint32_t slot, uint32_t index) const { return &floats[slot + index]; }
    // The largest corner offset used is 120 + 2 = 122, which stays inside the 128 entries.
    const uint32_t* Corner(uint32_t slot, uint32_t triangle) const {
        return &corners[slot + triangle];
    }

private:
    // 128 entries cover every offset used, including float offset 108 + 1 and corner offset 122.
    std::array<float, 128> floats{};
    std::array<uint32_t, 128> corners{};
};

// object must equal the mesh converted to its SDK host-mesh base. Every view function takes that
// object as its first argument and must reach the slot of the same name.
TEST(HostMeshView, EachFunctionIsItsOwnSlotWithTheObjectFirst) {
    DistinctAnswers mesh;
    const MeshView view = ViewOfHostMesh(&mesh);
    void* object = view.object;
    EXPECT_EQ(object, static_cast<CorvaneC_SDK_105::HostMesh*>(&mesh));
    EXPECT_EQ(view.hasTexCoords1(object), 33);
    EXPECT_EQ(view.hasVertexColours(object), 40);
    EXPECT_EQ(view.triangleCount(object), 47);
    EXPECT_EQ(view.hasSeparateNormalCorners(object), 54);
    EXPECT_EQ(view.hasTexCoords2(object), 75);
    EXPECT_EQ(view.position(object, 1), mesh.Float(100, 1));
    EXPECT_EQ(view.normal(object, 1), mesh.Float(102, 1));
    EXPECT_EQ(view.binormal(object, 1), mesh.Float(104, 1));
    EXPECT_EQ(view.tangent(object, 1), mesh.Float(106, 1));
    EXPECT_EQ(view.texCoord(object, 1), mesh.Float(108, 1));
    // The vertex colour comes back as a value, not a pointer: 110 plus index 1 gives 111.
    EXPECT_EQ(view.vertexColour(object, 1), 111u);
    EXPECT_EQ(view.positionCorners(object, 2), mesh.Corner(112, 2));
    EXPECT_EQ(view.normalCorners(object, 2), mesh.Corner(114, 2));
    EXPECT_EQ(view.binormalCorners(object, 2), mesh.Corner(116, 2));
    EXPECT_EQ(view.tangentCorners(object, 2), mesh.Corner(118, 2));
    EXPECT_EQ(view.texCoordCorners(object, 2), mesh.Corner(120, 2));
    // The view's own helpers are built on the slots. Triangles() must report the count slot's 47,
    // and HasTexCoords() is true when the slots answer nonzero.
    EXPECT_EQ(view.Triangles(), 47u);
    EXPECT_TRUE(view.HasTexCoords());
}

// A null host mesh still gives a usable view: a null object and a triangle count of 0.
TEST(HostMeshView, NoMeshIsAViewOfNoTriangles) {
    const MeshView view = ViewOfHostMesh(nullptr);
    EXPECT_EQ(view.object, nullptr);
    EXPECT_EQ(view.Triangles(), 0u);
}

} // namespace

} // namespace rt
