// When the frame traces its photons anew: a wanted indirect light, a changed
// light, a rebuilt scene or other drawn meshes; and only then.
#include "gi/IndirectLight.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "gi/LightChanged.h"
#include "tests/gi/BoxScene.h"

namespace rt {

namespace {

using photon_test::BoxScene;
using Mesh = CorvaneC_SDK_105::HostMesh;

// A second closed box far off to the side: in the geometry, never met by
// the photons of the first.
std::vector<host::MeshArrays> FarBox() {
    host::MeshArrays box = photon_test::InwardBox();
    for (size_t k = 0; k < box.positions.size(); k += 3) box.positions[k] += 10.0f;
    std::vector<host::MeshArrays> meshes;
    meshes.push_back(std::move(box));
    return meshes;
}

class PhotonUpkeep : public testing::Test {
protected:
    PhotonUpkeep() {
        indirect.Create(400);
        // Operator[] on the far mesh inserts a default draw, so both boxes are drawn; without it
        // the far box would be absent from the drawn list and the cases that erase or retexture it
        // would change nothing.
        scene.meshDraws = box.draws;
        scene.meshDraws[FarMesh()];
        // 0.5 lies well above the 0.017 cut the IndirectStrength cases probe, so a fixture left as
        // it is traces on its first frame.
        box.light.indirectStrength = 0.5f;
        scene.lights.push_back(box.light);
    }

    // The key the GeometryChange cases use in scene.meshDraws; it is the mesh the photons of the
    // first box never reach.
    Mesh* FarMesh() { return box.geometry.meshes[1].get(); }

    // Runs one frame's upkeep on an emptied map: photons in it afterwards
    // mean that the frame traced them.
    bool FrameTraces() {
        // The drawn list is rebuilt from the current draws and texture registry each frame, so
        // edits made between two calls reach Update.
        ResolveDrawnMeshes(box.geometry.soup.Meshes(), scene.meshDraws, box.textures.Registry(),
                           drawn);
        // Update returns whether this frame traced; sceneVersion is passed so a bumped value can
        // stand for a rebuilt scene.
        const bool traced = indirect.Update(box.geometry.soup, drawn, sceneVersion, scene);
        // A pass reported as traced must also have stored photons; otherwise a pass that traced
        // nothing would still satisfy the true cases.
        if (traced) {
            EXPECT_GT(indirect.Map()->StoredCount(), 0);
        }
        return traced;
    }

    BoxScene box{FarBox()};
    FrameScene scene;
    std::vector<DrawnMesh> drawn;
    IndirectLight indirect;
    // Starts at 1 and changes only when the SceneRebuilt case increments it.
    uint64_t sceneVersion = 1;
};

// The first frame traces and records the light; with nothing changed since, every later frame
// returns false.
TEST_F(PhotonUpkeep, AnUnchangedLightInSuccessiveFramesTracesOnce) {
    EXPECT_TRUE(FrameTraces());
    EXPECT_FALSE(FrameTraces());
    EXPECT_FALSE(FrameTraces());
}

TEST_F(PhotonUpkeep, ASuccessfulPassRemembersTheLight) {
    ASSERT_TRUE(FrameTraces());
    // After a successful pass the recorded light equals the scene's first light field for field.
    EXPECT_FALSE(LightChanged(indirect.AppliedLight(), scene.lights[0]));
    // A move of 0.1 along x counts as a change: the next frame retraces and records the new
    // position.
    scene.lights[0].position.x += 0.1f;
    EXPECT_TRUE(FrameTraces());
    EXPECT_EQ(indirect.AppliedLight().position.x, scene.lights[0].position.x);
}

// A second light with another diffuse colour changes nothing, since only lights[0] is compared
// with the recorded light.
TEST_F(PhotonUpkeep, OnlyTheFirstLightCounts) {
    ASSERT_TRUE(FrameTraces());
    SceneLight second = scene.lights[0];
    second.diffuse.r = 0.1f;
    scene.lights.push_back(second);
    EXPECT_FALSE(FrameTraces());
}

TEST_F(PhotonUpkeep, APassThatStoresNothingIsTriedAgainNextFrame) {
    // With no photons stored the pass reports false and the recorded light stays as it was, so
    // LightChanged stays true and the next frame tries again once the range reaches the walls.
    scene.lights[0].photonRange = 0.5f;  // the walls are farther
    EXPECT_FALSE(FrameTraces());
    EXPECT_TRUE(LightChanged(indirect.AppliedLight(), scene.lights[0]));
    scene.lights[0].photonRange = 100.0f;
    EXPECT_TRUE(FrameTraces());
}

TEST_F(PhotonUpkeep, NoLightNoPass) {
    scene.lights.clear();
    EXPECT_FALSE(FrameTraces());
}

TEST_F(PhotonUpkeep, NothingDrawnNoPass) {
    scene.meshDraws.clear();
    EXPECT_FALSE(FrameTraces());
}

struct StrengthCase {
    const char* name;
    float strength;
    bool traces;
};

// Gives gtest a readable name for each case when printing parameters.
std::ostream& operator<<(std::ostream& out, const StrengthCase& c) { return out << c.name; }

class IndirectStrength : public PhotonUpkeep, public testing::WithParamInterface<StrengthCase> {};

// The expectations put the cut strictly above 0.017, reject zero and negative strengths, and count
// NaN as above the cut.
INSTANTIATE_TEST_SUITE_P(
    PhotonUpkeep, IndirectStrength,
    testing::Values(StrengthCase{"ExactlyTheThreshold", 0.017f, false},
                    StrengthCase{"JustAbove", 0.0171f, true},
                    StrengthCase{"Zero", 0.0f, false},
                    StrengthCase{"Negative", -1.0f, false},
                    StrengthCase{"NaNCountsAsAbove", std::numeric_limits<float>::quiet_NaN(), true}),
    [](const auto& info) { return info.param.name; });

TEST_P(IndirectStrength, DecidesWhetherThePhotonsAreTraced) {
    // Set before the first frame, so the strength alone decides whether that frame traces.
    scene.lights[0].indirectStrength = GetParam().strength;
    EXPECT_EQ(FrameTraces(), GetParam().traces);
}

// Changes between two frames with the same light.
struct GeometryCase {
    const char* name;
    // Receives the fixture's scene, scene version, far mesh and texture shelf, and edits them
    // between the two frames.
    std::function<void(FrameScene&, uint64_t& sceneVersion, Mesh* farMesh, TextureShelf&)> change;
    bool traces;
};

std::ostream& operator<<(std::ostream& out, const GeometryCase& c) { return out << c.name; }

class GeometryChange : public PhotonUpkeep, public testing::WithParamInterface<GeometryCase> {};

// A texture the cases can name; the photons never reach the far box.
CorvaneC_SDK_105::IGraphicsDrvTexture* GreyTexture(TextureShelf& textures) {
    // Each call adds another texture to the shelf and returns its handle.
    return textures.Add(photon_test::PlainTexture(0xFF808080));
}

// A rebuilt scene, a dropped mesh or a new diffuse texture must retrace; a new normal map, the
// mirror flag and a new diffuse colour must not.
INSTANTIATE_TEST_SUITE_P(
    PhotonUpkeep, GeometryChange,
    testing::Values(
        GeometryCase{"Nothing", [](FrameScene&, uint64_t&, Mesh*, TextureShelf&) {}, false},
        GeometryCase{"SceneRebuilt",
                     [](FrameScene&, uint64_t& version, Mesh*, TextureShelf&) { ++version; }, true},
        GeometryCase{"AMeshNoLongerDrawn",
                     [](FrameScene& scene, uint64_t&, Mesh* far, TextureShelf&) {
                         scene.meshDraws.erase(far);
                     },
                     true},
        GeometryCase{"AnotherDiffuseTexture",
                     [](FrameScene& scene, uint64_t&, Mesh* far, TextureShelf& textures) {
                         scene.meshDraws[far].diffuseTexture = GreyTexture(textures);
                     },
                     true},
        GeometryCase{"OtherMaterialSettings",
                     [](FrameScene& scene, uint64_t&, Mesh* far, TextureShelf& textures) {
                         MeshDraw& draw = scene.meshDraws[far];
                         draw.normalMap = GreyTexture(textures);
                         draw.mirrorReflection = true;
                         draw.diffuseColour = {0.5f, 0.5f, 0.5f, 1};
                     },
                     false}),
    [](const auto& info) { return info.param.name; });

// The third frame checks that the change was absorbed by the second, so the same change does not
// retrace every frame.
TEST_P(GeometryChange, RetracesOnlyWhenThePhotonsCouldLandElsewhere) {
    ASSERT_TRUE(FrameTraces());
    GetParam().change(scene, sceneVersion, FarMesh(), box.textures);
    EXPECT_EQ(FrameTraces(), GetParam().traces);
    EXPECT_FALSE(FrameTraces()) << "the frame after the change";
}

// The allocator may hand a released texture's address to the next one: the
// new texels must still count as another texture.
TEST_F(PhotonUpkeep, ANewTextureAtAReleasedOnesAddressIsAChange) {
    // Replace keeps the handle, so the draw still names the same address while the texels differ;
    // comparing handles alone would see no change.
    auto* handle = box.textures.Add(photon_test::PlainTexture(0xFFFF0000));
    scene.meshDraws[FarMesh()].diffuseTexture = handle;
    ASSERT_TRUE(FrameTraces());
    box.textures.Replace(handle, photon_test::PlainTexture(0xFF0000FF));
    EXPECT_TRUE(FrameTraces());
}

// The far mesh starts undrawn; operator[] below draws it again with a default draw, and adding a
// mesh must retrace just as removing one does.
TEST_F(PhotonUpkeep, AMeshDrawnAnewIsAChange) {
    scene.meshDraws.erase(FarMesh());
    ASSERT_TRUE(FrameTraces());
    scene.meshDraws[FarMesh()];
    EXPECT_TRUE(FrameTraces());
}

} // namespace

} // namespace rt
