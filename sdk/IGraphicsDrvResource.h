// A resource (mesh or texture) that a graphics driver made for the host.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

class IGraphicsDrv;

class IGraphicsDrvResource {
public:
    virtual void Release() = 0;                              // 0
    virtual IGraphicsDrv* GetOwner() = 0;                    // 1
    virtual uint64_t GetMemorySize() = 0;                    // 2
    virtual void* DeletingDestructor(uint32_t flags) = 0;    // 3

protected:
    ~IGraphicsDrvResource() = default;
};

} // namespace CorvaneC_SDK_105
