// The same meshes in Embree, the CPU ray tracer most renderers build on, so
// that the driver's queries and build can be timed against it on the same
// rays in one run. Benchmarks only: the driver never links it.
#pragma once

#include <embree3/rtcore.h>

#include <vector>

#include "host/Mesh.h"

class EmbreeScene {
public:
    // `config` as rtcNewDevice takes it, e.g. "threads=1".
    EmbreeScene(const std::vector<const host::MeshArrays*>& meshes, const char* config = nullptr);
    EmbreeScene(const EmbreeScene&) = delete;
    EmbreeScene& operator=(const EmbreeScene&) = delete;
    ~EmbreeScene();

    // Builds the acceleration structure again over the geometry it holds.
    void Rebuild();

    RTCScene Handle() const { return scene; }

private:
    RTCDevice device = nullptr;
    RTCScene scene = nullptr;
    std::vector<RTCGeometry> geometries;
};
