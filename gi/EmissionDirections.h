// The fixed set of directions the photon pass shoots from the light: a spiral
// over the unit sphere that covers it evenly, made once at initialisation.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Vec3.h"

namespace rt {

// Appends count unit vectors: the north pole (0, 1, 0), a spiral from just
// above the south pole up to just below the north pole, then the south pole.
void MakeEmissionDirections(int32_t count, std::vector<Vec3>& directions);

} // namespace rt
