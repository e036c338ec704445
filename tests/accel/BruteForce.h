// The ray queries answered by testing every triangle of a soup in record
// order, with the same triangle test as the tree walk, so that answers can be
// compared exactly.
#pragma once

#include <optional>

#include "accel/TriangleSoup.h"

namespace rt {

RayHit BruteForceNearest(const TriangleSoup& soup, Vec3 origin, Vec3 direction, float maxDistance,
                         bool cullBackFaces, TriangleRef exclude);

bool BruteForceBlocked(const TriangleSoup& soup, Vec3 origin, Vec3 direction, float maxDistance,
                       TriangleRef exclude);

// The distance at which one triangle alone hits the ray, or none.
std::optional<float> CrossingDistance(const TriangleSoup& soup, TriangleRef triangle, Vec3 origin,
                                      Vec3 direction, float maxDistance, bool cullBackFaces);

} // namespace rt
