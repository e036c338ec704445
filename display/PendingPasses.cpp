// Passes of the frame that the photon map and the ray tracer provide; until
// they do, the frame shows the clear colour and the overlays only.
#include "RaytracingDrv.h"

void RaytracingDrv::UpdatePhotonMap() {}

void RaytracingDrv::RenderImage() {}
