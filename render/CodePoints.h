// Reading wide text character by character. Where wide characters have 16
// bits (Windows) they are UTF-16, and a surrogate pair is one character.
#pragma once

#include <cstdint>

namespace rt {

// The code point that starts at `next`, which then moves past it; `next`
// must be before `end`. A surrogate without its partner stands for itself.
template <typename Unit>
uint32_t NextCodePoint(const Unit*& next, const Unit* end) {
    const uint32_t first = uint32_t(*next++);
    if constexpr (sizeof(Unit) == 2) {
        constexpr uint32_t kHigh = 0xD800, kLow = 0xDC00, kPastLow = 0xE000;
        if (first >= kHigh && first < kLow && next != end) {
            const uint32_t second = uint32_t(*next);
            if (second >= kLow && second < kPastLow) {
                ++next;
                return 0x10000 + ((first - kHigh) << 10) + (second - kLow);
            }
        }
    }
    return first;
}

} // namespace rt
