// The per-frame heartbeat and presentation.
#include "RaytracingDrv.h"

void RaytracingDrv::RenderFrame() {}

void RaytracingDrv::Present() {}
