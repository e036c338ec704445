// A small fixed scene (a shaded sphere, a mirror box, the ground, one light
// with shadows) that a host records through the slots. The Linux and the
// Windows test hosts render it alike, so the two builds' pictures can be
// compared.
#pragma once

#include "Mesh.h"

namespace reference {

// The client size both hosts render the scene at.
inline constexpr unsigned kClientWidth = 800;
inline constexpr unsigned kClientHeight = 600;

class Scene {
public:
    Scene();

    // Hands the meshes to an initialised driver and has the scene built;
    // false if the driver refused a mesh.
    bool Build(void* driver);

    // Records one frame: camera, the two mesh draws, the light, the ground.
    void Record(void* driver);

private:
    host::Mesh sphere;
    host::Mesh box;
    void* sphereResource = nullptr;
    void* boxResource = nullptr;
};

} // namespace reference
