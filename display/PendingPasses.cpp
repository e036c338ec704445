// Passes of the frame that the photon map, the ray tracer and the overlay
// renderer provide; until they do, the frame shows the clear colour only.
#include "RaytracingDrv.h"

void RaytracingDrv::UpdatePhotonMap() {}

void RaytracingDrv::RenderImage() {}

void RaytracingDrv::QueueBadge() {}

void RaytracingDrv::DrawOverlayQuads(const QuadMap&) {}

void RaytracingDrv::DrawOverlayText() {}
