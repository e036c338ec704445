// The host's services object: a screenshot folder and a registration
// answer the session chooses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UnusedSlot.h"

namespace hostile {

// Records each driver offered instead of keeping one, and answers with whatever answer holds at
// that moment. A session can make the driver's registration be refused by setting answer to
// anything but 1 before InitPlugins runs.
class ForeignServices final {
public:
    HOSTILE_UNUSED_SLOT(0) HOSTILE_UNUSED_SLOT(1) HOSTILE_UNUSED_SLOT(2) HOSTILE_UNUSED_SLOT(3)
    HOSTILE_UNUSED_SLOT(4) HOSTILE_UNUSED_SLOT(5) HOSTILE_UNUSED_SLOT(6) HOSTILE_UNUSED_SLOT(7)
    HOSTILE_UNUSED_SLOT(8) HOSTILE_UNUSED_SLOT(9) HOSTILE_UNUSED_SLOT(10) HOSTILE_UNUSED_SLOT(11)
    HOSTILE_UNUSED_SLOT(12) HOSTILE_UNUSED_SLOT(13) HOSTILE_UNUSED_SLOT(14) HOSTILE_UNUSED_SLOT(15)
    HOSTILE_UNUSED_SLOT(16) HOSTILE_UNUSED_SLOT(17) HOSTILE_UNUSED_SLOT(18)
    virtual const wchar_t* ScreenshotFolder() { return screenshotFolder.c_str(); }  // 19
    HOSTILE_UNUSED_SLOT(20) HOSTILE_UNUSED_SLOT(21) HOSTILE_UNUSED_SLOT(22) HOSTILE_UNUSED_SLOT(23)
    HOSTILE_UNUSED_SLOT(24) HOSTILE_UNUSED_SLOT(25) HOSTILE_UNUSED_SLOT(26) HOSTILE_UNUSED_SLOT(27)
    HOSTILE_UNUSED_SLOT(28) HOSTILE_UNUSED_SLOT(29) HOSTILE_UNUSED_SLOT(30) HOSTILE_UNUSED_SLOT(31)
    HOSTILE_UNUSED_SLOT(32) HOSTILE_UNUSED_SLOT(33) HOSTILE_UNUSED_SLOT(34) HOSTILE_UNUSED_SLOT(35)
    // 36: the driver is ours only when the answer is exactly 1.
    virtual uint8_t RegisterDriver(void* driver) {
        // Every offer is recorded, including refused ones.
        offered.push_back(driver);
        return answer;
    }

    // ScreenshotFolder hands out this string's c_str, which stays valid only while the string is
    // left unchanged.
    std::wstring screenshotFolder;
    uint8_t answer = 1;
    // RegisterDriver in PlainHost clears this list before InitPlugins and requires exactly one
    // entry afterwards.
    std::vector<void*> offered;
};

} // namespace hostile
