// A driver's handle on one of the host's highpoly meshes.
#pragma once

#include "IGraphicsDrvResource.h"

namespace CorvaneC_SDK_105 {

class IGraphicsDrvMesh : public IGraphicsDrvResource {
public:
    // 4: forwarded unchanged to the host mesh's slot 5, whose meaning is the host's.
    virtual uintptr_t ForwardHostSlot5(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
    virtual int32_t GetTriangleCount() = 0;                  // 5

protected:
    ~IGraphicsDrvMesh() = default;
};

} // namespace CorvaneC_SDK_105
