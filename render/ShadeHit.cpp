#include <algorithm>
#include <cmath>

#include "base/VectorMath.h"
#include "render/Shading.h"
#include "surface/HitAttributes.h"
#include "surface/HitSurface.h"
#include "surface/TextureSampling.h"

namespace rt {

namespace {

// Without a specular map the exponent is 16 (this alpha times 255).
constexpr float kDefaultGloss = 0.0627451f;
// One part reflection to three parts surface.
constexpr float kReflectionShare = 0.25f;
constexpr float kSurfaceShare = 0.75f;

// The light's diffuse, specular, rim and back terms at the pending point;
// `shadow` is ShadowFactor there where pending.NeedsShadow().
Colour DirectLight(const ShadingContext& context, const PendingShade& pending, float shadow) {
    const SceneLight& light = *context.light;
    const DrawnMesh& drawn = *pending.drawn;
    const float intensity = light.intensity;
    const Colour base = pending.colour;
    const Vec3 normal = pending.normal, toEye = pending.toEye, toLight = pending.toLight;
    const TexCoord uv = pending.uv;
    const float nl = pending.nl;
    Colour sum;
    if (!std::signbit(nl)) {
        const Vec3 half = Normalize(toLight + toEye);
        // Alpha carries the gloss, so that the alpha channel sees it in
        // place of the map's colour.
        Colour specularMap{1.0f, 1.0f, 1.0f, kDefaultGloss};
        if (drawn.specularMap != nullptr && drawn.hasTexCoords)
            specularMap = SampleTexture(*drawn.specularMap, uv.u, uv.v, true);
        // A half vector behind the shading normal (seen past a silhouette)
        // gives no highlight rather than the NaN of a negative base.
        float k = std::pow(std::max(Dot(half, normal), 0.0f), specularMap.a * 255.0f);
        if (k >= 1.0f) k = 1.0f;
        sum += base * light.diffuse * intensity * nl * shadow +
               base * light.specular * intensity * specularMap * k * nl * shadow;
    }
    const float rimWeight = Saturate(1.0f - std::fabs(nl));
    const float backWeight = Saturate(-nl);
    sum += base * light.rim * intensity * rimWeight +
           base * light.back * intensity * backWeight;
    return sum;
}

// The mirror bounce: traces the reflected ray no farther than the eye is
// away and shades what it meets without a further bounce.
bool ShadeReflection(const ShadingContext& context, const RayHit& hit, Vec3 point, Vec3 normal,
                     Vec3 toEye, float eyeDistance, bool computeIndirect, Colour& reflection,
                     Colour& indirect) {
    const Vec3 direction = Reflect(-toEye, normal);
    const Vec3 origin = point + normal * context.light->shadowOffset;
    RayHit reflected;
    context.soup->TraceNearest(origin, direction, eyeDistance, false, reflected,
                               {hit.meshIndex, hit.triangleIndex});
    if (reflected.mesh == nullptr)
        return ShadeGroundPlane(context, origin, direction, reflection, indirect);
    return ShadeHit(context, reflected, false, computeIndirect, reflection, indirect);
}

} // namespace

bool PendingShade::NeedsShadow() const {
    switch (kind) {
    case Kind::Ground:
        return true;
    case Kind::Mesh:
        return directLight && drawn->draw->receiveShadows && !std::signbit(nl);
    case Kind::Finished:
        break;
    }
    return false;
}

bool BeginShadeHit(const ShadingContext& context, const RayHit& hit, bool allowReflection,
                   bool computeIndirect, PendingShade& pending) {
    if (hit.meshIndex >= context.meshes.size()) return false;
    const DrawnMesh& drawn = context.meshes[hit.meshIndex];
    if (drawn.draw == nullptr) return false;
    const MeshDraw& draw = *drawn.draw;
    const HitAttributes attributes(*hit.mesh, hit);

    if (draw.showVertexColours) {
        pending.colour = drawn.hasVertexColours ? attributes.VertexColour()
                                                : Colour{1.0f, 1.0f, 1.0f, 1.0f};
        return true;
    }
    const HitSurface surface = ReadHitSurface(drawn, attributes);
    const Vec3 normal = ShadingNormal(drawn, attributes, surface);
    if (draw.showNormals) {
        pending.colour = {0.5f * normal.x + 0.5f, 0.5f * normal.y + 0.5f, 0.5f * normal.z + 0.5f,
                          1.0f};
        return true;
    }

    pending.kind = PendingShade::Kind::Mesh;
    pending.drawn = &drawn;
    pending.computeIndirect = computeIndirect;
    pending.uv = surface.uv;
    pending.normal = normal;
    Colour base = draw.diffuseColour;
    if (drawn.diffuseTexture != nullptr && drawn.hasTexCoords)
        base = base * SampleTexture(*drawn.diffuseTexture, surface.uv.u, surface.uv.v, true);
    const Vec3 point = attributes.Position();
    Vec3 toEye = context.eye - point;
    const float eyeDistance = std::sqrt(Dot(toEye, toEye));
    toEye = toEye * (1.0f / eyeDistance);

    if (draw.mirrorReflection && allowReflection) {
        Colour reflection;
        if (ShadeReflection(context, hit, point, normal, toEye, eyeDistance, computeIndirect,
                            reflection, pending.indirect)) {
            pending.reflected = true;
            pending.indirect = pending.indirect * reflection;
            base = reflection * kReflectionShare + base * kSurfaceShare;
        }
    }
    if (drawn.hasVertexColours) base = base * attributes.VertexColour();
    pending.colour = base;
    pending.point = point;
    pending.toEye = toEye;
    // A light at a non-finite position has no direction to shine from: it
    // adds its ambient term only, and casts no shadow.
    pending.directLight = !draw.lightingOff && IsFinite(context.light->position);
    if (pending.directLight) {
        pending.toLight = Normalize(context.light->position - point);
        pending.nl = Dot(pending.toLight, normal);
    }
    return true;
}

void FinishShade(const ShadingContext& context, const PendingShade& pending, float shadow,
                 Colour& colour, Colour& indirect) {
    indirect = pending.indirect;
    switch (pending.kind) {
    case PendingShade::Kind::Finished:
        colour = pending.colour;
        return;
    case PendingShade::Kind::Ground:
        FinishShadeGroundPlane(context, pending, shadow, colour);
        return;
    case PendingShade::Kind::Mesh:
        break;
    }
    const DrawnMesh& drawn = *pending.drawn;
    const Colour base = pending.colour;
    const Vec3 normal = pending.normal;
    Colour sum;
    if (pending.directLight) sum = DirectLight(context, pending, shadow);
    // Ambient light knows neither the intensity nor the shadow.
    sum += base * context.light->ambient;
    // Looked up with the shading normal, not a reflected direction.
    if (drawn.environmentCubemap != nullptr)
        sum += base * SampleCubemap(*drawn.environmentCubemap, normal) *
               drawn.draw->environmentStrength;
    colour = Saturate(sum);

    if (pending.computeIndirect && context.indirectOn) {
        Vec3 irradiance;
        context.photons->EstimateIrradiance(irradiance, pending.point, normal,
                                            context.gatherRadius, context.gatherCount);
        const Colour e{irradiance.x, irradiance.y, irradiance.z, 1.0f};
        indirect = pending.reflected ? base * kSurfaceShare * e + indirect * kReflectionShare
                                     : base * e;
    }
}

bool ShadeHit(const ShadingContext& context, const RayHit& hit, bool allowReflection,
              bool computeIndirect, Colour& colour, Colour& indirect) {
    PendingShade pending;
    if (!BeginShadeHit(context, hit, allowReflection, computeIndirect, pending)) return false;
    const float shadow = pending.NeedsShadow() ? ShadowFactor(context, pending.point) : 1.0f;
    FinishShade(context, pending, shadow, colour, indirect);
    return true;
}

} // namespace rt
