// Handing the picture out: bitmap files and pixel read-back.
#include "RaytracingDrv.h"

void RaytracingDrv::TakeScreenshot() {}

const uint8_t* RaytracingDrv::ReadPixels() { return nullptr; }
