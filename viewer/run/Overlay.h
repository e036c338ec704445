// The text the viewer lays over its window: the frame rate in the top left
// corner, the statistics under it when they are on, the controls along the
// bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/look/ViewSettings.h"
#include "viewer/run/Controls.h"
#include "viewer/run/FrameRecording.h"

namespace viewer {

struct OverlayFacts {
    double framesPerSecond = 0;
    double frameMilliseconds = 0;  // the last frame's time, BeginScene to Present
    std::size_t meshes = 0, triangles = 0;
    uint32_t clientWidth = 0, clientHeight = 0;
    SceneFeatures features;
};

// Before a frame has been timed (framesPerSecond 0) the rate is not shown
// as a figure.
std::vector<TextLine> OverlayLines(const OverlayFacts& facts, const ViewSettings& settings);

} // namespace viewer
