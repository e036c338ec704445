// Slots the host may call at any time; they accept their arguments and do
// nothing.
#include "driver/RaytracingDrv.h"

namespace rt {

void RaytracingDrv::Nothing25() {}
void RaytracingDrv::Nothing26() {}
void RaytracingDrv::Nothing31() {}
void RaytracingDrv::Nothing32() {}
void RaytracingDrv::Nothing33() {}
void RaytracingDrv::Nothing36() {}
void RaytracingDrv::Nothing37() {}
void RaytracingDrv::Nothing42() {}
uintptr_t RaytracingDrv::ReturnsZero43() { return 0; }
void RaytracingDrv::Nothing46() {}
void RaytracingDrv::Nothing47() {}
void RaytracingDrv::Nothing48() {}
void RaytracingDrv::Nothing49() {}

} // namespace rt
