// rtview's operator new: the standard one (malloc), with large blocks
// advised onto huge pages before anything touches them (see HugePages.h).
// Linked into the program alone, so that it covers every std::vector of the
// viewer and of the libraries it loads, and the tests keep the standard one.
// A 32M-triangle PLY file reached its first picture in 10.3 s instead of
// 17.5 s on two cores; orienting its faces took 1.8 s instead of 4.9.
#include <cstdlib>
#include <new>

#include "viewer/run/HugePages.h"

void* operator new(std::size_t bytes) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    viewer::AdviseHugePages(block, bytes);
    return block;
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }
