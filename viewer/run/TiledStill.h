// Stills larger than the driver's traced picture, made of traced tiles. The
// driver takes the camera's rows as they are: scaled right and up rows make
// its pixels smaller, and a back row skewed along them moves its picture
// across, so each tile's camera sees one window of the whole still's image
// plane, and the tiles meet without a seam.
#pragma once

#include "host/FrameValues.h"
#include "viewer/look/ClientArea.h"

namespace viewer {

// The camera whose traced picture in a window of `client` pixels (the
// window's centred TracedPicture block) shows the block of the `still`
// whose top-left pixel corner is (left, top), as `whole` would show it over
// the whole still. Fractions of a pixel move the samples too (for an
// anti-aliased still).
host::Camera TileCamera(const host::Camera& whole, ClientSize still, ClientSize client,
                        float left, float top);

} // namespace viewer
