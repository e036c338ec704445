// Large blocks are advised onto huge pages, whole pages only: the pages a
// block shares with its neighbours, and small blocks, are left as they are.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "viewer/run/HugePages.h"

namespace {

// Whether the mapping that holds `address` carries the advice: its VmFlags
// in /proc/self/smaps list "hg".
bool AdvisedHuge(const char* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool holds = false;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream heading(line);
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        if (heading >> std::hex >> start >> dash >> end && dash == '-') {
            holds = at >= start && at < end;
        } else if (holds && line.rfind("VmFlags:", 0) == 0) {
            return (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return false;
}

// Fresh pages, as the heap maps a large block, given back at the end.
class FreshPages {
public:
    explicit FreshPages(std::size_t bytes)
        : bytes(bytes), start(static_cast<char*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
    ~FreshPages() { munmap(start, bytes); }
    char* get() const { return start; }

private:
    std::size_t bytes;
    char* start;
};

class HugePages : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
            GTEST_SKIP() << "this kernel has no transparent huge pages";
    }
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
};

TEST_F(HugePages, AdviseTheWholePagesOfALargeBlockOnly) {
    const std::size_t bytes = 4 * viewer::kHugePagesFrom;
    FreshPages pages(bytes);
    ASSERT_NE(pages.get(), MAP_FAILED);
    // A block as the heap hands it out: past a header, ending short of a
    // page.
    viewer::AdviseHugePages(pages.get() + 16, bytes - 32);
    const struct {
        const char* page;
        std::size_t at;
        bool advised;
    } probes[] = {
        {"first, shared with what lies before", 0, false},
        {"second", page, true},
        {"middle", bytes / 2, true},
        {"last whole", bytes - 2 * page, true},
        {"last, shared with what follows", bytes - page, false},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(AdvisedHuge(pages.get() + probe.at), probe.advised) << probe.page << " page";
}

TEST_F(HugePages, LeaveABlockBelowTheThresholdAsItIs) {
    const std::size_t bytes = viewer::kHugePagesFrom;
    FreshPages pages(bytes);
    ASSERT_NE(pages.get(), MAP_FAILED);
    viewer::AdviseHugePages(pages.get(), bytes - 1);
    EXPECT_FALSE(AdvisedHuge(pages.get() + bytes / 2));
    viewer::AdviseHugePages(pages.get(), bytes);
    EXPECT_TRUE(AdvisedHuge(pages.get() + bytes / 2));
}

} // namespace
