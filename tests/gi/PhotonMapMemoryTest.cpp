// A photon map that cannot be allocated reports it instead of ending the
// process, and the driver whose Initialize it fails stays usable. This
// binary replaces the global operator new to fail on demand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "gi/PhotonMap.h"
#include "tests/common/DriverFixture.h"

using namespace rt;

namespace {

// The allocation, counted from 1, that fails next; 0 when none should.
int failingAllocation = 0;
// The size of the next allocation to fail; 0 when none should.
std::size_t failingSize = 0;

void* Allocate(std::size_t size) {
    if (failingAllocation > 0 && --failingAllocation == 0) throw std::bad_alloc();
    if (failingSize != 0 && size == failingSize) {
        failingSize = 0;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class FailedAllocation : public testing::TestWithParam<int> {};

// The photons, their copy in heap order and each of the three work arrays
// of the balance.
INSTANTIATE_TEST_SUITE_P(PhotonMap, FailedAllocation, testing::Values(1, 2, 3, 4, 5));

TEST_P(FailedAllocation, ThrowsOutOfMemory) {
    std::string message;
    failingAllocation = GetParam();
    try {
        PhotonMap map(240001);
        failingAllocation = 0;
        FAIL() << "the map was created";
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    failingAllocation = 0;
    EXPECT_EQ(message, "Out of memory initializing photon map");
}

TEST(PhotonMap, CreatedWhenMemoryAllows) {
    PhotonMap map(240001);
    EXPECT_EQ(map.Capacity(), 240001);
}

// The driver's map is for 240000 photons (plus the unused slot and slot 0)
// from 60000 directions; each of its blocks, failing, fails Initialize.
struct DriverBlock {
    const char* name;
    std::size_t size;
};

std::ostream& operator<<(std::ostream& out, const DriverBlock& block) { return out << block.name; }

class DriverPhotonMap : public DriverFixture, public testing::WithParamInterface<DriverBlock> {};

INSTANTIATE_TEST_SUITE_P(
    Initialize, DriverPhotonMap,
    testing::Values(DriverBlock{"Photons", 240002 * sizeof(Photon)},
                    DriverBlock{"BalanceWork", 240002 * sizeof(int32_t)},
                    DriverBlock{"EmissionDirections", 60000 * sizeof(Vec3)}),
    [](const auto& info) { return info.param.name; });

TEST_P(DriverPhotonMap, FailsInitializeAndLeavesADriverThatRunsAndReleases) {
    failingSize = GetParam().size;
    const std::string error = OpenFailing();
    const bool failed = failingSize == 0;
    failingSize = 0;
    ASSERT_TRUE(failed) << "no allocation of " << GetParam().size << " bytes";
    EXPECT_EQ(error, "Out of memory initializing photon map");

    BeginScene(0, 0, 1);
    driver->RenderFrame();
    driver->Present();
    Open();
    driver->RenderFrame();
}

} // namespace
