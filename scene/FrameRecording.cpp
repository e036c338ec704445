// Recording one frame: mesh draws, lights and the ground.
#include "display/RaytracingDrv.h"

void RaytracingDrv::AddMeshDraw(Corvane::IGraphicsDrvMesh*, Corvane::IGraphicsDrvTexture*,
                                uintptr_t, uintptr_t, Corvane::IGraphicsDrvTexture*, uint32_t,
                                uintptr_t, Corvane::IGraphicsDrvTexture*, uintptr_t, uintptr_t,
                                Corvane::IGraphicsDrvTexture*, float, bool, uintptr_t, uintptr_t,
                                uintptr_t, uintptr_t, uintptr_t, bool, bool, uintptr_t, uint32_t,
                                bool, bool, bool) {}

void RaytracingDrv::AddLight(const float*, const float*, const float*, const float*, float, bool,
                             float, float, uintptr_t, float, const float*, const float*, float) {}

void RaytracingDrv::SetGroundPlane(float, float, uintptr_t, uintptr_t, const float*) {}

void RaytracingDrv::SetGroundColor(const float*) {}
