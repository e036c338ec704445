// One mesh draw as a host records it through AddMeshDraw, written as a few
// named fields instead of the slot's 25 positional arguments.
#pragma once

#include <cstdint>

#include "Slots.h"
#include "host/SlotCall.h"

struct MeshDraw {
    void* mesh = nullptr;
    void* diffuse = nullptr;
    void* normalMap = nullptr;
    uint32_t normalMapSpace = 0;  // 1: the mesh's tangent frames, 0: object space
    void* specularMap = nullptr;
    uintptr_t mirror = 0;
    void* environment = nullptr;  // a cubemap
    float environmentStrength = 0;
    bool showNormals = false, receiveShadows = true, lightingOff = false, showVertexColours = false;
    // The ignored arguments then carry their own argument number and the
    // unused flags true, instead of zeros, so that a driver reading one of
    // them shows it.
    bool fillIgnored = false;
};

inline void RecordMeshDraw(void* driver, const MeshDraw& d) {
    const auto ignored = [&d](uintptr_t argument) { return d.fillIgnored ? argument : 0; };
    const bool unused = d.fillIgnored;
    CallSlot<void>(driver, driver_slot::kAddMeshDraw, d.mesh, d.diffuse, ignored(3), ignored(4),
                   d.normalMap, d.normalMapSpace, ignored(7), d.specularMap, d.mirror, ignored(10),
                   d.environment, d.environmentStrength, d.showNormals, ignored(14), ignored(15),
                   ignored(16), ignored(17), ignored(18), unused, d.receiveShadows, ignored(21),
                   uint32_t(ignored(22)), unused, d.lightingOff, d.showVertexColours);
}
