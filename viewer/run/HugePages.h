// Huge pages for the large arrays of a model being loaded. Each fresh page
// costs a fault when first touched, and loading a model of tens of millions
// of triangles fills gigabytes of new arrays (read, mended, given normals);
// on 4 KB pages the faults took nearly as long as the work. Where Linux
// gives 2 MB pages only on request, rtview asks for them for every large
// block its heap hands out (see HeapOnHugePages.cpp).
#pragma once

#include <cstddef>

namespace viewer {

// Blocks from this size on are advised: they hold at least one whole 2 MB
// page, and the call costs nothing beside filling them.
inline constexpr std::size_t kHugePagesFrom = std::size_t{4} << 20;

// Asks that the whole pages of a block not yet touched be backed by huge
// pages. Only advice: where the system keeps none, or the block is smaller
// than kHugePagesFrom, nothing changes.
void AdviseHugePages(void* block, std::size_t bytes);

} // namespace viewer
