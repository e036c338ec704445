// The spiral of points on the sphere, after Saff and Kuijlaars, "Distributing
// many points on a sphere" (1997): heights in equal steps give equal areas
// (Archimedes), and the azimuth advances by a step over the ring's radius so
// that neighbours along the spiral stay about equally far apart.
#include "gi/EmissionDirections.h"

#include <cmath>

namespace rt {

void MakeEmissionDirections(int32_t count, std::vector<Vec3>& directions) {
    if (count <= 0) return;
    directions.reserve(directions.size() + size_t(count));
    directions.push_back({0, 1, 0});
    if (count == 1) return;

    const float step = 3.6f / std::sqrt(float(count));
    float phi = 0;
    for (int32_t k = 1; k <= count - 2; ++k) {
        const float h = float(k) * 2 / float(count - 1) - 1;
        const float r = std::sqrt(1 - h * h);
        phi += step / r;
        directions.push_back(Normalize({std::cos(phi) * r, h, std::sin(phi) * r}));
    }
    directions.push_back({0, -1, 0});
}

} // namespace rt
