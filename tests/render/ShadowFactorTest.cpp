// Whether the light sees a point: a square at z = 2 between the light at
// (0, 0, 4) and points on the plane z = 0.
#include <gtest/gtest.h>

#include "render/Shading.h"
#include "tests/render/ShadingScene.h"

namespace rt {

namespace {

using namespace shading_test;

struct ShadowCase {
    const char* name;
    bool withTree, castShadows;
    Vec3 point;
    float factor;
};

class ShadowFactorOf : public testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowFactorOf, APoint) {
    ShadingScene s({Rectangle(-0.5f, -0.5f, 0.5f, 0.5f, 2)}, GetParam().withTree);
    s.light.position = {0, 0, 4};
    s.light.castShadows = GetParam().castShadows;
    s.light.shadowOffset = 0.02f;
    EXPECT_EQ(ShadowFactor(s.Context(), GetParam().point), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowFactorOf,
    testing::Values(ShadowCase{"Blocked", true, true, {0.2f, 0.3f, 0}, 0.0f},
                    ShadowCase{"Clear", true, true, {3, 0, 0}, 1.0f},
                    ShadowCase{"LightCastsNone", true, false, {0.2f, 0.3f, 0}, 1.0f},
                    ShadowCase{"NoTree", false, true, {0.2f, 0.3f, 0}, 1.0f},
                    // The blocker itself: the ray stops the offset short.
                    ShadowCase{"OnTheBlocker", true, true, {0.1f, 0.1f, 2}, 1.0f},
                    // Just beyond the offset behind the blocker.
                    ShadowCase{"BehindTheBlocker", true, true, {0.1f, 0.1f, 1.97f}, 0.0f},
                    ShadowCase{"AtTheLight", true, true, {0, 0, 4}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace rt
