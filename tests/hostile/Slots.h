// The slot numbers of the tests' own table, and the one way this host calls
// them: table entry N with the object first.
#pragma once

#include <cstddef>

#include "tests/abi/Slots.h"

namespace hostile {

template <typename Result, typename... Args>
Result Call(void* object, size_t slot, Args... args) {
    auto table = *static_cast<void* const* const*>(object);
    auto function = reinterpret_cast<Result (*)(void*, Args...)>(table[slot]);
    return function(object, args...);
}

} // namespace hostile
