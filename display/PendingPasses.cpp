// Passes of the frame that the ray tracer and the overlay renderer provide;
// until they do, the frame shows the clear colour only.
#include "RaytracingDrv.h"

void RaytracingDrv::RenderImage() {}

void RaytracingDrv::QueueBadge() {}

void RaytracingDrv::DrawOverlayQuads(const QuadMap&) {}

void RaytracingDrv::DrawOverlayText() {}
