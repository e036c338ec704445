// The scene the viewer shows when given no model, generated rather than read:
// a rope-like trefoil knot of over 200,000 triangles with vertex colours,
// beside a mirror sphere, both standing on y = 0.
#pragma once

#include "viewer/files/LoadedScene.h"

namespace viewer {

LoadedScene DefaultScene();

} // namespace viewer
