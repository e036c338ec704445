// Mesh resources and the highpoly scene built from them.
#include "display/RaytracingDrv.h"

Corvane::IGraphicsDrvMesh* RaytracingDrv::CreateMesh(Corvane::HostMesh*, bool,
                                                     Corvane::IString*) {
    return nullptr;
}

void RaytracingDrv::ReleaseMeshes() {}

void RaytracingDrv::BuildHighpolyScene(Corvane::HostProgress*) {}
