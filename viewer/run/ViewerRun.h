// One run of the viewer once the driver's window is open and the scene is
// built: what the batch and the interactive loops share.
#pragma once

#include <vector>

#include "host/Driver.h"
#include "viewer/run/DriverScene.h"
#include "viewer/run/DriverWindow.h"
#include "viewer/run/FrameRecording.h"
#include "viewer/run/PreparedScene.h"
#include "viewer/run/ViewerOptions.h"

namespace viewer {

// The program's exit codes.
enum ExitCode : int { kSuccess = 0, kFailure = 1, kUsageError = 2, kInterrupted = 130 };

struct ViewerRun {
    const ViewerOptions& options;
    const PreparedScene& prepared;
    host::Driver& driver;
    DriverWindow& window;
    DriverScene& scene;

    // The frame for this camera and these modes, lit and grounded for the
    // scene's bounds.
    FrameContent Frame(const host::Camera& camera, const ViewSettings& settings,
                       std::vector<TextLine> overlay = {}) const;
    // Records, renders and presents one frame; answers the seconds it took.
    double ShowFrame(const FrameContent& frame) const;
    // The overlay's lines for a window of this size showing frames that take
    // `frameSeconds` each (0: none timed yet).
    std::vector<TextLine> Overlay(double frameSeconds, ClientSize client,
                                  const ViewSettings& settings) const;
};

} // namespace viewer
