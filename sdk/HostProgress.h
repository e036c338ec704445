// The host's progress display for a long operation; valid only during the
// call that received it.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

class HostProgress {
public:
    // 0: answers 0 when the user asked to stop.
    virtual uint8_t Report(const wchar_t* status, uint32_t percent) = 0;

protected:
    ~HostProgress() = default;
};

} // namespace CorvaneC_SDK_105
