// A display mode offered to the host; the host destroys it through Release.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

class IString;

class IVideoMode {
public:
    virtual void Release() = 0;                              // 0
    virtual uint32_t GetPixelWidth() = 0;                    // 1
    virtual uint32_t GetPixelHeight() = 0;                   // 2
    virtual uint32_t GetBitsPerPixel() = 0;                  // 3
    virtual uint32_t GetRefreshRate() = 0;                   // 4
    virtual uint32_t GetAntialiasing() = 0;                  // 5
    virtual void Describe(IString* out) = 0;                 // 6
    virtual void* DeletingDestructor(uint32_t flags) = 0;    // 7

protected:
    ~IVideoMode() = default;
};

} // namespace CorvaneC_SDK_105
