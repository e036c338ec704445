// Passes of the frame that the photon map and the overlay renderer provide;
// until they do, the frame has neither indirect light nor overlays.
#include "RaytracingDrv.h"

void RaytracingDrv::UpdatePhotonMap() {}

void RaytracingDrv::QueueBadge() {}

void RaytracingDrv::DrawOverlayQuads(const QuadMap&) {}

void RaytracingDrv::DrawOverlayText() {}
