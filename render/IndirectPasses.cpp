// The indirect-light image passes: until they are filled in, frames with
// indirect light show the direct picture only.
#include "display/RaytracingDrv.h"

void RaytracingDrv::ClearIndirect(FloatImage&, uint32_t, uint32_t) {}

void RaytracingDrv::InterpolateIndirect(FloatImage&, uint32_t, uint32_t) {}

void RaytracingDrv::ToneMapIndirect(FloatImage&, uint32_t, uint32_t, float) {}

void RaytracingDrv::CompositeIndirect(const SceneLight&, uint32_t, uint32_t) {}
