// Recording one frame: mesh draws, lights and the ground. A call that names
// a null array records nothing.
#include <algorithm>
#include <initializer_list>

#include "MyMesh.h"
#include "display/RaytracingDrv.h"
#include "sdk/ErrorHandlers.h"

namespace {

// The host passes half the offset that secondary rays keep off a surface.
constexpr float kShadowOffsetScale = 2.0f;
// The normal-map space code of maps in the mesh's tangent frame.
constexpr uint32_t kTangentSpaceNormalMap = 1;

// The host mesh carries the tangent frame a tangent-space normal map needs;
// asked in this order, stopping at the first that says no.
bool HasTangentFrame(Corvane::HostMesh& mesh) {
    return mesh.HasTangentFrame12() != 0 && mesh.HasTexCoords33() != 0 &&
           mesh.HasTexCoords75() != 0 && mesh.HasTangentFrame26() != 0 &&
           mesh.HasTangentFrame61() != 0 && mesh.HasTangentFrame19() != 0 &&
           mesh.HasTangentFrame68() != 0;
}

} // namespace

// Records how one mesh is drawn this frame, keyed by its host mesh, so a second call for the same
// mesh in one frame replaces the first. The unnamed parameters are accepted and ignored.
void RaytracingDrv::AddMeshDraw(Corvane::IGraphicsDrvMesh* mesh,
                                Corvane::IGraphicsDrvTexture* diffuseTexture, uintptr_t,
                                uintptr_t, Corvane::IGraphicsDrvTexture* normalMap,
                                uint32_t normalMapSpace, uintptr_t,
                                Corvane::IGraphicsDrvTexture* specularMap,
                                uintptr_t mirrorReflection, uintptr_t,
                                Corvane::IGraphicsDrvTexture* environmentCubemap,
                                float environmentStrength, bool showNormals, uintptr_t, uintptr_t,
                                uintptr_t, uintptr_t, uintptr_t, bool, bool receiveShadows,
                                uintptr_t, uint32_t, bool, bool lightingOff,
                                bool showVertexColours) {
    Corvane::NeutralOnError([&] {
        // Only a handle this driver made and still holds is followed.
        const auto wrapper = std::find(meshes.begin(), meshes.end(), mesh);
        // An unknown handle leaves the frame's draws as they were.
        if (wrapper == meshes.end()) return;
        Corvane::HostMesh* hostMesh = (*wrapper)->HostMesh();

        MeshDraw draw;
        draw.hostMesh = hostMesh;
        draw.diffuseTexture = diffuseTexture;
        draw.normalMap = normalMap;
        draw.specularMap = specularMap;
        draw.receiveShadows = receiveShadows;
        // True only when the space code is 1 and the host mesh answers yes to every tangent-frame
        // query. Any other code, or a failed query, gives false.
        draw.tangentSpaceNormals =
            HasTangentFrame(*hostMesh) && normalMapSpace == kTangentSpaceNormalMap;
        draw.showNormals = showNormals;
        // Any non-zero value turns the mirror bounce on.
        draw.mirrorReflection = mirrorReflection != 0;
        draw.environmentCubemap = environmentCubemap;
        draw.environmentStrength = environmentStrength;
        draw.lightingOff = lightingOff;
        draw.showVertexColours = showVertexColours;
        // insert_or_assign keeps only the last draw recorded for this host mesh.
        frameScene.meshDraws.insert_or_assign(hostMesh, draw);
    });
}

// Appends a light in call order. The shading context reads only the frame's first light, so later
// calls add lights that do not shine.
void RaytracingDrv::AddLight(const float* position, const float* ambient, const float* diffuse,
                             const float* specular, float intensity, bool castShadows,
                             float shadowOffset, float photonRange, uintptr_t, float areaRadius,
                             const float* rim, const float* back, float indirectStrength) {
    Corvane::NeutralOnError([&] {
        // If any of the six arrays is missing, the whole light is dropped rather than recorded
        // with parts unset.
        for (const float* p : {position, ambient, diffuse, specular, rim, back})
            if (p == nullptr) return;
        SceneLight light;
        light.position = Vec3::Load(position);
        light.ambient = Rgba::Load(ambient);
        light.diffuse = Rgba::Load(diffuse);
        light.specular = Rgba::Load(specular);
        light.rim = Rgba::Load(rim);
        light.back = Rgba::Load(back);
        light.castShadows = castShadows;
        light.areaRadius = areaRadius;
        // Doubled, so a host value of 0.05 gives 0.1. Shadow rays stop this far short of a point,
        // and reflection rays start this far off the surface.
        light.shadowOffset = shadowOffset * kShadowOffsetScale;
        light.intensity = intensity;
        light.indirectStrength = indirectStrength;
        light.photonRange = photonRange;
        frameScene.lights.push_back(light);
    });
}

// The geometry goes into groundPlane, outside frameScene, so the Clear in BeginScene does not
// remove it. Whether the ground is shown rests on groundVisible alone.
void RaytracingDrv::SetGroundPlane(float halfSizeX, float halfSizeZ, uintptr_t, uintptr_t,
                                   const float* centre) {
    Corvane::NeutralOnError([&] {
        if (centre == nullptr) return;
        // Without a centre, the previous plane stays.
        groundPlane = MakeGroundPlane(Vec3::Load(centre), halfSizeX, halfSizeZ);
    });
}

void RaytracingDrv::SetGroundColor(const float* rgba) {
    Corvane::NeutralOnError([&] {
        if (rgba == nullptr) return;
        // Only this call makes the ground visible. BeginScene resets the flag, so it must come
        // every frame for the ground to show.
        frameScene.groundVisible = true;
        frameScene.groundColour = Rgba::Load(rgba);
    });
}
