// Opening and closing the driver's window and display state.
#include "RaytracingDrv.h"

// The window and display state arrive with the platform layer; until then
// the driver opens nothing and answers as a driver that was never opened.
void RaytracingDrv::Initialize(Corvane::IVideoMode*, bool, Corvane::IString*) {}

void RaytracingDrv::Shutdown() { ReleaseTextures(); }

void* RaytracingDrv::GetWindowHandle() { return nullptr; }

uint32_t RaytracingDrv::GetWidth() { return 0; }

uint32_t RaytracingDrv::GetHeight() { return 0; }
