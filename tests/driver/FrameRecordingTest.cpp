// Recording a frame through the driver: mesh draws, lights and the ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Mesh.h"
#include "sdk/IGraphicsDrvMesh.h"
#include "tests/common/DriverFixture.h"
#include "tests/common/MeshDrawCall.h"

namespace rt {

namespace {

using Corvane::IGraphicsDrvTexture;

// A texture handle that recording stores but never follows.
IGraphicsDrvTexture* Handle(uintptr_t value) {
    // The value is only cast, never followed. Distinct values such as 0x100 and 0x200 make any
    // field that receives the wrong argument fail visibly.
    return reinterpret_cast<IGraphicsDrvTexture*>(value);
}

// Positions are flat xyz triples for three vertices, and the single triangle indexes them 0, 1, 2.
// These tests never inspect the geometry, so this is all the shape a mesh needs.
host::MeshArrays Triangle() {
    host::MeshArrays arrays;
    arrays.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    arrays.triangles = {0, 1, 2};
    return arrays;
}

// Creates wrapper handles for host meshes and records draws into the driver's current frame. Tests
// then read the draws back, keyed by host mesh pointer.
class FrameRecording : public DriverFixture {
protected:
    // The error string exists only for this call, so any creation message is dropped. The flag
    // argument is false for every mesh made here.
    Corvane::IGraphicsDrvMesh* Create(host::Mesh& mesh) {
        Corvane::HostString error;
        return driver->CreateMesh(&mesh, false, &error);
    }

    void AddDraw(const MeshDrawArguments& a) { RecordMeshDraw(*driver, a); }

    // meshDraws is keyed by the host mesh, not by the wrapper handle that Create returns, as the
    // key checks below confirm.
    const FrameScene& Recorded() const { return driver->RecordedFrame(); }

    // A fresh single-triangle host mesh for each test. Tests that need more meshes, or meshes with
    // overridden slots, build their own.
    host::Mesh mesh{Triangle()};
};

// Each argument gets a value that differs from its default, so a swapped or dropped field shows
// up. The arguments left unset show the defaults recording fills in.
TEST_F(FrameRecording, AMeshDrawTakesEachArgumentToItsField) {
    MeshDrawArguments a;
    a.mesh = Create(mesh);
    a.diffuseTexture = Handle(0x100);
    a.normalMap = Handle(0x200);
    a.specularMap = Handle(0x300);
    a.environmentCubemap = Handle(0x400);
    a.environmentStrength = 0.75f;
    a.showNormals = true;
    a.lightingOff = true;
    AddDraw(a);

    ASSERT_EQ(Recorded().meshDraws.size(), 1u);
    // With exactly one entry, begin() is that draw. The key must be the host mesh itself, not the
    // wrapper.
    const auto& [key, draw] = *Recorded().meshDraws.begin();
    EXPECT_EQ(key, &mesh);
    EXPECT_EQ(draw.diffuseTexture, Handle(0x100));
    EXPECT_EQ(draw.normalMap, Handle(0x200));
    EXPECT_EQ(draw.specularMap, Handle(0x300));
    EXPECT_EQ(draw.environmentCubemap, Handle(0x400));
    EXPECT_EQ(draw.environmentStrength, 0.75f);
    EXPECT_TRUE(draw.showNormals);
    EXPECT_TRUE(draw.lightingOff);
    // These flags were never set, so recording leaves them false, and the diffuse colour defaults
    // to 1 in both red and alpha.
    EXPECT_FALSE(draw.receiveShadows);
    EXPECT_FALSE(draw.showVertexColours);
    EXPECT_FALSE(draw.mirrorReflection);
    EXPECT_FALSE(draw.tangentSpaceNormals);
    EXPECT_EQ(draw.diffuseColour.r, 1.0f);
    EXPECT_EQ(draw.diffuseColour.a, 1.0f);
}

// A second draw of the same mesh does not merge with the first. Fields the second call leaves at
// their defaults overwrite the first call's values, so the texture goes back to null and
// showNormals back to false.
TEST_F(FrameRecording, TheSecondDrawOfAMeshReplacesTheFirst) {
    MeshDrawArguments first;
    first.mesh = Create(mesh);
    first.diffuseTexture = Handle(0x100);
    first.showNormals = true;
    AddDraw(first);
    MeshDrawArguments second;
    second.mesh = first.mesh;
    second.receiveShadows = true;
    second.showVertexColours = true;
    AddDraw(second);

    ASSERT_EQ(Recorded().meshDraws.size(), 1u);
    const MeshDraw& draw = Recorded().meshDraws.at(&mesh);
    EXPECT_EQ(draw.diffuseTexture, nullptr);
    EXPECT_FALSE(draw.showNormals);
    EXPECT_TRUE(draw.receiveShadows);
    EXPECT_TRUE(draw.showVertexColours);
}

// The mirror argument is an integer-sized value. Any nonzero value, however large, must be
// recorded as true.
class MirrorArgument : public FrameRecording, public testing::WithParamInterface<uintptr_t> {};

TEST_P(MirrorArgument, TurnsReflectionOnWhenNotZero) {
    MeshDrawArguments a;
    a.mesh = Create(mesh);
    a.mirrorReflection = GetParam();
    AddDraw(a);
    // This is a plain nonzero-to-bool test: 0 gives false, while 1, 0x100 and the large value all
    // give true.
    EXPECT_EQ(Recorded().meshDraws.at(&mesh).mirrorReflection, GetParam() != 0);
}

INSTANTIATE_TEST_SUITE_P(Values, MirrorArgument,
                         testing::Values(uintptr_t{0}, uintptr_t{1}, uintptr_t{0x100},
                                         uintptr_t{0x7FFE12345678}));

// Answers the seven tangent-frame queries, 0 for one of them, and keeps
// the order in which they were asked.
class QueriedMesh : public host::Mesh {
public:
    // Slots are named by their query suffixes. A missingSlot of 0 matches none of them, so every
    // query answers 1.
    explicit QueriedMesh(int missingSlot) : host::Mesh(Triangle()), missingSlot(missingSlot) {}

    int32_t HasTangentFrame12() override { return Ask(12); }
    int32_t HasTangentFrame19() override { return Ask(19); }
    int32_t HasTangentFrame26() override { return Ask(26); }
    int32_t HasTexCoords33() override { return Ask(33); }
    int32_t HasTangentFrame61() override { return Ask(61); }
    int32_t HasTangentFrame68() override { return Ask(68); }
    int32_t HasTexCoords75() override { return Ask(75); }

    std::vector<int> asked;

private:
    // The slot is recorded before answering, so asked shows how far the driver got before a 0
    // stopped it.
    int32_t Ask(int slot) {
        asked.push_back(slot);
        return slot == missingSlot ? 0 : 1;
    }

    int missingSlot;
};

// A tangent-space case holds the normalMapSpace argument, the query that answers 0 (if any), the
// expected flag, and the expected order of queries.
struct TangentCase {
    const char* name;
    uint32_t normalMapSpace;
    int missingSlot;  // 0: none
    bool tangentSpace;
    std::vector<int> asked;
};

class TangentSpace : public FrameRecording, public testing::WithParamInterface<TangentCase> {};

// Tangent-space normals need normalMapSpace 1 and all seven queries answering nonzero. The queries
// run in a fixed order and stop at the first 0.
TEST_P(TangentSpace, NeedsSpaceOneAndAllSevenQueries) {
    QueriedMesh queried(GetParam().missingSlot);
    MeshDrawArguments a;
    a.mesh = Create(queried);
    a.normalMapSpace = GetParam().normalMapSpace;
    AddDraw(a);
    EXPECT_EQ(Recorded().meshDraws.at(&queried).tangentSpaceNormals, GetParam().tangentSpace);
    EXPECT_EQ(queried.asked, GetParam().asked);
}

// This is the order the driver asks in, not numeric order: 26 comes after 75, and 19 comes after
// 61.
const std::vector<int> kAllSeven = {12, 33, 75, 26, 61, 19, 68};

// SpaceTwo still asks all seven queries before giving false. LacksSlot61 stops after the fifth
// query, and LacksSlot12 stops after the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TangentSpace,
    testing::Values(TangentCase{"SpaceOne", 1, 0, true, kAllSeven},
                    TangentCase{"SpaceTwo", 2, 0, false, kAllSeven},
                    TangentCase{"LacksSlot61", 1, 61, false, {12, 33, 75, 26, 61}},
                    TangentCase{"LacksSlot12", 1, 12, false, {12}}),
    [](const auto& info) { return std::string(info.param.name); });

// A released handle and a null one (the default arguments) must both leave meshDraws empty, and
// the released handle must not be dereferenced.
TEST_F(FrameRecording, AMeshHandleTheDriverDoesNotHoldRecordsNothing) {
    MeshDrawArguments released, none;
    released.mesh = Create(mesh);
    released.mesh->Release();  // the handle is stale from here on
    AddDraw(released);
    AddDraw(none);
    EXPECT_TRUE(Recorded().meshDraws.empty());
}

// Many meshes drawn over two frames, in the order they were made, backwards,
// and with one released between the frames: every live one gets its own
// draw, and the second frame records into the first one's storage.
enum class DrawOrder { AsMade, Backwards, OneReleased };

// Forty host meshes, each with its own wrapper, are drawn in the order set by the parameter.
class ManyMeshDraws : public FrameRecording, public testing::WithParamInterface<DrawOrder> {};

TEST_P(ManyMeshDraws, EachLiveMeshGetsItsOwnDrawInTheSameStorage) {
    constexpr size_t kMeshes = 40;
    std::vector<std::unique_ptr<host::Mesh>> meshes;
    std::vector<Corvane::IGraphicsDrvMesh*> handles;
    for (size_t i = 0; i < kMeshes; ++i) {
        meshes.push_back(std::make_unique<host::Mesh>(Triangle()));
        handles.push_back(Create(*meshes.back()));
    }
    std::vector<size_t> order(kMeshes);
    for (size_t i = 0; i < kMeshes; ++i)
        order[i] = GetParam() == DrawOrder::Backwards ? kMeshes - 1 - i : i;
    const auto recordFrame = [&] {
        // BeginScene with null and zero arguments starts a new frame. The test relies on it
        // dropping the previous draws while keeping their storage.
        driver->BeginScene(nullptr, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, false);
        for (size_t i : order) {
            MeshDrawArguments a;
            a.mesh = handles[i];
            // The texture handle encodes the mesh index as 0x100 + i, so each draw can be matched
            // to its mesh after frame two; mesh 7, for example, gets 0x107.
            a.diffuseTexture = Handle(0x100 + i);
            AddDraw(a);
        }
    };
    recordFrame();
    // This is the address of the first recorded entry after frame one. It is compared after frame
    // two to show that the storage was reused, not rebuilt elsewhere.
    const auto* storage = &*Recorded().meshDraws.begin();
    // kMeshes stands for "none released", because no mesh index reaches 40.
    size_t released = kMeshes;
    if (GetParam() == DrawOrder::OneReleased) {
        released = 7;
        handles[released]->Release();  // stale from here on, and never followed
    }
    recordFrame();

    EXPECT_EQ(&*Recorded().meshDraws.begin(), storage);
    // Frame two records 40 draws, or 39 when mesh 7 was released before it.
    EXPECT_EQ(Recorded().meshDraws.size(), released == kMeshes ? kMeshes : kMeshes - 1);
    for (size_t i = 0; i < kMeshes; ++i) {
        if (i == released) {
            EXPECT_EQ(Recorded().meshDraws.count(meshes[i].get()), 0u);
            continue;
        }
        ASSERT_EQ(Recorded().meshDraws.count(meshes[i].get()), 1u) << "mesh " << i;
        // Each live mesh keeps its own texture from frame two, so no draw landed under another
        // mesh's key.
        EXPECT_EQ(Recorded().meshDraws.at(meshes[i].get()).diffuseTexture, Handle(0x100 + i));
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, ManyMeshDraws,
                         testing::Values(DrawOrder::AsMade, DrawOrder::Backwards,
                                         DrawOrder::OneReleased),
                         [](const auto& info) {
                             return std::string(info.param == DrawOrder::AsMade      ? "AsMade"
                                                : info.param == DrawOrder::Backwards ? "Backwards"
                                                                                     : "OneReleased");
                         });

// Arguments are positional, and this test pins which parameter feeds which light field. The shadow
// offset is doubled along the way.
TEST_F(FrameRecording, ALightTakesEachArgumentAndDoublesTheShadowOffset) {
    const float position[3] = {1, 2, 3};
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float diffuse[4] = {0.5f, 0.6f, 0.7f, 0.8f};
    const float specular[4] = {0.9f, 1.0f, 1.1f, 1.2f};
    const float rim[4] = {1.3f, 1.4f, 1.5f, 1.6f};
    const float back[4] = {1.7f, 1.8f, 1.9f, 2.0f};
    driver->AddLight(position, ambient, diffuse, specular, 2.5f, true, 0.01f, 40.0f, 9, 0.5f,
                     rim, back, 0.3f);

    ASSERT_EQ(Recorded().lights.size(), 1u);
    const SceneLight& light = Recorded().lights[0];
    // One component is checked per array, a different one each time, so swapped arrays show up as
    // well as swapped parameters.
    EXPECT_EQ(light.position.z, 3.0f);
    EXPECT_EQ(light.ambient.a, 0.4f);
    EXPECT_EQ(light.diffuse.r, 0.5f);
    EXPECT_EQ(light.specular.g, 1.0f);
    EXPECT_EQ(light.rim.b, 1.5f);
    EXPECT_EQ(light.back.r, 1.7f);
    EXPECT_EQ(light.intensity, 2.5f);
    EXPECT_TRUE(light.castShadows);
    // 0.01 goes in and 0.02 comes out, because recording doubles the shadow offset.
    EXPECT_EQ(light.shadowOffset, 0.02f);
    EXPECT_EQ(light.photonRange, 40.0f);
    EXPECT_EQ(light.areaRadius, 0.5f);
    EXPECT_EQ(light.indirectStrength, 0.3f);
}

// Each of the six array pointers is nulled in turn. Any null array drops the whole light, so only
// the first and last calls, with intensities 1 and 2, are recorded, and in call order.
TEST_F(FrameRecording, LightsAccumulateInCallOrderAndANullArrayAddsNone) {
    const float p[4] = {1, 1, 1, 1};
    driver->AddLight(p, p, p, p, 1.0f, false, 0, 0, 0, 0, p, p, 0);
    for (int missing = 0; missing < 6; ++missing) {
        const float* arrays[6] = {p, p, p, p, p, p};
        arrays[missing] = nullptr;
        driver->AddLight(arrays[0], arrays[1], arrays[2], arrays[3], 1.0f, false, 0, 0, 0, 0,
                         arrays[4], arrays[5], 0);
    }
    driver->AddLight(p, p, p, p, 2.0f, false, 0, 0, 0, 0, p, p, 0);
    ASSERT_EQ(Recorded().lights.size(), 2u);
    EXPECT_EQ(Recorded().lights[0].intensity, 1.0f);
    EXPECT_EQ(Recorded().lights[1].intensity, 2.0f);
}

// The second call has a null centre and leaves the first layout in place. The checked values
// therefore come from sizes 10 and 20 around the centre (1, 2, 3).
TEST_F(FrameRecording, TheGroundPlaneIsLaidOutAroundItsCentre) {
    const float centre[3] = {1, 2, 3};
    driver->SetGroundPlane(10, 20, 7, 8, centre);
    driver->SetGroundPlane(5, 5, 0, 0, nullptr);  // changes nothing
    const GroundTriangle& first = driver->Ground().triangles[0];
    // x is -9, which is 10 from the centre's 1, and z is 23, which is 20 from its 3. y stays at
    // the centre's 2.
    EXPECT_EQ(first.corners[1].x, -9.0f);
    EXPECT_EQ(first.corners[1].y, 2.0f);
    EXPECT_EQ(first.corners[1].z, 23.0f);
    EXPECT_EQ(first.facing.y, -800.0f);
}

// A null colour leaves the ground hidden. Any colour array makes it visible and stores its
// components.
TEST_F(FrameRecording, TheGroundColourMakesTheGroundVisible) {
    driver->SetGroundColor(nullptr);
    EXPECT_FALSE(Recorded().groundVisible);
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    driver->SetGroundColor(colour);
    EXPECT_TRUE(Recorded().groundVisible);
    EXPECT_EQ(Recorded().groundColour.b, 0.3f);
}

} // namespace

} // namespace rt
