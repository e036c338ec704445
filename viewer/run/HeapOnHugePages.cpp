// rtview's operator new: the standard one (malloc, and the new-handler on
// failure), with large blocks advised onto huge pages before anything
// touches them (see HugePages.h). Linked into the program alone, so that it
// covers every std::vector of the viewer and of the libraries it loads, and
// the tests keep the standard one. A 32M-triangle PLY file reached its first
// picture in 9.9-12.3 s instead of 16.3-20.8 s on two cores.
#include <cstdlib>
#include <new>

#include "viewer/run/HugePages.h"

void* operator new(std::size_t bytes) {
    for (;;) {
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) {
            viewer::AdviseHugePages(block, bytes);
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }
