// The host's progress display: keeps the reports' texts and asks to stop at
// a chosen one.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "UnusedSlot.h"

namespace hostile {

class ForeignProgress final {
public:
    // 0: answers 0 (stop) at report number `stopAt`, counting from 0.
    virtual uint8_t Report(const wchar_t* status, uint32_t percent) {
        statuses.emplace_back(status == nullptr ? L"" : status);
        if (percent > 100) percentOutOfRange = true;
        return reports++ == stopAt ? 0 : 1;
    }

    uint64_t stopAt = UINT64_MAX;
    uint64_t reports = 0;
    std::vector<std::wstring> statuses;
    bool percentOutOfRange = false;
};

} // namespace hostile
