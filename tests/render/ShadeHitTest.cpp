// Shading a point of a drawn mesh, on a square whose every colour the tests
// work out by hand: the square [-1, 1]^2 at z = 0 facing +z, seen from the
// eye (0, 0, 5) at the point P = (0.2, -0.4, 0).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gi/PhotonMap.h"
#include "render/Shading.h"
#include "tests/render/ShadingScene.h"

namespace rt {

namespace {

using namespace shading_test;

constexpr Vec3 kPoint{0.2f, -0.4f, 0.0f};
constexpr Vec3 kUp{0, 0, 1};
constexpr float kTolerance = 2e-5f;

void ExpectColour(const Colour& actual, const Colour& expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

// The light at kPoint + distance * direction.
Vec3 LightFrom(Vec3 direction, float distance) { return kPoint + Normalize(direction) * distance; }

// The unit vector from kPoint to the eye.
Vec3 ToEye(const ShadingScene& s) { return Normalize(s.eye - kPoint); }

class ShadeHitTest : public testing::Test {
protected:
    ShadingScene s{{Square(0, true)}};
    MeshDraw& draw = s.Draw(0);
};

// The light in direction (0.6, 0, 0.8) from P: N.L = 0.8.
constexpr Vec3 kOblique{0.6f, 0, 0.8f};

TEST_F(ShadeHitTest, DiffuseIsColourTimesIntensityTimesCosine) {
    s.light.position = LightFrom(kOblique, 5);
    s.light.diffuse = {0.5f, 0.4f, 0.3f, 1.0f};
    s.light.intensity = 0.8f;
    ExpectColour(s.ShadeAt(kPoint), {0.5f * 0.64f, 0.4f * 0.64f, 0.3f * 0.64f, 0.64f});
}

// A light nowhere has no direction to shine from, nor to cast a shadow: only
// its ambient term lights the surface.
TEST_F(ShadeHitTest, ALightAtANonFinitePositionGivesItsAmbientOnly) {
    draw.receiveShadows = true;
    s.light.diffuse = s.light.specular = s.light.rim = s.light.back = {0.5f, 0.5f, 0.5f, 1};
    s.light.ambient = {0.1f, 0.2f, 0.3f, 1.0f};
    s.light.castShadows = true;
    for (const Vec3 position : {Vec3(std::nanf(""), 1, 1), Vec3(1e-40f, std::nanf(""), 0),
                                Vec3(0, 0, std::numeric_limits<float>::infinity())}) {
        s.light.position = position;
        ExpectColour(s.ShadeAt(kPoint), {0.1f, 0.2f, 0.3f, 1.0f});
    }
}

TEST_F(ShadeHitTest, ADiffuseMapMultipliesTheSurfaceColour) {
    draw.diffuseTexture = s.AddTexture(PlainTexels(4, 4, 255, 102, 51, 204));
    s.light.position = LightFrom(kOblique, 5);
    s.light.diffuse = {1, 1, 1, 1};
    s.light.intensity = 1;
    ExpectColour(s.ShadeAt(kPoint),
                 {Byte(255) * 0.8f, Byte(102) * 0.8f, Byte(51) * 0.8f, Byte(204) * 0.8f});
}

TEST_F(ShadeHitTest, SpecularWithoutMapHasExponent16) {
    s.light.position = LightFrom(kOblique, 5);
    s.light.specular = {0.6f, 0.5f, 0.4f, 1.0f};
    s.light.intensity = 1;
    const float hn = Dot(Normalize(Normalize(kOblique) + ToEye(s)), kUp);
    const float k = std::pow(hn, 16.0f) * 0.8f;  // times N.L
    ExpectColour(s.ShadeAt(kPoint), {0.6f * k, 0.5f * k, 0.4f * k, 16.0f / 255.0f * k});
}

TEST_F(ShadeHitTest, ASpecularMapScalesTheColourAndSetsTheExponent) {
    // Alpha 8: exponent 8.
    draw.specularMap = s.AddTexture(PlainTexels(4, 4, 255, 128, 0, 8));
    s.light.position = LightFrom(kOblique, 5);
    s.light.specular = {1, 1, 1, 1};
    s.light.intensity = 1;
    const float hn = Dot(Normalize(Normalize(kOblique) + ToEye(s)), kUp);
    const float k = std::pow(hn, 8.0f) * 0.8f;
    ExpectColour(s.ShadeAt(kPoint), {Byte(255) * k, Byte(128) * k, 0.0f, Byte(8) * k});
}

struct SideCase {
    const char* name;
    Vec3 towardsLight;
    float rimWeight, backWeight;
};

class LightSide : public ShadeHitTest, public testing::WithParamInterface<SideCase> {};

// Diffuse and specular light only the side the normal faces; rim and back
// light whatever the side.
TEST_P(LightSide, RimAndBackWeightsFollowTheCosine) {
    s.light.position = LightFrom(GetParam().towardsLight, 5);
    s.light.diffuse = {1, 1, 1, 1};
    s.light.specular = {1, 1, 1, 1};
    s.light.rim = {0.5f, 0.0f, 0.0f, 0.0f};
    s.light.back = {0.0f, 0.0f, 0.25f, 0.0f};
    s.light.intensity = 2;
    ExpectColour(s.ShadeAt(kPoint),
                 {0.5f * 2 * GetParam().rimWeight, 0, 0.25f * 2 * GetParam().backWeight, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Sides, LightSide,
    testing::Values(SideCase{"Behind", {0.6f, 0, -0.8f}, 0.2f, 0.8f},
                    SideCase{"StraightBehind", {0, 0, -1}, 0.0f, 1.0f},
                    // In the surface's plane: N.L = 0, full rim, nothing else.
                    SideCase{"Grazing", {1, 0, 0}, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadeHitTest, RimWeightIsOneMinusTheCosineInFront) {
    s.light.position = LightFrom(kOblique, 5);
    s.light.rim = {1, 1, 1, 1};
    s.light.intensity = 1;
    ExpectColour(s.ShadeAt(kPoint), {0.2f, 0.2f, 0.2f, 0.2f});
}

struct AmbientCase {
    const char* name;
    float intensity;
    bool lightingOff;
};

class AmbientOnly : public ShadeHitTest, public testing::WithParamInterface<AmbientCase> {};

// Ambient light is neither scaled by the intensity nor switched off with the
// lighting; everything else is.
TEST_P(AmbientOnly, LeavesTheSurfaceTimesAmbient) {
    draw.diffuseTexture = s.AddTexture(PlainTexels(2, 2, 255, 51, 102));
    draw.lightingOff = GetParam().lightingOff;
    s.light.position = LightFrom(kOblique, 5);
    s.light.ambient = {0.2f, 0.4f, 0.6f, 1.0f};
    s.light.diffuse = s.light.specular = s.light.rim = s.light.back = {1, 1, 1, 1};
    s.light.intensity = GetParam().intensity;
    ExpectColour(s.ShadeAt(kPoint), {0.2f, 0.4f * Byte(51), 0.6f * Byte(102), 1.0f});
}

INSTANTIATE_TEST_SUITE_P(Cases, AmbientOnly,
                         testing::Values(AmbientCase{"NoIntensity", 0.0f, false},
                                         AmbientCase{"LightingOff", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Six faces of 4 x 4: face f has red 40 f.
TextureImage FaceNumberCubemap() {
    TextureImage cubemap(4, 24);
    for (uint32_t i = 0; i < 4 * 24; ++i) cubemap.Texels()[i] = 0xFF000000u | (i / 16 * 40) << 16;
    return cubemap;
}

TEST_F(ShadeHitTest, EnvironmentIsLookedUpAlongTheNormal) {
    draw.environmentCubemap = s.AddTexture(FaceNumberCubemap());
    draw.environmentStrength = 0.5f;
    draw.lightingOff = true;
    // The normal (0, 0, 1) picks face 4 (+Z).
    ExpectColour(s.ShadeAt(kPoint), {Byte(160) * 0.5f, 0, 0, 0.5f});
}

TEST_F(ShadeHitTest, ATextureThatIsNoCubemapGivesNoEnvironment) {
    draw.environmentCubemap = s.AddTexture(PlainTexels(4, 4, 255, 255, 255));
    draw.environmentStrength = 1.0f;
    ExpectColour(s.ShadeAt(kPoint), {0, 0, 0, 0});
}

struct ShadowCase {
    const char* name;
    bool castShadows, receiveShadows;
    float factor;
};

class Shadows : public testing::TestWithParam<ShadowCase> {};

// A small square halfway between the light and P blocks the light but not
// the eye's view of P.
TEST_P(Shadows, DiffuseIsDarkenedOnlyWhenBothFlagsAreSet) {
    const Vec3 light = LightFrom(kOblique, 5);
    const Vec3 middle = (light + kPoint) * 0.5f;
    ShadingScene s({Square(0, true), Rectangle(middle.x - 0.2f, middle.y - 0.2f, middle.x + 0.2f,
                                               middle.y + 0.2f, middle.z)});
    s.Draw(0).receiveShadows = GetParam().receiveShadows;
    s.light.castShadows = GetParam().castShadows;
    s.light.shadowOffset = 0.02f;
    s.light.position = light;
    s.light.diffuse = {1, 1, 1, 1};
    s.light.intensity = 1;
    const float lit = 0.8f * GetParam().factor;
    ExpectColour(s.ShadeAt(kPoint), {lit, lit, lit, lit});
}

INSTANTIATE_TEST_SUITE_P(Flags, Shadows,
                         testing::Values(ShadowCase{"Both", true, true, 0.0f},
                                         ShadowCase{"LightCastsNone", false, true, 1.0f},
                                         ShadowCase{"MeshReceivesNone", true, false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShadeHitTest, AnUnblockedSurfaceIsNotShadowedByItself) {
    draw.receiveShadows = true;
    s.light.castShadows = true;
    s.light.shadowOffset = 0.02f;
    s.light.position = LightFrom(kOblique, 5);
    s.light.diffuse = {1, 1, 1, 1};
    s.light.intensity = 1;
    ExpectColour(s.ShadeAt(kPoint), {0.8f, 0.8f, 0.8f, 0.8f});
}

TEST_F(ShadeHitTest, AMirrorWhoseRayLeavesTheSceneKeepsItsOwnColour) {
    draw.mirrorReflection = true;
    draw.diffuseTexture = s.AddTexture(PlainTexels(2, 2, 0, 255, 0));
    s.light.ambient = {1, 1, 1, 1};
    ExpectColour(s.ShadeAt(kPoint), {0, 1, 0, 1});
}

// Mirror A, the square at z = 0, green; above it mirror B at z = 2, red,
// facing down, so that the eye looks through its back and A reflects it.
TEST(Mirrors, AMirrorSeesAnotherMirrorWithoutAFurtherBounce) {
    ShadingScene s({Square(0, true), Square(2, false)});
    s.eye = {0, 0, 5};
    for (std::size_t mesh : {0u, 1u}) {
        s.Draw(mesh).mirrorReflection = true;
        s.Draw(mesh).lightingOff = true;
    }
    s.Draw(0).diffuseTexture = s.AddTexture(PlainTexels(2, 2, 0, 255, 0));
    s.Draw(1).diffuseTexture = s.AddTexture(PlainTexels(2, 2, 255, 0, 0));
    s.light.ambient = {1, 1, 1, 1};

    // A bouncing B would mix green into its red.
    ExpectColour(s.ShadeAt(kPoint), {0.25f, 0.75f, 0, 1});
}

TEST(Mirrors, AReflectionThatMeetsTheGroundMixesTheGroundIn) {
    // A mirror standing upright (facing -x); the eye looks at it from above
    // and to the side, and the reflection heads down to the ground (y up).
    host::MeshArrays wall;
    wall.positions = {0, -1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1};
    for (int i = 0; i < 4; ++i) wall.normals.insert(wall.normals.end(), {-1, 0, 0});
    wall.triangles = {0, 1, 2, 0, 2, 3};
    ShadingScene s({wall});
    s.eye = {-2, 1, 0};
    s.Draw(0).mirrorReflection = true;
    s.Draw(0).lightingOff = true;
    s.light.ambient = {1, 1, 1, 1};
    s.groundVisible = true;
    s.ground = MakeGroundPlane({0, -0.5f, 0}, 10, 10);
    s.groundColour = {0.5f, 0.5f, 0.5f, 0.5f};
    s.groundTexture = s.AddTexels(PlainTexels(2, 2, 0, 0, 255));

    // The ground there: blue times (ground colour + ambient), clamped.
    ExpectColour(s.ShadeAt({0, 0.3f, 0.2f}), {0.75f, 0.75f, 0.75f + 0.25f, 1.0f});
}

TEST_F(ShadeHitTest, ShowNormalsShowsTheNormalAsAColour) {
    draw.showNormals = true;
    s.light.ambient = {1, 1, 1, 1};
    ExpectColour(s.ShadeAt(kPoint), {0.5f, 0.5f, 1.0f, 1.0f});
}

struct NormalMapCase {
    const char* name;
    bool tangentFrame;  // the mesh has one and the draw asks for tangent space
    Vec3 expected;      // before normalisation
};

class NormalMaps : public testing::TestWithParam<NormalMapCase> {};

// The map's texel (204, 102, 255) reads n = (0.6, -0.2, 1) (bytes scaled as
// the renderer does). In tangent space the square's frame is tangent
// (0, 1, 0), binormal (-1, 0, 0), normal (0, 0, 1).
TEST_P(NormalMaps, ReplaceTheInterpolatedNormal) {
    ShadingScene s({Square(0, true, GetParam().tangentFrame)});
    MeshDraw& draw = s.Draw(0);
    draw.normalMap = s.AddTexture(PlainTexels(4, 4, 204, 102, 255));
    draw.tangentSpaceNormals = GetParam().tangentFrame;
    draw.showNormals = true;
    const Vec3 n = Normalize(GetParam().expected);
    ExpectColour(s.ShadeAt(kPoint), {0.5f * n.x + 0.5f, 0.5f * n.y + 0.5f, 0.5f * n.z + 0.5f, 1});
}

constexpr float kN0 = 2 * 204 * kByteToFloat - 1, kN1 = 2 * 102 * kByteToFloat - 1,
                kN2 = 2 * 255 * kByteToFloat - 1;

INSTANTIATE_TEST_SUITE_P(
    Spaces, NormalMaps,
    testing::Values(NormalMapCase{"ObjectSpace", false, {kN0, kN1, kN2}},
                    NormalMapCase{"TangentSpace", true, {-kN1, kN0, kN2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Corner colours red, green, blue, white with alphas 255, 0, 255, 0.
const std::vector<uint32_t> kCornerColours = {0xFFFF0000u, 0x0000FF00u, 0xFF0000FFu, 0x00FFFFFFu};

TEST(VertexColours, AreShownInterpolatedAndUnlit) {
    ShadingScene s({Square(0, true, false, kCornerColours)});
    s.Draw(0).showVertexColours = true;
    s.light.ambient = s.light.diffuse = {0.5f, 0.5f, 0.5f, 0.5f};
    s.light.intensity = 1;
    const RayHit hit = s.TraceFromEye(kPoint);
    // P lies in the triangle of corners 0, 1, 2.
    const float w0 = hit.weight0, w1 = hit.weight1, w2 = hit.weight2;
    ExpectColour(s.ShadeAt(kPoint), {w0, w1, w2, w0 + w2});
}

TEST(VertexColours, AMeshWithoutThemShowsWhite) {
    ShadingScene s({Square(0, true)});
    s.Draw(0).showVertexColours = true;
    ExpectColour(s.ShadeAt(kPoint), {1, 1, 1, 1});
}

TEST(VertexColours, MultiplyTheLitSurface) {
    const uint32_t grey = 0xFF666666u;  // 102 in each channel
    ShadingScene s({Square(0, true, false, {grey, grey, grey, grey})});
    s.Draw(0);
    s.light.ambient = {1, 1, 1, 1};
    ExpectColour(s.ShadeAt(kPoint), {Byte(102), Byte(102), Byte(102), 1});
}

TEST(ShadeHit, AMeshThatIsNotDrawnIsNotShaded) {
    ShadingScene s({Square(0, true)});
    const ShadingContext context = s.Context();
    Colour colour{0.1f, 0.2f, 0.3f, 0.4f}, indirect{0.5f, 0.6f, 0.7f, 0.8f};
    EXPECT_FALSE(ShadeHit(context, s.TraceFromEye(kPoint), true, true, colour, indirect));
    EXPECT_EQ(colour.g, 0.2f);
    EXPECT_EQ(indirect.a, 0.8f);
}

// A highlight seen past a silhouette: the shading normal leans away from the
// eye while the light is still in front. The specular map's alpha 3 gives
// the exponent 3.0000002, and a negative base to that power is NaN.
TEST_F(ShadeHitTest, AHalfVectorBehindTheShadingNormalGivesNoHighlight) {
    // Object-space normal (1, 0, 0.02) normalised: the light is at the +x
    // side, the eye above and to the -x side.
    draw.normalMap = s.AddTexture(PlainTexels(4, 4, 255, 128, 130));
    draw.specularMap = s.AddTexture(PlainTexels(4, 4, 255, 255, 255, 3));
    s.eye = {-30, -0.4f, 0.5f};
    s.light.position = kPoint + Vec3{5, 0, 0.5f};
    s.light.specular = {1, 1, 1, 1};
    s.light.diffuse = {0.5f, 0.5f, 0.5f, 0.5f};
    s.light.intensity = 1;
    const Vec3 n = Normalize({2 * 255 * kByteToFloat - 1, 2 * 128 * kByteToFloat - 1,
                              2 * 130 * kByteToFloat - 1});
    const float nl = Dot(Normalize(s.light.position - kPoint), n);
    ASSERT_GT(nl, 0.0f);
    ASSERT_LT(Dot(Normalize(Normalize(s.light.position - kPoint) + ToEye(s)), n), 0.0f);
    ExpectColour(s.ShadeAt(kPoint), {0.5f * nl, 0.5f * nl, 0.5f * nl, 0.5f * nl});
}

TEST(ShadeHit, NaNNormalsGiveAColourInRange) {
    host::MeshArrays square = Square(0, true);
    for (float& component : square.normals) component = std::numeric_limits<float>::quiet_NaN();
    ShadingScene s({square});
    MeshDraw& draw = s.Draw(0);
    draw.mirrorReflection = true;
    draw.environmentCubemap = s.AddTexture(FaceNumberCubemap());
    draw.environmentStrength = 1;
    s.light.position = LightFrom(kOblique, 5);
    s.light.ambient = s.light.diffuse = s.light.specular = {1, 1, 1, 1};
    s.light.intensity = 1;
    const Colour colour = s.ShadeAt(kPoint);
    for (float channel : {colour.r, colour.g, colour.b, colour.a}) {
        EXPECT_GE(channel, 0.0f);
        EXPECT_LE(channel, 1.0f);
    }
}

class IndirectSample : public ShadeHitTest {
protected:
    void SetUp() override {
        // Photons spread over the square, all arriving from above.
        for (int i = 0; i < 400; ++i)
            photons.Store({0.01f, 0.02f, 0.03f},
                          {-1 + 0.1f * float(i % 20), -1 + 0.1f * float(i / 20), 0}, {0, 0, -1});
        photons.Balance();
        s.photons = &photons;
        s.gatherRadius = 0.5f;
        s.light.indirectStrength = 0.5f;
        draw.diffuseTexture = s.AddTexture(PlainTexels(2, 2, 255, 128, 0, 204));
    }

    Colour IndirectAt(bool computeIndirect) {
        const ShadingContext context = s.Context();
        Colour colour, indirect{9, 9, 9, 9};
        EXPECT_TRUE(
            ShadeHit(context, s.TraceFromEye(kPoint), true, computeIndirect, colour, indirect));
        return indirect;
    }

    PhotonMap photons{1000};
};

TEST_F(IndirectSample, IsTheSurfaceTimesTheIrradiance) {
    Vec3 e;
    ASSERT_TRUE(photons.EstimateIrradiance(e, kPoint, kUp, 0.5f, 50));
    ExpectColour(IndirectAt(true), {e.x, Byte(128) * e.y, 0, Byte(204)});
}

TEST_F(IndirectSample, IsEmptyWhenNotAskedForOrTooWeak) {
    ExpectColour(IndirectAt(false), {0, 0, 0, 0});
    s.light.indirectStrength = 0.017f;
    ExpectColour(IndirectAt(true), {0, 0, 0, 0});
}

// Mirror A (the square at z = 0, green) reflects B (z = 2, facing down,
// red); both carry photons. A's sample blends its own 3/4 share, under the
// colour it shows, with 1/4 of B's sample as the reflection shows it.
TEST(MirroredIndirectSample, BlendsTheReflectedSample) {
    ShadingScene s({Square(0, true), Square(2, false)});
    s.eye = {0, 0, 5};
    s.Draw(0).mirrorReflection = true;
    for (std::size_t mesh : {0u, 1u}) s.Draw(mesh).lightingOff = true;
    s.Draw(0).diffuseTexture = s.AddTexture(PlainTexels(2, 2, 0, 255, 0));
    s.Draw(1).diffuseTexture = s.AddTexture(PlainTexels(2, 2, 255, 0, 0));
    s.light.ambient = {1, 1, 1, 1};
    PhotonMap photons(1000);
    for (int i = 0; i < 400; ++i) {
        const float x = -1 + 0.1f * float(i % 20), y = -1 + 0.1f * float(i / 20);
        photons.Store({0.01f, 0.02f, 0.03f}, {x, y, 0}, {0, 0, -1});
        photons.Store({0.04f, 0.05f, 0.06f}, {x, y, 2}, {0, 0, 1});
    }
    photons.Balance();
    s.photons = &photons;
    s.gatherRadius = 0.5f;
    s.light.indirectStrength = 0.5f;

    // The reflected ray leaves P away from the eye's mirror image (0, 0, -5)
    // and meets B two fifths of that way further on.
    const Vec3 reflectedHit = kPoint + (kPoint - Vec3(0, 0, -5)) * 0.4f;
    Vec3 a, b;
    ASSERT_TRUE(photons.EstimateIrradiance(a, kPoint, kUp, 0.5f, 50));
    ASSERT_TRUE(photons.EstimateIrradiance(b, reflectedHit, {0, 0, -1}, 0.5f, 50));

    const ShadingContext context = s.Context();
    Colour colour, indirect;
    ASSERT_TRUE(ShadeHit(context, s.TraceFromEye(kPoint), true, true, colour, indirect));
    // A shows 1/4 red (B) over 3/4 green; B's red sample is seen through the
    // red it shows.
    const Colour shown{0.25f, 0.75f, 0, 1};
    ExpectColour(colour, shown);
    ExpectColour(indirect, {shown.r * 0.75f * a.x + 0.25f * b.x, shown.g * 0.75f * a.y, 0,
                            0.75f + 0.25f});
}

} // namespace

} // namespace rt
