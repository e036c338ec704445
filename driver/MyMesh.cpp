/*
 * Forwards the host-facing mesh calls to the host mesh it wraps. When it is destroyed it asks its
 * driver to forget it, so the driver's mesh list and the process-wide live list both drop the
 * handle.
 */
#include "driver/MyMesh.h"

#include "sdk/HostMesh.h"

namespace rt {

RaytracingDrv::MyMesh::MyMesh(RaytracingDrv* driver, Corvane::HostMesh* hostMesh, bool flag)
    : hostMesh(hostMesh), flag(flag), driver(driver) {}

RaytracingDrv::MyMesh::~MyMesh() {
    // With a null driver nothing is forgotten.
    if (driver != nullptr) driver->ForgetMesh(this);
}

void RaytracingDrv::MyMesh::Release() { DeletingDestructor(Corvane::kDeleteMemory); }

Corvane::IGraphicsDrv* RaytracingDrv::MyMesh::GetOwner() { return driver; }

// The geometry is the host's; the handle holds none of its own.
uint64_t RaytracingDrv::MyMesh::GetMemorySize() { return 0; }

void* RaytracingDrv::MyMesh::DeletingDestructor(uint32_t flags) {
    this->~MyMesh();
    if (flags & Corvane::kDeleteMemory) ::operator delete(this);
    return this;
}

// Passes the three raw arguments through unchanged and returns the host's result.
uintptr_t RaytracingDrv::MyMesh::ForwardHostSlot5(uintptr_t a, uintptr_t b, uintptr_t c) {
    return hostMesh->Slot5(a, b, c);
}

int32_t RaytracingDrv::MyMesh::GetTriangleCount() { return hostMesh->GetTriangleCount(); }

} // namespace rt
