// The host's growable array of machine words, filled by the driver with
// video modes.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "UnusedSlot.h"

namespace hostile {

class ForeignArray final {
public:
    HOSTILE_UNUSED_SLOT(0) HOSTILE_UNUSED_SLOT(1)
    virtual uint32_t Count() { return static_cast<uint32_t>(words.size()); }      // 2
    HOSTILE_UNUSED_SLOT(3)
    virtual void Clear() { words.clear(); }                                        // 4
    virtual void Append(const void* element) {                                     // 5
        uintptr_t word;
        std::memcpy(&word, element, sizeof word);
        words.push_back(word);
    }
    HOSTILE_UNUSED_SLOT(6)
    virtual void* Data() { return words.data(); }                                 // 7

    std::vector<uintptr_t> words;
};

} // namespace hostile
