// An in-memory progress object: records every report and can answer "stop"
// at a chosen call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/HostProgress.h"

namespace host {

class Progress final : public CorvaneC_SDK_105::HostProgress {
public:
    struct Entry {
        std::wstring status;
        uint32_t percent;
    };

    // stopAtCall: the 1-based call that answers "stop"; 0 never stops.
    explicit Progress(size_t stopAtCall = 0);

    uint8_t Report(const wchar_t* status, uint32_t percent) override;

    // Called after each report is recorded (the viewer draws its bar here);
    // answering false asks the build to stop.
    std::function<bool(const Entry&)> onReport;

    const std::vector<Entry>& Reports() const { return reports; }

private:
    size_t stopAtCall;
    std::vector<Entry> reports;
};

} // namespace host
