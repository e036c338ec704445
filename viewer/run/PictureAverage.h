// The mean of several pictures of one size, pixel by pixel and channel by
// channel: what an anti-aliased still is made of.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/run/Picture.h"

namespace viewer {

class PictureAverage {
public:
    // Throws std::invalid_argument when the picture's size is not that of
    // the first one added.
    void Add(const Picture& picture);
    // Rounded to the nearest byte; empty before the first Add.
    Picture Mean() const;

private:
    uint32_t width = 0, height = 0, count = 0;
    std::vector<uint32_t> sums;
};

} // namespace viewer
