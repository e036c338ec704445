// Calling into the plug-in's objects the way code compiled against the
// host's SDK does: by virtual-table slot number, with the object first.
#pragma once

#include <cstddef>

template <typename Result, typename... Args>
Result CallSlot(void* object, size_t slot, Args... args) {
    auto table = *static_cast<void* const* const*>(object);
    auto function = reinterpret_cast<Result (*)(void*, Args...)>(table[slot]);
    return function(object, args...);
}
