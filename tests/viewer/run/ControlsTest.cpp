/*
 * Tests HandleEvent, which turns SDL events into OrbitCamera moves, ViewSettings toggles or
 * requests to the program such as quit, screenshot or reset. The Controls fixture owns a camera
 * over a fixed scene and default settings, and Handle passes both so a test can see what changed.
 * Helpers build synthetic key, motion and wheel events. Parameterised cases cover each mode key,
 * keys for features the scene lacks, and events that only ask the program. Single tests check
 * orbit, pan, zoom, reset and the help text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "viewer/run/Controls.h"

using namespace rt;

namespace {

using viewer::ClientSize;
using viewer::ControlOutcome;
using viewer::HandleEvent;
using viewer::OrbitCamera;
using viewer::ViewSettings;
using Request = ControlOutcome::Request;

constexpr ClientSize kClient{800, 600};

Bounds3 Scene() {
    Bounds3 bounds;
    bounds.Extend({-5, 0, -5});
    bounds.Extend({5, 10, 5});
    return bounds;
}

// Sets the repeat flag that SDL uses for a held key's automatic repeats.
SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// state is the mask of buttons held during the motion, and xrel / yrel the movement since the last
// event.
SDL_Event Motion(Uint32 buttons, int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = buttons;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// SDL_MOUSEWHEEL_FLIPPED reports a wheel whose direction is reversed.
SDL_Event Wheel(int steps, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    event.wheel.direction = direction;
    return event;
}

class Controls : public testing::Test {
protected:
    // Shift is read from SDL's keyboard state; no test leaves it pressed.
    ~Controls() override { SDL_SetModState(KMOD_NONE); }

    ControlOutcome Handle(const SDL_Event& event) {
        return HandleEvent(event, kClient, camera, settings);
    }

    OrbitCamera camera{Scene(), kClient};
    ViewSettings settings;
};

struct ModeCase {
    const char* name;
    SDL_Keycode key;
    const char* mode;
    // A pointer to member lets one test body toggle and check whichever flag its case names.
    bool ViewSettings::*setting;
};

class ModeKey : public Controls, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeKey, SwitchesItsModeAndNoOther) {
    const ViewSettings before = settings;
    ControlOutcome outcome = Handle(KeyDown(GetParam().key));
    EXPECT_EQ(outcome.request, Request::Toggled);
    EXPECT_STREQ(outcome.mode, GetParam().mode);
    EXPECT_EQ(outcome.on, settings.*GetParam().setting);
    EXPECT_NE(settings.*GetParam().setting, before.*GetParam().setting);
    ViewSettings expected = before;
    expected.*GetParam().setting = !(before.*GetParam().setting);
    // Compares the whole struct so that any other flag changing fails the test.
    EXPECT_EQ(std::memcmp(&settings, &expected, sizeof settings), 0);

    // A held key repeats: no flicker.
    EXPECT_EQ(Handle(KeyDown(GetParam().key, true)).request, Request::None);
    // A fresh, non-repeated press switches the mode back.
    Handle(KeyDown(GetParam().key));
    EXPECT_EQ(settings.*GetParam().setting, before.*GetParam().setting);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ModeKey,
    testing::Values(ModeCase{"S", SDLK_s, "shadows", &ViewSettings::shadows},
                    ModeCase{"M", SDLK_m, "mirror", &ViewSettings::mirror},
                    ModeCase{"I", SDLK_i, "indirect light", &ViewSettings::indirectLight},
                    ModeCase{"N", SDLK_n, "normals", &ViewSettings::normals},
                    ModeCase{"C", SDLK_c, "vertex colours", &ViewSettings::vertexColours},
                    ModeCase{"G", SDLK_g, "ground", &ViewSettings::ground},
                    ModeCase{"T", SDLK_t, "statistics", &ViewSettings::statistics}),
    [](const auto& info) { return info.param.name; });

struct MissingCase {
    const char* name;
    SDL_Keycode key;
    // As the cases read it, the first field says whether the scene has vertex colours and the
    // second whether it has a mirror.
    viewer::SceneFeatures scene;
    const char* says;
};

class MissingFeature : public Controls, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFeature, SaysSoAndLeavesTheModeAlone) {
    const ViewSettings before = settings;
    const ControlOutcome outcome =
        HandleEvent(KeyDown(GetParam().key), kClient, camera, settings, GetParam().scene);
    EXPECT_EQ(outcome.request, Request::Missing);
    // ASSERT stops before a null lack would be turned into a std::string below.
    ASSERT_NE(outcome.lack, nullptr);
    EXPECT_NE(std::string(outcome.lack).find(GetParam().says), std::string::npos) << outcome.lack;
    EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MissingFeature,
    testing::Values(
        MissingCase{"CWithoutVertexColours", SDLK_c, {false, true}, "no vertex colours"},
        MissingCase{"MWithoutMirror", SDLK_m, {true, false}, "no mirror"}),
    [](const auto& info) { return info.param.name; });

struct RequestCase {
    const char* name;
    SDL_Event event;
    Request request;
};

SDL_Event OfType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event = OfType(SDL_WINDOWEVENT);
    event.window.event = what;
    return event;
}

class RequestEvent : public Controls, public testing::WithParamInterface<RequestCase> {};

// Checks that a request leaves both the settings and the camera orientation untouched.
TEST_P(RequestEvent, AsksTheProgramAndLeavesTheViewAlone) {
    const host::Camera before = camera.View();
    const ViewSettings settingsBefore = settings;
    EXPECT_EQ(Handle(GetParam().event).request, GetParam().request);
    EXPECT_EQ(std::memcmp(&settings, &settingsBefore, sizeof settings), 0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(camera.View().orientation[i], before.orientation[i]);
}

// Escape, a quit event and the close button ask to quit, and P or F12 a screenshot. Any other key,
// a moved window or motion with no button held asks for nothing.
INSTANTIATE_TEST_SUITE_P(
    Events, RequestEvent,
    testing::Values(RequestCase{"Escape", KeyDown(SDLK_ESCAPE), Request::Quit},
                    RequestCase{"QuitRequest", OfType(SDL_QUIT), Request::Quit},
                    RequestCase{"CloseButton", WindowEvent(SDL_WINDOWEVENT_CLOSE), Request::Quit},
                    RequestCase{"P", KeyDown(SDLK_p), Request::Screenshot},
                    RequestCase{"F12", KeyDown(SDLK_F12), Request::Screenshot},
                    RequestCase{"OtherKey", KeyDown(SDLK_z), Request::None},
                    RequestCase{"WindowMoved", WindowEvent(SDL_WINDOWEVENT_MOVED), Request::None},
                    RequestCase{"MotionWithoutButtons", Motion(0, 50, 50), Request::None}),
    [](const auto& info) { return info.param.name; });

TEST_F(Controls, LeftDragOrbitsAroundTheTarget) {
    const Vec3 target = camera.Pose().target;
    const Vec3 eye = camera.View().eye;
    EXPECT_EQ(Handle(Motion(SDL_BUTTON_LMASK, 40, 0)).request, Request::None);
    // An orbit moves the eye but keeps the target.
    EXPECT_EQ(camera.Pose().target.x, target.x);
    EXPECT_GT(Length(camera.View().eye - eye), 0.1f);
}

struct PanCase {
    const char* name;
    Uint32 buttons;
    SDL_Keymod modifiers;
};

class PanDrag : public Controls, public testing::WithParamInterface<PanCase> {};

TEST_P(PanDrag, MovesTheTargetAndKeepsTheViewDirection) {
    // Sets SDL's modifier state, which HandleEvent reads to tell a pan from an orbit; the
    // fixture's destructor clears it.
    SDL_SetModState(GetParam().modifiers);
    const Vec3 target = camera.Pose().target;
    const host::Camera before = camera.View();
    Handle(Motion(GetParam().buttons, 40, 10));
    EXPECT_GT(Length(camera.Pose().target - target), 0.01f);
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(camera.View().orientation[i], before.orientation[i]);
}

// A middle-button drag, or a left drag with either Shift key, pans.
INSTANTIATE_TEST_SUITE_P(Drags, PanDrag,
                         testing::Values(PanCase{"MiddleButton", SDL_BUTTON_MMASK, KMOD_NONE},
                                         PanCase{"ShiftLeftButton", SDL_BUTTON_LMASK, KMOD_LSHIFT},
                                         PanCase{"RightShiftLeftButton", SDL_BUTTON_LMASK,
                                                 KMOD_RSHIFT}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Controls, TheWheelZoomsItsOwnWayOrFlipped) {
    const float distance = camera.Pose().distance;
    Handle(Wheel(1));
    const float closer = camera.Pose().distance;
    EXPECT_LT(closer, distance);
    // A flipped wheel step undoes a normal one, bringing the distance back to its start.
    Handle(Wheel(1, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_FLOAT_EQ(camera.Pose().distance, distance);
}

TEST_F(Controls, RResetsTheView) {
    const host::Camera start = camera.View();
    Handle(Motion(SDL_BUTTON_LMASK, 100, 30));
    Handle(Wheel(3));
    // R both returns ResetView and restores the starting eye.
    EXPECT_EQ(Handle(KeyDown(SDLK_r)).request, Request::ResetView);
    EXPECT_FLOAT_EQ(camera.View().eye.x, start.eye.x);
    EXPECT_FLOAT_EQ(camera.View().eye.y, start.eye.y);
    EXPECT_FLOAT_EQ(camera.View().eye.z, start.eye.z);
}

TEST(ControlsHelp, NamesEveryKeyAndMode) {
    std::string help;
    for (const std::string& line : viewer::HelpLines()) help += line + "\n";
    for (const char* word :
         {"orbit", "pan", "zoom", "R", "Esc", "F12", "S shadows", "M mirror", "I indirect light",
          "N normals", "C vertex colours", "G ground", "T statistics"})
        EXPECT_NE(help.find(word), std::string::npos) << word;

    // The defaults are expected to have shadows on, since only indirect light and ground are
    // changed here.
    ViewSettings settings;
    settings.indirectLight = true;
    settings.ground = false;
    const std::string modes = viewer::DescribeModes(settings);
    EXPECT_NE(modes.find("indirect light on"), std::string::npos) << modes;
    EXPECT_NE(modes.find("ground off"), std::string::npos) << modes;
    EXPECT_NE(modes.find("shadows on"), std::string::npos) << modes;
}

} // namespace
