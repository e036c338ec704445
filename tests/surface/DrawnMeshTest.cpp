// The frame's draws resolved per soup mesh: textures only while they exist,
// cubemaps only when they are six square faces, and the host's answers.
#include "surface/DrawnMesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/common/TextureShelf.h"
#include "tests/render/ShadingScene.h"

namespace rt {

namespace {

using namespace shading_test;
using CorvaneC_SDK_105::HostMesh;

// Answers 0 to the second texture-coordinate test.
class HalfTexturedMesh : public host::Mesh {
public:
    using host::Mesh::Mesh;
    int32_t HasTexCoords75() override { return 0; }
};

// One frame's inputs: two soup meshes of which only one gets a draw, the draw table, a texture
// shelf acting as the live registry, and an output vector reused across calls.
class ResolvingDraws : public testing::Test {
protected:
    CorvaneC_SDK_105::IGraphicsDrvTexture* Register(TextureImage texels) {
        return textures.Add(std::move(texels));
    }
    void Resolve(const std::vector<HostMesh*>& meshes) {
        ResolveDrawnMeshes(ViewsOf(meshes), draws, textures.Registry(), drawn);
    }

    host::Mesh drawnMesh{Square(0, true, false, {1, 2, 3, 4})};
    host::Mesh undrawnMesh{Square(1, true)};
    // The undrawn mesh comes first, so drawn[0] must stay without a draw and drawn[1] carries it;
    // the output follows this list's order.
    std::vector<HostMesh*> soupMeshes{&undrawnMesh, &drawnMesh};
    MeshDraws draws;
    TextureShelf textures;
    std::vector<DrawnMesh> drawn;
};

TEST_F(ResolvingDraws, GivesOneEntryPerSoupMesh) {
    // Indexing the table creates the mesh's draw entry; its textures are attached afterwards.
    MeshDraw& draw = draws[&drawnMesh];
    draw.diffuseTexture = Register(PlainTexels(2, 2, 1, 2, 3));
    // The 2 and 12 make six square 2 x 2 faces, which the resolver accepts as a cubemap, unlike
    // the 2 x 2 image in DropsAnEnvironmentThatIsNoCubemap.
    draw.environmentCubemap = Register(PlainTexels(2, 12, 1, 2, 3));
    Resolve(soupMeshes);

    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].draw, nullptr);
    ASSERT_EQ(drawn[1].draw, &draw);
    // Resolved entries point at the shelf's texel images, not at the driver texture handles.
    EXPECT_EQ(drawn[1].diffuseTexture, textures.Texels(draw.diffuseTexture));
    EXPECT_EQ(drawn[1].environmentCubemap, textures.Texels(draw.environmentCubemap));
    EXPECT_EQ(drawn[1].normalMap, nullptr);
    EXPECT_TRUE(drawn[1].hasTexCoords);
    EXPECT_TRUE(drawn[1].hasVertexColours);
    EXPECT_FALSE(drawn[1].separateNormalCorners);
}

TEST_F(ResolvingDraws, DropsATextureThatIsGone) {
    MeshDraw& draw = draws[&drawnMesh];
    auto* released = Register(PlainTexels(2, 2, 1, 2, 3));
    draw.specularMap = released;
    // Once removed from the shelf the handle no longer names a live texture, and the resolver must
    // notice this instead of reading through it.
    textures.Remove(released);
    Resolve(soupMeshes);
    EXPECT_EQ(drawn[1].specularMap, nullptr);
}

TEST_F(ResolvingDraws, DropsAnEnvironmentThatIsNoCubemap) {
    draws[&drawnMesh].environmentCubemap = Register(PlainTexels(2, 2, 1, 2, 3));
    Resolve(soupMeshes);
    EXPECT_EQ(drawn[1].environmentCubemap, nullptr);
}

TEST_F(ResolvingDraws, TextureCoordinatesNeedBothTests) {
    HalfTexturedMesh mesh(Square(0, true));
    // An empty draw is enough for the mesh to be drawn; hasTexCoords then depends on both of the
    // mesh's tests, and one of them answers 0.
    draws[&mesh];
    const std::vector<HostMesh*> meshes{&mesh};
    Resolve(meshes);
    ASSERT_NE(drawn[0].draw, nullptr);
    EXPECT_FALSE(drawn[0].hasTexCoords);
}

TEST_F(ResolvingDraws, ReusesItsStorageFromFrameToFrame) {
    draws[&drawnMesh];
    Resolve(soupMeshes);
    // Remembers the buffer, so the second frame can show it was not reallocated.
    const DrawnMesh* storage = drawn.data();
    draws.clear();
    Resolve(soupMeshes);
    EXPECT_EQ(drawn.data(), storage);
    // The buffer is the same, yet the draw pointer left from the previous frame must be cleared
    // now that the table is empty.
    EXPECT_EQ(drawn[1].draw, nullptr);
}

} // namespace

} // namespace rt
