// The pass of the frame that the photon map provides; until it does, the
// frame has no indirect light.
#include "RaytracingDrv.h"

void RaytracingDrv::UpdatePhotonMap() {}
