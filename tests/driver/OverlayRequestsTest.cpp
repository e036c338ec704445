// The host's overlay requests: text measured and queued, quads queued with
// the driver's own textures only.
#include <string>

#include "driver/MyTexture.h"
#include "host/Image.h"
#include "host/Mesh.h"
#include "tests/common/DriverFixture.h"

namespace rt {

namespace {

using Bgr = std::array<uint8_t, 3>;

struct MeasureCase {
    const char* name;
    std::wstring text;
    platform::AbcWidths widths;  // the fake font's, for every character
    std::vector<uint32_t> missing;
    uint32_t width;
};

using OverlayRequests = DriverFixture;

class MeasureText : public DriverFixture, public testing::WithParamInterface<MeasureCase> {};

TEST_P(MeasureText, SumsTheAdvancesThenTruncates) {
    Open();
    machine.characterWidths = GetParam().widths;
    machine.missingCharacters = GetParam().missing;
    Corvane::HostString text;
    text.SetWide(GetParam().text.c_str());
    uint32_t width = 99, height = 99;
    driver->MeasureText(&text, &width, &height);
    EXPECT_EQ(width, GetParam().width);
    EXPECT_EQ(height, 12u);  // the overlay font's character height
}

// The fake's default advance is 1 + 5 + 1 = 7 pixels.
INSTANTIATE_TEST_SUITE_P(
    Texts, MeasureText,
    testing::Values(
        MeasureCase{"Empty", L"", {1, 5, 1}, {}, 0},
        MeasureCase{"TwoLetters", L"Hi", {1, 5, 1}, {}, 14},
        // Greek omega and the euro sign lie beyond the ANSI code page.
        MeasureCase{"BeyondLatin1", L"\u03A9\u20AC", {1, 5, 1}, {}, 14},
        MeasureCase{"BeyondSixteenBits", L"A\U0001D400", {1, 5, 1}, {}, 14},
        MeasureCase{"UnmeasurableAddsNothing", L"A\u00E9B", {1, 5, 1}, {0xE9}, 14},
        // 3 x 3.5 = 10.5: the sum is truncated, not each advance (3 x 3).
        MeasureCase{"FractionsAddUpFirst", L"abc", {0.25f, 3.0f, 0.25f}, {}, 10},
        MeasureCase{"NegativeSumIsNone", L"ab", {-10.0f, 1.0f, 0.0f}, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(OverlayRequests, MeasureTextWithoutTextOrOutputsIsHarmless) {
    Open();
    uint32_t width = 99, height = 99;
    driver->MeasureText(nullptr, &width, &height);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 12u);
    Corvane::HostString text;
    text.SetWide(L"Hi");
    driver->MeasureText(&text, nullptr, nullptr);
}

TEST_F(OverlayRequests, MeasureTextBeforeInitializeIsEmpty) {
    Corvane::HostString text;
    text.SetWide(L"Hi");
    uint32_t width = 99, height = 99;
    driver->MeasureText(&text, &width, &height);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
}

// A request that cannot be recorded leaves no item: the frame then has no
// text and so no caption either.
TEST_F(OverlayRequests, TextWithoutCharactersOrColourIsNotQueued) {
    Open();
    const float colour[4] = {1, 1, 1, 1};
    Corvane::HostString empty, text;
    text.SetWide(L"Hi");
    BeginScene(0, 0, 0);
    driver->AddText(10, 10, &empty, colour);
    driver->AddText(10, 10, nullptr, colour);
    driver->AddText(10, 10, &text, nullptr);
    driver->RenderFrame();
    EXPECT_TRUE(machine.LastSurface()->texts.empty());
}

class QuadTextures : public DriverFixture {
protected:
    void SetUp() override {
        Open();
        BeginScene(0, 0, 0);
    }

    const fake::SurfaceState& Surface() { return *machine.LastSurface(); }

    const float white[4] = {1, 1, 1, 1};
    host::Image red{1, 1, {1, 0, 0, 1}};
};

TEST_F(QuadTextures, ATextureReleasedBeforeTheFrameTakesItsQuadsAlong) {
    auto* texture = driver->CreateTexture(&red, 0, nullptr);
    ASSERT_NE(texture, nullptr);
    driver->AddQuad(10, 10, 4, 4, texture, white, 0, 0, 1, 1);
    driver->AddQuadOverText(20, 10, 4, 4, texture, white, 0, 0, 1, 1);
    texture->Release();
    driver->RenderFrame();
    EXPECT_EQ(Surface().ClientPixel(11, 11), (Bgr{0, 0, 0}));
    EXPECT_EQ(Surface().ClientPixel(21, 11), (Bgr{0, 0, 0}));
}

TEST_F(QuadTextures, OnlyTheDriversOwnTexturesAreQueued) {
    // The address of something that is no texture of this driver: it must
    // never be read.
    host::Image notATexture{1, 1};
    auto* foreign = reinterpret_cast<Corvane::IGraphicsDrvTexture*>(&notATexture);
    driver->AddQuad(10, 10, 4, 4, foreign, white, 0, 0, 1, 1);
    auto* own = driver->CreateTexture(&red, 0, nullptr);
    driver->AddQuad(30, 10, 4, 4, own, white, 0, 0, 1, 1);
    driver->RenderFrame();
    EXPECT_EQ(Surface().ClientPixel(11, 11), (Bgr{0, 0, 0}));
    EXPECT_EQ(Surface().ClientPixel(31, 11), (Bgr{0, 0, 255}));
}

// The interface lets a host run several drivers and hand one's textures and
// meshes to another: they are followed while they live, whoever made them.
TEST_F(QuadTextures, AnotherDriversLiveTextureIsDrawnAndItsReleasedOneIsNot) {
    std::unique_ptr<RaytracingDrv, ReleaseDriver> maker{
        new RaytracingDrv(&services, machine.MakePlatform())};
    auto* theirs = maker->CreateTexture(&red, 0, nullptr);
    auto* released = maker->CreateTexture(&red, 0, nullptr);
    ASSERT_NE(theirs, nullptr);
    driver->AddQuad(10, 10, 4, 4, theirs, white, 0, 0, 1, 1);
    driver->AddQuad(30, 10, 4, 4, released, white, 0, 0, 1, 1);
    released->Release();
    driver->RenderFrame();
    EXPECT_EQ(Surface().ClientPixel(11, 11), (Bgr{0, 0, 255}));
    EXPECT_EQ(Surface().ClientPixel(31, 11), (Bgr{0, 0, 0}));

    host::MeshArrays arrays;
    arrays.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    arrays.triangles = {0, 1, 2};
    host::Mesh triangle(std::move(arrays));
    Corvane::HostString error;
    auto* mesh = maker->CreateMesh(&triangle, false, &error);
    driver->AddMeshDraw(mesh, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, false, 0,
                        0, 0, 0, 0, false, false, 0, 0, false, false, false);
    EXPECT_EQ(driver->RecordedFrame().meshDraws.count(&triangle), 1u);
    maker.reset();
    BeginScene(0, 0, 0);
    driver->AddMeshDraw(mesh, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, false, 0,
                        0, 0, 0, 0, false, false, 0, 0, false, false, false);
    EXPECT_TRUE(driver->RecordedFrame().meshDraws.empty()) << "a mesh whose driver went";
}

// A texture released and another made at its address before the frame: the
// quads queued with the first are not drawn with the second's texels.
TEST_F(QuadTextures, QuadsOfAReleasedTextureDoNotTakeTheNextOneAtItsAddress) {
    auto* first = driver->CreateTexture(&red, 0, nullptr);
    driver->AddQuad(10, 10, 4, 4, first, white, 0, 0, 1, 1);
    first->Release();
    // The allocator usually hands the same block back at once: the second
    // texture then has the first one's handle.
    host::Image green{1, 1, {0, 1, 0, 1}};
    ASSERT_NE(driver->CreateTexture(&green, 0, nullptr), nullptr);
    driver->RenderFrame();
    EXPECT_EQ(Surface().ClientPixel(11, 11), (Bgr{0, 0, 0}));
}

TEST_F(QuadTextures, AQuadWithoutColourIsNotQueued) {
    driver->AddQuad(10, 10, 4, 4, nullptr, nullptr, 0, 0, 1, 1);
    driver->RenderFrame();
    EXPECT_EQ(Surface().ClientPixel(11, 11), (Bgr{0, 0, 0}));
}

} // namespace

} // namespace rt
