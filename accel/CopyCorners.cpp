/*
 * Copies each triangle's corners into one array, in parallel, when the copy fits a byte budget;
 * otherwise cornerCopies stays empty.
 */
#include <algorithm>
#include <cstdint>

#include "accel/TriangleSoup.h"

namespace rt {

uint64_t TriangleSoup::CornerCopyBudget() {
    return std::min(kCornerCopyBudget, platform::PhysicalMemory() / 8);
}

void TriangleSoup::CopyCorners(uint64_t budget) {
    // Cleared first, so a refused or failed allocation leaves no copies behind.
    cornerCopies.reset();
    // Divides the budget instead of multiplying the count, so the size test cannot overflow.
    if (triangleCount > budget / sizeof(TriangleCorners)) return;
    platform::LargeArray<TriangleCorners> copies(triangleCount);
    if (!copies) return;
    const TriangleRef* refs = records.get();
    const MeshView* views = meshes.data();
    const auto count = static_cast<int64_t>(triangleCount);
#pragma omp parallel for schedule(static)
    for (int64_t i = 0; i < count; ++i)
        copies[uint64_t(i)] = FetchCorners(views[refs[i].meshIndex], refs[i].triangleIndex);
    cornerCopies = std::move(copies);
}

} // namespace rt
