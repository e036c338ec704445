/*
 * Sums each channel byte over the added pictures in 32-bit counters, the first picture fixing the
 * size, and divides by the count with rounding.
 */
#include "viewer/run/PictureAverage.h"

#include <stdexcept>

namespace viewer {

void PictureAverage::Add(const Picture& picture) {
    if (count == 0) {
        width = picture.width;
        height = picture.height;
        sums.assign(picture.rgb.size(), 0);
    } else if (picture.width != width || picture.height != height) {
        throw std::invalid_argument("pictures of different sizes cannot be averaged");
    }
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += picture.rgb[i];
    ++count;
}

Picture PictureAverage::Mean() const {
    Picture mean{width, height, std::vector<uint8_t>(sums.size())};
    for (std::size_t i = 0; i < sums.size(); ++i)
        mean.rgb[i] = uint8_t((sums[i] + count / 2) / count);
    return mean;
}

} // namespace viewer
