// The display modes offered to the host.
#include "RaytracingDrv.h"

void RaytracingDrv::EnumerateVideoModes(bool, Corvane::HostArray*) {}
