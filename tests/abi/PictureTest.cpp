// A host records a scene through slot numbers only, with every argument of
// the recording slots in its place, and reads the picture back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "MeshDraw.h"
#include "Slots.h"
#include "host/Mesh.h"
#include "host/PluginLibrary.h"
#include "host/Services.h"
#include "sdk/HostString.h"

namespace {

using Bool = bool;

using namespace driver_slot;

// The square [-1, 1]^2 at z = 0 facing +z, without vertex colours.
host::MeshArrays Square() {
    host::MeshArrays arrays;
    arrays.positions = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    arrays.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    arrays.triangles = {0, 1, 2, 0, 2, 3};
    return arrays;
}

struct DrawFlags {
    Bool showNormals = false;
    Bool lightingOff = false;
    Bool showVertexColours = false;
};

// What a frame asks of BeginScene and the light besides the draw flags.
struct FrameSetup {
    float toneMappingKey = 1;
    uintptr_t ignoredWord = 0;  // in every word BeginScene ignores
    float ambient = 0.5f, diffuse = 1;
    float indirectStrength = 0;
};

class Picture : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    Picture() {
        library.initPlugins(&services);
        driver = services.Drivers().front();
        CorvaneC_SDK_105::HostString error;
        CallSlot<void>(driver, kInitialize, static_cast<void*>(nullptr), Bool{false},
                       static_cast<void*>(&error));
        mesh = CallSlot<void*>(driver, kCreateMesh, static_cast<void*>(&square), Bool{false},
                               static_cast<void*>(&error));
        CallSlot<void>(driver, kBuildHighpolyScene, static_cast<void*>(nullptr));
        width = CallSlot<uint32_t>(driver, kGetWidth);
        height = CallSlot<uint32_t>(driver, kGetHeight);
    }

    // The camera at (0, 0, 5) looking down -z; the square drawn with
    // `flags`, every ignored argument of the draw non-zero; a white light at
    // the eye; the ground below, grey.
    void Frame(const DrawFlags& flags, const FrameSetup& setup = {}) {
        const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float eye[3] = {0, 0, 5};
        const float clear[3] = {0, 0, 1};
        CallSlot<void>(driver, kBeginScene, orientation, eye, 0.1f, 100.f, 0.8f, clear,
                       setup.ignoredWord, setup.ignoredWord, setup.toneMappingKey,
                       setup.ignoredWord, Bool{setup.ignoredWord != 0});
        RecordMeshDraw(driver, {.mesh = mesh,
                                .normalMapSpace = 1,
                                .showNormals = flags.showNormals,
                                .receiveShadows = false,
                                .lightingOff = flags.lightingOff,
                                .showVertexColours = flags.showVertexColours,
                                .fillIgnored = true});
        const float half[4] = {0.5f, 0.5f, 0.5f, 1};
        const float ambient[4] = {setup.ambient, setup.ambient, setup.ambient, 1};
        const float diffuse[4] = {setup.diffuse, setup.diffuse, setup.diffuse, 1};
        const float zero[4] = {0, 0, 0, 0};
        CallSlot<void>(driver, kAddLight, eye, ambient, diffuse, zero, 1.0f, Bool{false}, 0.001f,
                       50.0f, uintptr_t{9}, 0.0f, zero, zero, setup.indirectStrength);
        const float groundCentre[3] = {0, -1, 0};
        CallSlot<void>(driver, kSetGroundPlane, 100.0f, 100.0f, uintptr_t{3}, uintptr_t{4},
                       groundCentre);
        CallSlot<void>(driver, kSetGroundColor, half);
        CallSlot<void>(driver, kRenderFrame);
        readback = CallSlot<const uint8_t*>(driver, kReadPixels);
    }

    // Blue, green, red of client pixel (x, y), y from the top: the read-back
    // holds the frame buffer's rows bottom-up.
    const uint8_t* Pixel(uint32_t x, uint32_t y) const {
        return readback + (size_t{height - 1 - y} * (width / 16 * 16) + x) * 3;
    }

    PluginLibrary library{PLUGIN_PATH};
    host::Services services;
    host::Mesh square{Square()};
    void* driver = nullptr;
    void* mesh = nullptr;
    uint32_t width = 0, height = 0;
    const uint8_t* readback = nullptr;
};

struct ModeCase {
    const char* name;
    DrawFlags flags;
    uint8_t blue, green, red;  // at the centre of the square
};

class DrawModes : public Picture, public testing::WithParamInterface<ModeCase> {};

TEST_P(DrawModes, ReachTheSquareAtTheCentre) {
    ASSERT_EQ(width, 800u);
    ASSERT_EQ(height, 600u);
    Frame(GetParam().flags);
    ASSERT_NE(readback, nullptr);
    const uint8_t* centre = Pixel(400, 300);
    EXPECT_EQ(centre[0], GetParam().blue);
    EXPECT_EQ(centre[1], GetParam().green);
    EXPECT_EQ(centre[2], GetParam().red);

    // The bottom of the picture looks onto the grey ground; outside the
    // picture the clear colour stays.
    const uint8_t* ground = Pixel(400, 455);
    EXPECT_EQ(ground[0], ground[1]);
    EXPECT_GT(ground[1], 0);
    EXPECT_EQ(Pixel(100, 300)[0], 255);
    EXPECT_EQ(Pixel(100, 300)[1], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, DrawModes,
    testing::Values(
        // Ambient 0.5 plus full diffuse light, clamped.
        ModeCase{"Lit", {}, 255, 255, 255},
        // The normal (0, 0, 1).
        ModeCase{"ShowNormals", {.showNormals = true}, 255, 127, 127},
        // Ambient only: 0.5 x 255.
        ModeCase{"LightingOff", {.lightingOff = true}, 127, 127, 127},
        // No vertex colours: white whatever the light.
        ModeCase{"ShowVertexColours", {.lightingOff = true, .showVertexColours = true}, 255, 255,
                 255}),
    [](const auto& info) { return std::string(info.param.name); });

// The read-back (the client rounded down to multiples of 16), copied before the next frame reuses it.
std::vector<uint8_t> CopyReadback(const uint8_t* readback, uint32_t width, uint32_t height) {
    return {readback, readback + size_t{width / 16 * 16} * (height / 16 * 16) * 3};
}

// Dim enough that the indirect light added on top never clamps.
constexpr FrameSetup kIndirectLit{.ambient = 0.1f, .diffuse = 0.3f, .indirectStrength = 0.5f};

// The inside of a cube of half size 6 round the origin, faces turned
// inwards, so that every photon of a light inside falls on a wall and bounces
// on to another.
host::MeshArrays Room() {
    constexpr float kHalf = 6;
    host::MeshArrays arrays;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const uint32_t first = uint32_t(arrays.positions.size() / 3);
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                float corner[3], normal[3] = {0, 0, 0};
                corner[axis] = side * kHalf;
                corner[u] = float(a) * kHalf;
                corner[v] = float(b) * kHalf;
                normal[axis] = -side;
                arrays.positions.insert(arrays.positions.end(), corner, corner + 3);
                arrays.normals.insert(arrays.normals.end(), normal, normal + 3);
            }
            arrays.triangles.insert(arrays.triangles.end(),
                                    {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return arrays;
}

class IndirectPicture : public Picture {
protected:
    IndirectPicture() {
        CorvaneC_SDK_105::HostString error;
        mesh = CallSlot<void*>(driver, kCreateMesh, static_cast<void*>(&room), Bool{false},
                               static_cast<void*>(&error));
        CallSlot<void>(driver, kBuildHighpolyScene, static_cast<void*>(nullptr));
    }

    host::Mesh room{Room()};
};

TEST_F(IndirectPicture, TheWordsBeginSceneIgnoresChangeNothing) {
    Frame({}, kIndirectLit);
    ASSERT_NE(readback, nullptr);
    const std::vector<uint8_t> clean = CopyReadback(readback, width, height);
    FrameSetup junk = kIndirectLit;
    junk.ignoredWord = ~uintptr_t{0} / 3;
    Frame({}, junk);
    EXPECT_EQ(CopyReadback(readback, width, height), clean);
}

// The key scales the tone-mapped indirect light as key x / (1 + key x), so
// a larger key brightens every pixel that gets indirect light and darkens
// none.
TEST_F(IndirectPicture, TheToneMappingKeyReachesTheIndirectLight) {
    std::vector<std::vector<uint8_t>> pictures;
    for (float key : {0.25f, 1.0f, 4.0f}) {
        FrameSetup setup = kIndirectLit;
        setup.toneMappingKey = key;
        Frame({}, setup);
        ASSERT_NE(readback, nullptr);
        pictures.push_back(CopyReadback(readback, width, height));
    }
    for (size_t k = 1; k < pictures.size(); ++k) {
        size_t brighter = 0;
        for (size_t i = 0; i < pictures[k].size(); ++i) {
            ASSERT_GE(pictures[k][i], pictures[k - 1][i]) << "byte " << i;
            brighter += pictures[k][i] > pictures[k - 1][i];
        }
        // Much of the ground and the square.
        EXPECT_GT(brighter, pictures[k].size() / 20) << "key step " << k << ": " << brighter << " of " << pictures[k].size();
    }
}

} // namespace
