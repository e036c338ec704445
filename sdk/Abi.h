// Conventions shared by every class that crosses the plug-in boundary.
//
// The host was compiled against fixed vtable layouts, so these classes follow
// rules that keep every compiler on them: virtual functions declared in slot
// order, single inheritance, no virtual destructors (GCC and Clang emit two
// vtable entries for one, MSVC one; the deleting destructor is an ordinary
// virtual function instead), no overloaded virtuals, fixed-width types.
#pragma once

#include <cstdint>

// A slot the driver never calls. It keeps the named slots on their numbers;
// the empty body spares hosts from writing one.
#define CORVANE_RESERVED_SLOT(n) \
    virtual void reservedSlot##n() {}

// The "deleting destructor" slot: bit 0 of the flag frees the memory.
namespace CorvaneC_SDK_105 {
inline constexpr uint32_t kDeleteMemory = 1;
}
