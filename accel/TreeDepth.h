// The deepest level of the tree (the root is level 1). It bounds the build's
// recursion and the size of the traversal's fixed stack.
#pragma once

#include <cstdint>

namespace rt {

inline constexpr uint32_t kMaxTreeDepth = 60;

} // namespace rt
