/*
 * Turns SDL events into camera moves, mode toggles and requests for the caller. One table of mode
 * keys drives three things: the key handler flips the ViewSettings field a row points to, the help
 * line lists the keys, and the mode description reports each field, so a row added to kModeKeys
 * appears in all three. A key whose mode needs a scene feature the scene lacks leaves the setting
 * alone and answers Missing.
 */
#include "viewer/run/Controls.h"

namespace viewer {

namespace {

using Request = ControlOutcome::Request;

// Each row binds a key to a member pointer into ViewSettings; needs points into SceneFeatures and
// is null for modes every scene can show.
struct ModeKey {
    SDL_Keycode key;
    const char* name;
    bool ViewSettings::*setting;
    bool SceneFeatures::*needs = nullptr;  // what the scene must have for it to show
    const char* lack = nullptr;             // said when the scene lacks it
};

// The order here is the order of the help line and of DescribeModes.
constexpr ModeKey kModeKeys[] = {
    {SDLK_s, "shadows", &ViewSettings::shadows},
    {SDLK_m, "mirror", &ViewSettings::mirror, &SceneFeatures::mirror, "The scene has no mirror"},
    {SDLK_i, "indirect light", &ViewSettings::indirectLight},
    {SDLK_n, "normals", &ViewSettings::normals},
    {SDLK_c, "vertex colours", &ViewSettings::vertexColours, &SceneFeatures::vertexColours,
     "The model has no vertex colours"},
    {SDLK_g, "ground", &ViewSettings::ground},
    {SDLK_t, "statistics", &ViewSettings::statistics},
};

ControlOutcome HandleKey(SDL_Keycode key, ClientSize client, OrbitCamera& camera,
                         ViewSettings& settings, const SceneFeatures& scene) {
    // These keys are checked before the table, so a table row that reused P, F12 or R would never
    // be reached.
    switch (key) {
    case SDLK_p:
    case SDLK_F12: return {Request::Screenshot};
    case SDLK_r: camera.Reset(client); return {Request::ResetView};
    }
    for (const ModeKey& mode : kModeKeys)
        if (mode.key == key) {
            // The mirror key in a scene whose mirror flag is false answers Missing with its lack
            // line, and the setting stays untouched.
            if (mode.needs != nullptr && !(scene.*mode.needs))
                return {Request::Missing, mode.name, false, mode.lack};
            bool& value = settings.*mode.setting;
            value = !value;
            return {Request::Toggled, mode.name, value};
        }
    // Any other key answers Request::None.
    return {};
}

void HandleDrag(const SDL_MouseMotionEvent& motion, ClientSize client, OrbitCamera& camera) {
    // Shift is read from SDL's current modifier state, not from the event; middle, or left with
    // Shift, pans, left alone orbits, and any other button does nothing.
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    const bool left = (motion.state & SDL_BUTTON_LMASK) != 0;
    const bool middle = (motion.state & SDL_BUTTON_MMASK) != 0;
    if (middle || (left && shift))
        camera.Pan(float(motion.xrel), float(motion.yrel), client);
    else if (left)
        camera.Orbit(float(motion.xrel), float(motion.yrel));
}

} // namespace

bool AsksToQuit(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN: return event.key.keysym.sym == SDLK_ESCAPE;
    }
    return false;
}

ControlOutcome HandleEvent(const SDL_Event& event, ClientSize client, OrbitCamera& camera,
                           ViewSettings& settings, const SceneFeatures& scene) {
    // Quit is checked first, so Escape never reaches HandleKey.
    if (AsksToQuit(event)) return {Request::Quit};
    switch (event.type) {
    case SDL_KEYDOWN:
        // Held keys repeat; a mode would flicker.
        if (event.key.repeat != 0) return {};
        return HandleKey(event.key.keysym.sym, client, camera, settings, scene);
    case SDL_MOUSEMOTION: HandleDrag(event.motion, client, camera); return {};
    case SDL_MOUSEWHEEL: {
        const float steps = float(event.wheel.y);
        // Flipped wheel reports are negated, so one physical direction always zooms the same way.
        camera.Zoom(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        return {};
    }
    }
    return {};
}

std::vector<std::string> HelpLines() {
    std::string modes;
    // Modes are joined with three spaces, the spacing of the fixed first line.
    for (const ModeKey& mode : kModeKeys)
        modes +=
            std::string(modes.empty() ? "" : "   ") + SDL_GetKeyName(mode.key) + " " + mode.name;
    return {
        "Drag: orbit   Shift+drag or middle drag: pan   Wheel: zoom   R: reset view   "
        "P or F12: screenshot   Esc: quit",
        modes};
}

std::string DescribeModes(const ViewSettings& settings, const SceneFeatures& scene) {
    std::string text;
    for (const ModeKey& mode : kModeKeys) {
        // A comma goes before every mode but the first, as in "shadows on, no mirror, indirect
        // light off".
        text += text.empty() ? "" : ", ";
        if (mode.needs != nullptr && !(scene.*mode.needs))
            text += std::string("no ") + mode.name;
        else
            text += std::string(mode.name) + (settings.*mode.setting ? " on" : " off");
    }
    return text;
}

} // namespace viewer
