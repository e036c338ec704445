// Recording one frame: the camera that opens it, mesh draws, lights and the
// ground. A call that names a null array records nothing.
#include <algorithm>
#include <initializer_list>

#include "driver/LiveResources.h"
#include "driver/MyMesh.h"
#include "driver/RaytracingDrv.h"
#include "sdk/ErrorHandlers.h"

namespace rt {

namespace {

// The host passes half the offset that secondary rays keep off a surface.
constexpr float kShadowOffsetScale = 2.0f;
// The normal-map space code of maps in the mesh's tangent frame.
constexpr uint32_t kTangentSpaceNormalMap = 1;

// The host mesh carries the tangent frame a tangent-space normal map needs;
// asked in this order, stopping at the first that says no.
bool HasTangentFrame(Corvane::HostMesh& mesh) {
    // && stops at the first zero, so the calls run in the listed order and all seven must answer
    // nonzero.
    return mesh.HasTangentFrame12() != 0 && mesh.HasTexCoords33() != 0 &&
           mesh.HasTexCoords75() != 0 && mesh.HasTangentFrame26() != 0 &&
           mesh.HasTangentFrame61() != 0 && mesh.HasTangentFrame19() != 0 &&
           mesh.HasTangentFrame68() != 0;
}

} // namespace

// The last frame's recording goes, the camera comes.
void RaytracingDrv::BeginScene(const float* orientation, const float* eye, float,
                               float farDistance, float fieldOfView, const float* clearColour,
                               uintptr_t, uintptr_t, float toneMappingKey, uintptr_t, bool) {
    // The recording is cleared first, so it empties even when the arrays are null.
    Corvane::NeutralOnError([&] {
        frameScene.Clear();
        // A null clear colour, orientation or eye keeps the last frame's value; the far distance
        // and field of view are always replaced.
        if (clearColour != nullptr) camera.clearColour = PackedRgbOf(clearColour);
        camera.toneMappingKey = toneMappingKey;
        if (orientation != nullptr) {
            // Nine floats as three rows: right, up, back.
            camera.right = Vec3::Load(orientation);
            camera.up = Vec3::Load(orientation + 3);
            camera.back = Vec3::Load(orientation + 6);
        }
        if (eye != nullptr) camera.eye = Vec3::Load(eye);
        camera.farDistance = farDistance;
        camera.fieldOfView = fieldOfView;
    });
}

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
        // Only a live handle of this process's drivers is followed.
        Corvane::HostMesh* hostMesh = live_resources::FindMesh(mesh);
        if (hostMesh == nullptr) return;

        MeshDraw draw;
        draw.diffuseTexture = diffuseTexture;
        draw.normalMap = normalMap;
        draw.specularMap = specularMap;
        draw.receiveShadows = receiveShadows;
        // Only a mesh with the whole tangent frame and space code 1 reads its normal map in
        // tangent space; any other case gives false.
        draw.tangentSpaceNormals =
            HasTangentFrame(*hostMesh) && normalMapSpace == kTangentSpaceNormalMap;
        draw.showNormals = showNormals;
        // Any nonzero value turns the mirror on.
        draw.mirrorReflection = mirrorReflection != 0;
        draw.environmentCubemap = environmentCubemap;
        draw.environmentStrength = environmentStrength;
        draw.lightingOff = lightingOff;
        draw.showVertexColours = showVertexColours;
        // Keyed by host mesh: a second draw of the same mesh in one frame replaces the first, so
        // each mesh keeps only its last arguments.
        frameScene.meshDraws.insert_or_assign(hostMesh, draw);
    });
}

void RaytracingDrv::AddLight(const float* position, const float* ambient, const float* diffuse,
                             const float* specular, float intensity, bool castShadows,
                             float shadowOffset, float photonRange, uintptr_t, float areaRadius,
                             const float* rim, const float* back, float indirectStrength) {
    Corvane::NeutralOnError([&] {
        // A single null among the six arrays drops the whole light; the return leaves only the
        // lambda.
        for (const float* p : {position, ambient, diffuse, specular, rim, back})
            if (p == nullptr) return;
        SceneLight light;
        light.position = Vec3::Load(position);
        light.ambient = Colour::Load(ambient);
        light.diffuse = Colour::Load(diffuse);
        light.specular = Colour::Load(specular);
        light.rim = Colour::Load(rim);
        light.back = Colour::Load(back);
        light.castShadows = castShadows;
        light.areaRadius = areaRadius;
        // For example, a host value of 0.0005 r becomes an offset of 0.001 r.
        light.shadowOffset = shadowOffset * kShadowOffsetScale;
        light.intensity = intensity;
        light.indirectStrength = indirectStrength;
        light.photonRange = photonRange;
        // Lights build up in call order until the next BeginScene clears them.
        frameScene.lights.push_back(light);
    });
}

void RaytracingDrv::SetGroundPlane(float halfSizeX, float halfSizeZ, uintptr_t, uintptr_t,
                                   const float* centre) {
    Corvane::NeutralOnError([&] {
        // A null centre keeps the previous plane; groundPlane is kept apart from frameScene, so
        // BeginScene leaves it in place.
        if (centre == nullptr) return;
        groundPlane = MakeGroundPlane(Vec3::Load(centre), halfSizeX, halfSizeZ);
    });
}

void RaytracingDrv::SetGroundColor(const float* rgba) {
    Corvane::NeutralOnError([&] {
        if (rgba == nullptr) return;
        // Read as four floats, the same as the light colours.
        frameScene.groundVisible = true;
        frameScene.groundColour = Colour::Load(rgba);
    });
}

} // namespace rt
