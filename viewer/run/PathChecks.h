// The folders and files the command line names, checked before anything is
// loaded, so that a wrong name costs the user no waiting for a model to load
// and render first.
#pragma once

#include "viewer/run/ViewerOptions.h"

namespace viewer {

// Makes the output folder if it is missing and proves that it, and the
// folder of an --output picture, take new files; proves the environment
// image readable. Throws std::runtime_error with a one-line message naming
// the path.
void CheckPaths(const ViewerOptions& options);

} // namespace viewer
