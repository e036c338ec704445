// Turning a ray's result into a colour: a point of a drawn mesh lit by the
// frame's first light (diffuse, specular, rim, back, ambient, a hard shadow,
// one mirror bounce, an environment term, the indirect sample), or the
// ground plane. Any number of workers shade at once; only the caller's
// records are written.
#pragma once

#include "accel/RayHit.h"
#include "base/Colour.h"
#include "base/Vec3.h"
#include "render/ShadingContext.h"

// False, with both records untouched, when the hit's mesh is not drawn in
// this frame. Otherwise `colour` is the lit surface clamped to 0..1 (or the
// display colour of the show-normals and show-vertex-colours modes) and
// `indirect` the indirect-light sample, whose alpha marks it present. A
// reflected ray is shaded without a further bounce.
bool ShadeHit(const ShadingContext& context, const RayHit& hit, bool allowReflection,
              bool computeIndirect, Colour& colour, Colour& indirect);

// False, with the records untouched, when the ground is not shown or the ray
// does not meet its upper side; otherwise the textured, tinted ground and an
// empty indirect sample.
bool ShadeGroundPlane(const ShadingContext& context, Vec3 origin, Vec3 direction, Colour& colour,
                      Colour& indirect);

// 1 when the light sees `point`, 0 when something blocks it. The shadow ray
// runs from the light and stops the light's shadow offset short of the
// point, so that the surface there cannot shadow itself.
float ShadowFactor(const ShadingContext& context, Vec3 point);
