// The frame's draws resolved per soup mesh: textures only while they exist,
// cubemaps only when they are six square faces, and the host's answers.
#include "render/DrawnMesh.h"

#include <gtest/gtest.h>

#include <memory>

#include "ShadingScene.h"

namespace {

using namespace shading_test;
using CorvaneC_SDK_105::HostMesh;

// Answers 0 to the second texture-coordinate test.
class HalfTexturedMesh : public host::Mesh {
public:
    using host::Mesh::Mesh;
    // The mesh keeps its texture coordinates but fails the second test, so the resolve must report
    // none.
    int32_t HasTexCoords75() override { return 0; }
};

class ResolvingDraws : public testing::Test {
protected:
    // The texture moves into the registry, keyed by its own address; the destructor deletes
    // whatever is still registered.
    Texture* Register(std::unique_ptr<Texture> texture) {
        Texture* made = texture.release();
        registry.emplace(made, made);
        return made;
    }

    ~ResolvingDraws() override {
        for (auto& [key, texture] : registry) delete texture;
    }

    host::Mesh drawnMesh{Square(0, true, false, {1, 2, 3, 4})};
    // undrawnMesh comes first in soupMeshes and has no entry in draws, so its resolved entry has
    // no draw.
    host::Mesh undrawnMesh{Square(1, true)};
    std::vector<HostMesh*> soupMeshes{&undrawnMesh, &drawnMesh};
    // operator[] on this map inserts a default MeshDraw; the tests use that to mark a mesh as
    // drawn.
    std::map<HostMesh*, MeshDraw> draws;
    RaytracingDrv::TextureRegistry registry;
    std::vector<DrawnMesh> drawn;
};

TEST_F(ResolvingDraws, GivesOneEntryPerSoupMesh) {
    MeshDraw& draw = draws[&drawnMesh];
    draw.diffuseTexture = Register(Plain(2, 2, 1, 2, 3));
    // A 2 by 12 texture is kept as the cubemap, while the 2 by 2 one in the cubemap test below is
    // dropped.
    draw.environmentCubemap = Register(Plain(2, 12, 1, 2, 3));
    ResolveDrawnMeshes(soupMeshes, draws, registry, drawn);

    ASSERT_EQ(drawn.size(), 2u);
    // Entries follow soup order: index 0 is undrawnMesh, index 1 is drawnMesh.
    EXPECT_EQ(drawn[0].draw, nullptr);
    ASSERT_EQ(drawn[1].draw, &draw);
    EXPECT_EQ(drawn[1].diffuseTexture, draw.diffuseTexture);
    EXPECT_EQ(drawn[1].environmentCubemap, draw.environmentCubemap);
    EXPECT_EQ(drawn[1].normalMap, nullptr);
    EXPECT_TRUE(drawn[1].hasTexCoords);
    EXPECT_TRUE(drawn[1].hasVertexColours);
    EXPECT_FALSE(drawn[1].separateNormalCorners);
}

TEST_F(ResolvingDraws, DropsATextureThatIsGone) {
    MeshDraw& draw = draws[&drawnMesh];
    Texture* released = Register(Plain(2, 2, 1, 2, 3));
    draw.specularMap = released;
    // The draw still points at the texture after it has left the registry and been deleted. The
    // resolve must answer null instead of using it.
    registry.erase(released);
    delete released;
    ResolveDrawnMeshes(soupMeshes, draws, registry, drawn);
    EXPECT_EQ(drawn[1].specularMap, nullptr);
}

TEST_F(ResolvingDraws, DropsAnEnvironmentThatIsNoCubemap) {
    draws[&drawnMesh].environmentCubemap = Register(Plain(2, 2, 1, 2, 3));
    ResolveDrawnMeshes(soupMeshes, draws, registry, drawn);
    EXPECT_EQ(drawn[1].environmentCubemap, nullptr);
}

TEST_F(ResolvingDraws, TextureCoordinatesNeedBothTests) {
    HalfTexturedMesh mesh(Square(0, true));
    // A default MeshDraw is enough to mark the mesh as drawn.
    draws[&mesh];
    const std::vector<HostMesh*> meshes{&mesh};
    ResolveDrawnMeshes(meshes, draws, registry, drawn);
    ASSERT_NE(drawn[0].draw, nullptr);
    EXPECT_FALSE(drawn[0].hasTexCoords);
}

TEST_F(ResolvingDraws, ReusesItsStorageFromFrameToFrame) {
    draws[&drawnMesh];
    ResolveDrawnMeshes(soupMeshes, draws, registry, drawn);
    const DrawnMesh* storage = drawn.data();
    // The second frame has no draws. The same vector storage is reused, and drawnMesh's entry
    // loses its draw.
    draws.clear();
    ResolveDrawnMeshes(soupMeshes, draws, registry, drawn);
    EXPECT_EQ(drawn.data(), storage);
    EXPECT_EQ(drawn[1].draw, nullptr);
}

} // namespace
