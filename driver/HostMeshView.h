// The view through which the layers beneath the driver read a host mesh.
#pragma once

#include "accel/MeshView.h"
#include "sdk/HostMesh.h"

namespace rt {

// Each function of the view is the host object's own slot, taken from its
// virtual table once, so that a read costs one indirect call as a virtual
// call does. Null gives a view of no mesh.
MeshView ViewOfHostMesh(CorvaneC_SDK_105::HostMesh* mesh);

} // namespace rt
