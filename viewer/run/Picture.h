// A picture as the viewer writes it: red, green, blue bytes per pixel, rows
// top-down; cut from the pixels the driver hands back.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DriverCalls.h"
#include "viewer/look/ClientArea.h"

namespace viewer {

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width x height pixels, row 0 the top
};

// All the driver hands back: the window's lower-left block in whole 16-pixel
// steps.
Picture WholeWindow(const host::Readback& readback);

// The driver's traced picture alone, the centred block of a window of this
// client size, as far as the handed-back block reaches.
Picture TracedBlock(const host::Readback& readback, ClientSize client);

} // namespace viewer
