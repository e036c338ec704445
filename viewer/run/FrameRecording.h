// What the viewer tells the driver for each frame: the camera, every mesh
// with its material under the current display modes, the light, the ground
// and the overlay text.
#pragma once

#include <string>
#include <vector>

#include "host/Driver.h"
#include "viewer/look/SceneFraming.h"
#include "viewer/look/ViewSettings.h"
#include "viewer/run/DriverScene.h"

namespace viewer {

struct TextLine {
    int32_t x = 0, y = 0;  // pixels from the client area's left and top edges
    std::string text;
};

struct FrameContent {
    host::Camera camera;
    LightPlacement light;
    host::GroundPlacement ground;
    ViewSettings settings;
    std::vector<TextLine> overlay;
};

// The records of a frame of text alone on the backdrop, for the time before
// there is a scene to show.
void RecordTextFrame(host::Driver& driver, const std::vector<TextLine>& lines);

// The records of one frame, from BeginScene up to (not including) RenderFrame;
// also shows or hides the scene's vertex colours as the settings say.
void RecordFrame(host::Driver& driver, DriverScene& scene, const FrameContent& frame);

} // namespace viewer
