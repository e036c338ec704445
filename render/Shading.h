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
#include "surface/HitAttributes.h"
#include "surface/DrawnMesh.h"

namespace rt {

// A ray's shading up to the point where it asks whether the light sees the
// surface, so that the shadow rays of neighbouring pixels can be traced
// together before each pixel is finished. Plain data: the Begin functions
// fill it, FinishShade reads it.
struct PendingShade {
    enum class Kind : uint8_t {
        Finished,  // a display mode's colour: `colour` is the pixel's
        Ground,    // the ground plane: `colour` is its texel
        Mesh,      // a lit point of a drawn mesh: `colour` is its surface colour
    };
    Kind kind = Kind::Finished;
    Colour colour;
    // Ground and Mesh: where the light is looked for.
    Vec3 point;

    // Mesh only.
    const DrawnMesh* drawn = nullptr;
    Vec3 normal, toEye;  // the shading normal; unit toward the eye
    TexCoord uv;
    bool directLight = false;  // the light's own terms enter
    Vec3 toLight;              // unit, where directLight
    float nl = 0;              // toLight against the shading normal, where directLight
    bool reflected = false;    // the mirror bounce met something
    Colour indirect;           // the mirror bounce's indirect sample
    bool computeIndirect = false;

    // Whether FinishShade reads the shadow at `point`: always on the
    // ground; on a mesh only where the light shines on the side it is on
    // and the draw receives shadows.
    bool NeedsShadow() const;
};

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

// ShadeHit and ShadeGroundPlane in two steps: Begin, given a fresh record,
// answers false where those answer false; FinishShade then gives their
// colour and indirect sample, with `shadow` = ShadowFactor(context,
// pending.point) where pending.NeedsShadow() (and any value elsewhere).
bool BeginShadeHit(const ShadingContext& context, const RayHit& hit, bool allowReflection,
                   bool computeIndirect, PendingShade& pending);
bool BeginShadeGroundPlane(const ShadingContext& context, Vec3 origin, Vec3 direction,
                           PendingShade& pending);
void FinishShade(const ShadingContext& context, const PendingShade& pending, float shadow,
                 Colour& colour, Colour& indirect);
// The ground's part of FinishShade.
void FinishShadeGroundPlane(const ShadingContext& context, const PendingShade& pending,
                            float shadow, Colour& colour);

// 1 when the light sees `point`, 0 when something blocks it. The shadow ray
// runs from the light and stops the light's shadow offset short of the
// point, so that the surface there cannot shadow itself.
float ShadowFactor(const ShadingContext& context, Vec3 point);

// ShadowFactor for the points whose bit is set in `lanes`, in one walk of
// the tree; the other factors are left as they are.
void ShadowFactors(const ShadingContext& context, const Vec3 (&points)[4], int lanes,
                   float (&factors)[4]);

} // namespace rt
