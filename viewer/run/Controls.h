// The viewer's mouse and keys: drags and the wheel move the camera, letters
// switch display modes, and a few keys ask the program for something.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "viewer/look/OrbitCamera.h"
#include "viewer/look/ViewSettings.h"

namespace viewer {

struct ControlOutcome {
    // ResetView: the camera is back where it started. Missing: the key's
    // mode has nothing to show in this scene and stays as it was.
    enum class Request { None, Quit, Screenshot, ResetView, Toggled, Missing };
    Request request = Request::None;
    // For Toggled and Missing: the mode's name; for Toggled whether it is
    // now on; for Missing a line that says what the scene lacks.
    const char* mode = nullptr;
    bool on = false;
    const char* lack = nullptr;
};

// What the scene has for the modes that depend on it.
struct SceneFeatures {
    bool vertexColours = true;
    bool mirror = true;
};

// The window's close button, the application's quit request (Ctrl-C arrives
// as one where SDL has the signal) and Escape.
bool AsksToQuit(const SDL_Event& event);

// Applies one event of the viewer's window, whose client area has the given
// size, to the camera and the settings.
ControlOutcome HandleEvent(const SDL_Event& event, ClientSize client, OrbitCamera& camera,
                           ViewSettings& settings, const SceneFeatures& scene = {});

// The controls in a few lines short enough for the overlay.
std::vector<std::string> HelpLines();

// Every mode as "name on" or "name off", comma separated; a mode that needs
// what the scene lacks as "no name".
std::string DescribeModes(const ViewSettings& settings, const SceneFeatures& scene = {});

} // namespace viewer
