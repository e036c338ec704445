#include "viewer/run/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace viewer {

void AdviseHugePages(void* block, std::size_t bytes) {
    if (block == nullptr || bytes < kHugePagesFrom) return;
    static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    // madvise takes whole pages; the block's first and last may be shared.
    const std::uintptr_t start = (begin + kPage - 1) / kPage * kPage;
    const std::uintptr_t end = (begin + bytes) / kPage * kPage;
    if (start < end) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace viewer
