// The host's progress display as a scene build reports to it.
#pragma once

#include "accel/BuildProgress.h"
#include "sdk/HostProgress.h"

namespace rt {

// Null: a build that reports to nobody.
inline BuildProgress ProgressOf(CorvaneC_SDK_105::HostProgress* progress) {
    if (progress == nullptr) return {};
    return [progress](const wchar_t* status, uint32_t percent) {
        return progress->Report(status, percent) != 0;
    };
}

} // namespace rt
