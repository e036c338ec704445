// The scene a viewer run shows, read and placed: the model files named on
// the command line, or the built-in scene when there are none.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "base/Bounds3.h"
#include "viewer/files/LoadedScene.h"
#include "viewer/files/ReadingWatcher.h"
#include "viewer/look/ViewSettings.h"
#include "viewer/run/ViewerOptions.h"

namespace viewer {

using rt::Bounds3;

struct PreparedScene {
    // The first model's file name without extension, with "+N" for N more
    // models, or "default-scene".
    std::string name;
    LoadedScene scene;
    Bounds3 bounds;  // after placement
    std::size_t triangles = 0;
    // The modes a run starts in: the built-in scene shows every feature,
    // indirect light included; model files start without it, which costs
    // the most per frame.
    ViewSettings startSettings;
};

// PreparedScene::name for these options, known before anything is read.
std::string SceneName(const ViewerOptions& options);

// Loads the models (throwing std::runtime_error with a one-line message for
// a missing, unreadable or empty file) and, unless options.rescale is off,
// sets several of them side by side and centres and scales the scene, saying
// so on `notes`. The watcher, if any, hears how the reading goes.
PreparedScene PrepareScene(const ViewerOptions& options, std::ostream& notes,
                           ReadingWatcher* watcher = nullptr);

} // namespace viewer
