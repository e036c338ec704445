#include <algorithm>
#include <cmath>

#include "base/VectorMath.h"
#include "render/Shading.h"
#include "surface/HitAttributes.h"
#include "surface/TextureSampling.h"

namespace {

using CorvaneC_SDK_105::CornerIndex;
using CorvaneC_SDK_105::HostMesh;
using Attribute = const float* (HostMesh::*)(uint32_t);

// Without a specular map the exponent is 16 (this alpha times 255).
constexpr float kDefaultGloss = 0.0627451f;
// One part reflection to three parts surface.
constexpr float kReflectionShare = 0.25f;
constexpr float kSurfaceShare = 0.75f;

// Copied at once: the host's corner pointer is only good until its next call.
struct Corners {
    uint32_t value[3];
};

Corners CornersOf(const uint32_t* values) { return {{values[0], values[1], values[2]}}; }

Vec3 Interpolate(HostMesh& mesh, Attribute attribute, const Corners& corners, const RayHit& hit) {
    return Vec3::Load((mesh.*attribute)(CornerIndex(corners.value[0]))) * hit.weight0 +
           Vec3::Load((mesh.*attribute)(CornerIndex(corners.value[1]))) * hit.weight1 +
           Vec3::Load((mesh.*attribute)(CornerIndex(corners.value[2]))) * hit.weight2;
}

Colour InterpolateVertexColour(HostMesh& mesh, const Corners& corners, const RayHit& hit) {
    return UnpackTexel(mesh.GetVertexColour(CornerIndex(corners.value[0]))) * hit.weight0 +
           UnpackTexel(mesh.GetVertexColour(CornerIndex(corners.value[1]))) * hit.weight1 +
           UnpackTexel(mesh.GetVertexColour(CornerIndex(corners.value[2]))) * hit.weight2;
}

TexCoord InterpolateTexCoord(HostMesh& mesh, uint32_t triangle, const RayHit& hit) {
    const Corners corners = CornersOf(mesh.GetTexCoordCorners(triangle));
    const float* t0 = mesh.GetTexCoord(CornerIndex(corners.value[0]));
    const float* t1 = mesh.GetTexCoord(CornerIndex(corners.value[1]));
    const float* t2 = mesh.GetTexCoord(CornerIndex(corners.value[2]));
    return {hit.weight0 * t0[0] + hit.weight1 * t1[0] + hit.weight2 * t2[0],
            hit.weight0 * t0[1] + hit.weight1 * t1[1] + hit.weight2 * t2[1]};
}

// The interpolated vertex normal (not renormalised), replaced by the normal
// map's where the mesh has one.
Vec3 ShadingNormal(const DrawnMesh& drawn, HostMesh& mesh, uint32_t triangle,
                   const Corners& corners, const RayHit& hit, TexCoord uv) {
    const Corners normalCorners =
        drawn.separateNormalCorners ? CornersOf(mesh.GetNormalCorners(triangle)) : corners;
    const Vec3 normal = Interpolate(mesh, &HostMesh::GetNormal, normalCorners, hit);
    if (drawn.normalMap == nullptr || !drawn.hasTexCoords) return normal;

    const Colour m = SampleTexture(*drawn.normalMap, uv.u, uv.v, true);
    const Vec3 n{2.0f * m.r - 1.0f, 2.0f * m.g - 1.0f, 2.0f * m.b - 1.0f};
    if (drawn.draw->tangentSpaceNormals) {
        const Vec3 tangent = Interpolate(mesh, &HostMesh::GetTangent,
                                         CornersOf(mesh.GetTangentCorners(triangle)), hit);
        const Vec3 binormal = Interpolate(mesh, &HostMesh::GetBinormal,
                                          CornersOf(mesh.GetBinormalCorners(triangle)), hit);
        return Normalize(tangent * n.x + binormal * n.y + normal * n.z);
    }
    // Only the zero vector is too short to normalise.
    if (n.x == 0 && n.y == 0 && n.z == 0) return normal;
    return Normalize(n);
}

// The light's diffuse, specular, rim and back terms at the pending point;
// `shadow` is ShadowFactor there where pending.needsShadow.
Colour DirectLight(const ShadingContext& context, const PendingShade& pending, float shadow) {
    const SceneLight& light = *context.light;
    const DrawnMesh& drawn = *pending.drawn;
    const float intensity = light.intensity;
    const Colour base = pending.base;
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

bool BeginShadeHit(const ShadingContext& context, const RayHit& hit, bool allowReflection,
                   bool computeIndirect, PendingShade& pending) {
    if (hit.meshIndex >= context.meshes.size()) return false;
    const DrawnMesh& drawn = context.meshes[hit.meshIndex];
    if (drawn.draw == nullptr) return false;
    const MeshDraw& draw = *drawn.draw;
    HostMesh& mesh = *hit.mesh;
    const uint32_t triangle = hit.triangleIndex;
    pending.drawn = &drawn;
    pending.computeIndirect = computeIndirect;

    const Corners corners = CornersOf(mesh.GetPositionCorners(triangle));
    if (draw.showVertexColours) {
        pending.colour = drawn.hasVertexColours ? InterpolateVertexColour(mesh, corners, hit)
                                                : Colour{1.0f, 1.0f, 1.0f, 1.0f};
        pending.finished = true;
        return true;
    }
    pending.uv = drawn.hasTexCoords ? InterpolateTexCoord(mesh, triangle, hit) : TexCoord{};
    pending.normal = ShadingNormal(drawn, mesh, triangle, corners, hit, pending.uv);
    const Vec3 normal = pending.normal;
    if (draw.showNormals) {
        pending.colour = {0.5f * normal.x + 0.5f, 0.5f * normal.y + 0.5f, 0.5f * normal.z + 0.5f,
                          1.0f};
        pending.finished = true;
        return true;
    }

    Colour base = draw.diffuseColour;
    if (drawn.diffuseTexture != nullptr && drawn.hasTexCoords)
        base = base * SampleTexture(*drawn.diffuseTexture, pending.uv.u, pending.uv.v, true);
    const Vec3 point = Interpolate(mesh, &HostMesh::GetPosition, corners, hit);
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
    if (drawn.hasVertexColours) base = base * InterpolateVertexColour(mesh, corners, hit);
    pending.base = base;
    pending.point = point;
    pending.toEye = toEye;
    // A light at a non-finite position has no direction to shine from: it
    // adds its ambient term only, and casts no shadow.
    pending.directLight = !draw.lightingOff && IsFinite(context.light->position);
    if (pending.directLight) {
        pending.toLight = Normalize(context.light->position - point);
        pending.nl = Dot(pending.toLight, normal);
        // The shadow enters only on the side the light is on, and only for
        // draws that receive shadows.
        pending.needsShadow = draw.receiveShadows && !std::signbit(pending.nl);
    }
    return true;
}

void FinishShade(const ShadingContext& context, const PendingShade& pending, float shadow,
                 Colour& colour, Colour& indirect) {
    indirect = pending.indirect;
    if (pending.onGround) {
        FinishShadeGroundPlane(context, pending, shadow, colour);
        return;
    }
    if (pending.finished) {
        colour = pending.colour;
        return;
    }
    const DrawnMesh& drawn = *pending.drawn;
    const Colour base = pending.base;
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
    const float shadow = pending.needsShadow ? ShadowFactor(context, pending.point) : 1.0f;
    FinishShade(context, pending, shadow, colour, indirect);
    return true;
}
