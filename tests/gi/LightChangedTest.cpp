// Whether the light changed since the photons were traced: every field and
// every colour component counts, and equal lights are unchanged.
#include "gi/LightChanged.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "gi/IndirectLight.h"

namespace rt {

namespace {

// Every field gets a value away from its default, so a change to any one of them shows up.
SceneLight TypicalLight() {
    SceneLight light;
    light.position = {1, 2, 3};
    light.ambient = {0.1f, 0.1f, 0.1f, 1};
    light.diffuse = {0.9f, 0.8f, 0.7f, 1};
    light.specular = {1, 1, 1, 1};
    light.rim = {0.2f, 0.3f, 0.4f, 1};
    light.back = {0.05f, 0.05f, 0.05f, 1};
    light.castShadows = true;
    light.areaRadius = 0.5f;
    light.shadowOffset = 0.02f;
    light.intensity = 1.5f;
    light.indirectStrength = 0.4f;
    // Large enough that adding 1 in the PhotonRange case is still a representable change.
    light.photonRange = 1000;
    return light;
}

TEST(LightChanged, EqualLightsAreUnchanged) {
    EXPECT_FALSE(LightChanged(TypicalLight(), TypicalLight()));
}

// NaN never compares equal to itself, yet two NaNs in the same field must count as unchanged,
// while NaN against a number counts as changed.
TEST(LightChanged, TwoNaNsInTheSameFieldAreUnchanged) {
    SceneLight a = TypicalLight(), b = TypicalLight();
    a.areaRadius = b.areaRadius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(LightChanged(a, b));
    b.areaRadius = 0.5f;
    EXPECT_TRUE(LightChanged(a, b));
}

// An IndirectLight that has never traced reports the lowest finite float for these fields, so no
// real light matches it and the first frame always sees a change.
TEST(LightChanged, TheAppliedLightOfNoPassDiffersFromAnyLight) {
    IndirectLight indirect;
    EXPECT_EQ(indirect.AppliedLight().position.x, -3.4028235e38f);
    EXPECT_EQ(indirect.AppliedLight().indirectStrength, -3.4028235e38f);
    EXPECT_TRUE(LightChanged(indirect.AppliedLight(), TypicalLight()));
}

struct FieldChange {
    std::string name;
    std::function<void(SceneLight&)> change;
};

std::ostream& operator<<(std::ostream& out, const FieldChange& c) { return out << c.name; }

// One case per field, and per component of every colour.
std::vector<FieldChange> EveryField() {
    // Each float field gains 1 and the bool is flipped, one field per case.
    std::vector<FieldChange> cases = {
        {"PositionX", [](SceneLight& l) { l.position.x += 1; }},
        {"PositionY", [](SceneLight& l) { l.position.y += 1; }},
        {"PositionZ", [](SceneLight& l) { l.position.z += 1; }},
        {"CastShadows", [](SceneLight& l) { l.castShadows = !l.castShadows; }},
        {"AreaRadius", [](SceneLight& l) { l.areaRadius += 1; }},
        {"ShadowOffset", [](SceneLight& l) { l.shadowOffset += 1; }},
        {"Intensity", [](SceneLight& l) { l.intensity += 1; }},
        {"IndirectStrength", [](SceneLight& l) { l.indirectStrength += 1; }},
        {"PhotonRange", [](SceneLight& l) { l.photonRange += 1; }},
    };
    // Pointers to members let one loop reach every colour of the light and every component of a
    // colour.
    const std::pair<const char*, Colour SceneLight::*> colours[] = {
        {"Ambient", &SceneLight::ambient}, {"Diffuse", &SceneLight::diffuse},
        {"Specular", &SceneLight::specular}, {"Rim", &SceneLight::rim}, {"Back", &SceneLight::back}};
    const std::pair<const char*, float Colour::*> components[] = {
        {"Red", &Colour::r}, {"Green", &Colour::g}, {"Blue", &Colour::b}, {"Alpha", &Colour::a}};
    // Five colours by four components add twenty cases, named like DiffuseGreen, to the nine
    // above.
    for (const auto& [colourName, colour] : colours)
        for (const auto& [componentName, component] : components)
            cases.push_back({std::string(colourName) + componentName,
                             [colour, component](SceneLight& l) { (l.*colour).*component += 0.25f; }});
    return cases;
}

class LightFieldChange : public testing::TestWithParam<FieldChange> {};

// gtest builds test names from the case names, which are letters only.
INSTANTIATE_TEST_SUITE_P(LightChanged, LightFieldChange, testing::ValuesIn(EveryField()),
                         [](const auto& info) { return info.param.name; });

// Both argument orders are checked, so the comparison must not depend on which light comes first.
TEST_P(LightFieldChange, IsAChange) {
    SceneLight changed = TypicalLight();
    GetParam().change(changed);
    EXPECT_TRUE(LightChanged(TypicalLight(), changed));
    EXPECT_TRUE(LightChanged(changed, TypicalLight()));
}

} // namespace

} // namespace rt
