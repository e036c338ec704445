// AddMeshDraw from a small record instead of 25 positional arguments: the
// arguments that mean something, named. The ignored ones get values of
// their own, so that a driver that read one of them would show it.
#pragma once

#include <cstdint>

#include "driver/RaytracingDrv.h"

namespace rt {

struct MeshDrawArguments {
    CorvaneC_SDK_105::IGraphicsDrvMesh* mesh = nullptr;
    CorvaneC_SDK_105::IGraphicsDrvTexture* diffuseTexture = nullptr;
    CorvaneC_SDK_105::IGraphicsDrvTexture* normalMap = nullptr;
    uint32_t normalMapSpace = 0;
    CorvaneC_SDK_105::IGraphicsDrvTexture* specularMap = nullptr;
    uintptr_t mirrorReflection = 0;
    CorvaneC_SDK_105::IGraphicsDrvTexture* environmentCubemap = nullptr;
    float environmentStrength = 0;
    bool showNormals = false;
    bool receiveShadows = false;
    bool lightingOff = false;
    bool showVertexColours = false;
};

inline void RecordMeshDraw(RaytracingDrv& driver, const MeshDrawArguments& a) {
    driver.AddMeshDraw(a.mesh, a.diffuseTexture, 3, 4, a.normalMap, a.normalMapSpace, 7,
                       a.specularMap, a.mirrorReflection, 10, a.environmentCubemap,
                       a.environmentStrength, a.showNormals, 14, 15, 16, 17, 18, true,
                       a.receiveShadows, 21, 22, true, a.lightingOff, a.showVertexColours);
}

} // namespace rt
