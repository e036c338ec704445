#include "platform/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

namespace platform {

namespace {

// Small blocks come from the heap, on whole cache lines like the large ones.
void* AllocateSmall(std::size_t bytes) {
    return ::operator new(bytes == 0 ? 1 : bytes, std::align_val_t{kLargeBlockAlignment}, std::nothrow);
}

void FreeSmall(void* block) { ::operator delete(block, std::align_val_t{kLargeBlockAlignment}); }

} // namespace

#if defined(__linux__)

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

std::size_t PageBytes(std::size_t bytes) {
    return RoundUp(bytes, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
}

} // namespace

// Mapped on its own, one huge page further than asked, and trimmed to start
// on a 2 MB boundary. Its last part short of 2 MB stays on small pages, so
// the block holds no more memory than it was asked for.
void* AllocateLarge(std::size_t bytes) {
    if (bytes < kLargeBlockFrom) return AllocateSmall(bytes);
    const std::size_t length = PageBytes(bytes);
    if (length > std::size_t(-1) - kHugePage) return nullptr;
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t end = start + length + kHugePage;
    if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    // Only advice: where the system keeps no huge pages the block still works.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* block, std::size_t bytes) {
    if (block == nullptr) return;
    if (bytes < kLargeBlockFrom)
        FreeSmall(block);
    else
        munmap(block, PageBytes(bytes));
}

std::uint64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageBytes <= 0) return 0;
    return std::uint64_t(pages) * std::uint64_t(pageBytes);
}

void DiscardLarge(void* block, std::size_t bytes, std::size_t from, std::size_t to) {
    // A heap block shares its first and last pages with other blocks.
    if (block == nullptr || bytes < kLargeBlockFrom) return;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t start = RoundUp(from, page);
    const std::size_t end = std::min(to, bytes) / page * page;
    // Only advice: a refusal merely keeps the pages.
    if (start < end) madvise(static_cast<char*>(block) + start, end - start, MADV_DONTNEED);
}

#else

// Windows hands out large pages only to accounts with a privilege that users
// rarely have: heap blocks.
void* AllocateLarge(std::size_t bytes) { return AllocateSmall(bytes); }

void FreeLarge(void* block, std::size_t) { FreeSmall(block); }

std::uint64_t PhysicalMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

// Decommitting pages under the heap's own blocks would break the heap.
void DiscardLarge(void*, std::size_t, std::size_t, std::size_t) {}

#endif

} // namespace platform
