// Memory for the renderer's big arrays (triangle records, tree nodes, corner
// copies, the build's scratch), on 2 MB pages where the system hands them out
// on request: the build touches every page of them once, and a 4 KB page
// costs a fault each. Also how much memory the machine has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace platform {

// Every block starts on a cache line.
inline constexpr std::size_t kLargeBlockAlignment = 64;
// Blocks of this size and more are mapped on their own, on a 2 MB boundary,
// on huge pages where Linux offers them. Smaller ones come from the heap,
// whose recycled memory costs no faults at all when the soup is rebuilt.
inline constexpr std::size_t kLargeBlockFrom = std::size_t{16} << 20;

// A block of `bytes`, null when there is no room.
void* AllocateLarge(std::size_t bytes);
// Gives back a block of AllocateLarge with the size it was asked for.
void FreeLarge(void* block, std::size_t bytes);
// Bytes from..to - 1 of a block of AllocateLarge of `bytes` will not be read
// again: the system may take back the pages wholly among them, and with them
// their values. Where blocks come from the heap it takes nothing.
void DiscardLarge(void* block, std::size_t bytes, std::size_t from, std::size_t to);

// The machine's physical memory in bytes; 0 when the system does not say.
std::uint64_t PhysicalMemory();

// Room for `count` T, null when there is none or the size would overflow.
template <class T>
T* AllocateElements(std::size_t count) {
    if (count > std::size_t(-1) / sizeof(T)) return nullptr;
    return static_cast<T*>(AllocateLarge(count * sizeof(T)));
}

// For std::vector and its kin.
template <class T>
struct LargeAllocator {
    using value_type = T;
    static_assert(alignof(T) <= kLargeBlockAlignment);

    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}

    T* allocate(std::size_t count) {
        T* block = AllocateElements<T>(count);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    void deallocate(T* block, std::size_t count) { FreeLarge(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const LargeAllocator<U>&) const { return true; }
};

// An array of `count` T in a large block, its elements left unconstructed
// until assigned (T must be trivially copyable); null when empty or when
// there is no room.
template <class T>
class LargeArray {
    static_assert(alignof(T) <= kLargeBlockAlignment && std::is_trivially_copyable_v<T>);

public:
    LargeArray() = default;
    explicit LargeArray(std::size_t count)
        : elements(count == 0 ? nullptr : AllocateElements<T>(count), Free{count * sizeof(T)}) {}

    T* get() const { return elements.get(); }
    explicit operator bool() const { return elements != nullptr; }
    T& operator[](std::size_t i) const { return elements[i]; }
    void reset() { elements.reset(); }
    // Elements first..end - 1 will not be read again; see DiscardLarge.
    void Discard(std::size_t first, std::size_t end) {
        DiscardLarge(elements.get(), elements.get_deleter().bytes, first * sizeof(T), end * sizeof(T));
    }

private:
    struct Free {
        std::size_t bytes = 0;
        void operator()(T* block) const { FreeLarge(block, bytes); }
    };
    std::unique_ptr<T[], Free> elements;
};

} // namespace platform
