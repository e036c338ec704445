// A host container of elements of one type, filled by the driver.
// Elements are contiguous; Append copies the element the pointer names.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

class HostArray {
public:
    CORVANE_RESERVED_SLOT(0) CORVANE_RESERVED_SLOT(1)
    virtual uint32_t GetCount() = 0;                            // 2
    virtual uint8_t Resize(uint32_t count) = 0;                 // 3
    virtual void Clear() = 0;                                   // 4
    virtual void Append(const void* element) = 0;               // 5
    CORVANE_RESERVED_SLOT(6)
    virtual void* GetData() = 0;                                // 7

protected:
    ~HostArray() = default;
};

} // namespace CorvaneC_SDK_105
