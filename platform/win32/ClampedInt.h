// Win32 takes sizes, heights and lengths as int; the platform interface's
// are unsigned. Values past INT_MAX become INT_MAX, which the system refuses
// like any other impossible size, instead of wrapping to a negative one.
#pragma once

#include <climits>
#include <type_traits>

namespace platform::win32 {

template <typename Unsigned>
int ClampedInt(Unsigned value) {
    static_assert(std::is_unsigned_v<Unsigned>);
    return value > static_cast<Unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

} // namespace platform::win32
