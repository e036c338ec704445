// The host's image: float pixels red, green, blue, alpha, expected in 0..1.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

class HostImage {
public:
    CORVANE_RESERVED_SLOT(0)
    virtual uint32_t GetWidth() = 0;                            // 1
    virtual uint32_t GetHeight() = 0;                           // 2
    CORVANE_RESERVED_SLOT(3) CORVANE_RESERVED_SLOT(4) CORVANE_RESERVED_SLOT(5) CORVANE_RESERVED_SLOT(6)
    CORVANE_RESERVED_SLOT(7) CORVANE_RESERVED_SLOT(8) CORVANE_RESERVED_SLOT(9) CORVANE_RESERVED_SLOT(10)
    CORVANE_RESERVED_SLOT(11)
    virtual const float* GetPixel(uint32_t x, uint32_t y) = 0;  // 12

protected:
    ~HostImage() = default;
};

} // namespace CorvaneC_SDK_105
