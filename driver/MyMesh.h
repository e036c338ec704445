// The driver's handle on one of the host's highpoly meshes: it remembers the
// host mesh, the creation flag and its driver; the geometry stays the host's.
#pragma once

#include "driver/RaytracingDrv.h"
#include "sdk/IGraphicsDrvMesh.h"

namespace rt {

class RaytracingDrv::MyMesh final : public Corvane::IGraphicsDrvMesh {
public:
    MyMesh(RaytracingDrv* driver, Corvane::HostMesh* hostMesh, bool flag);
    MyMesh(const MyMesh&) = delete;
    MyMesh& operator=(const MyMesh&) = delete;
    ~MyMesh();

    void Release() override;
    Corvane::IGraphicsDrv* GetOwner() override;
    uint64_t GetMemorySize() override;
    void* DeletingDestructor(uint32_t flags) override;
    uintptr_t ForwardHostSlot5(uintptr_t a, uintptr_t b, uintptr_t c) override;
    int32_t GetTriangleCount() override;

    Corvane::HostMesh* HostMesh() const { return hostMesh; }
    bool Flag() const { return flag; }

private:
    Corvane::HostMesh* hostMesh;
    bool flag;
    RaytracingDrv* driver;
};

} // namespace rt
