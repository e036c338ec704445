// Balancing the photon map into a kd-tree in heap order.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "gi/PhotonMap.h"
#include "tests/gi/PhotonCloud.h"

namespace rt {

namespace {

using photon_test::RandomPhotons;
using photon_test::StoreAll;

// Everything a photon carries except the axis that Balance sets.
auto Contents(const Photon& p) {
    return std::make_tuple(p.position.x, p.position.y, p.position.z, p.direction.x, p.direction.y,
                           p.direction.z, p.power.x, p.power.y, p.power.z);
}

std::vector<decltype(Contents(Photon{}))> SortedContents(std::span<const Photon> photons) {
    std::vector<decltype(Contents(Photon{}))> contents;
    for (const Photon& p : photons) contents.push_back(Contents(p));
    std::sort(contents.begin(), contents.end());
    return contents;
}

// Every photon lies on the correct side of the split plane of each of its
// ancestors: low side below a left child, high side below a right one.
void ExpectHeapOrder(const PhotonMap& map) {
    const std::span<const Photon> slots = map.Photons();
    const auto at = [&](int32_t slot) -> const Photon& { return slots[size_t(slot - 1)]; };
    for (int32_t slot = 2; slot <= map.StoredCount(); ++slot) {
        const Vec3 position = at(slot).position;
        for (int32_t child = slot; child > 1; child /= 2) {
            const Photon& ancestor = at(child / 2);
            const int axis = ancestor.splitAxis;
            ASSERT_GE(axis, 0);
            ASSERT_LE(axis, 2);
            if (child % 2 == 0) {
                ASSERT_LE(position[axis], ancestor.position[axis]) << "slot " << slot << " under " << child / 2;
            } else {
                ASSERT_GE(position[axis], ancestor.position[axis]) << "slot " << slot << " under " << child / 2;
            }
        }
    }
}

// A search for the single nearest photon at each photon's own position
// finds a photon there.
void ExpectEveryPhotonFound(const PhotonMap& map) {
    for (const Photon& p : map.Photons()) {
        PhotonQuery query(p.position, 1e-3f, 1);
        map.LocateNearest(query);
        ASSERT_EQ(query.found, 1);
        const Vec3 found = query.photons[1]->position;
        ASSERT_TRUE(found.x == p.position.x && found.y == p.position.y && found.z == p.position.z);
    }
}

class BalanceSizes : public testing::TestWithParam<int32_t> {};

// 10 photons once hid slots 8, 9 and 10 from every search.
INSTANTIATE_TEST_SUITE_P(PhotonMap, BalanceSizes, testing::Values(0, 1, 2, 3, 7, 10, 16, 1000));

TEST_P(BalanceSizes, KeepsThePhotonsInHeapOrderAndFindsEachOne) {
    const int32_t n = GetParam();
    const std::vector<Photon> photons = RandomPhotons(n, uint32_t(n) + 1);
    PhotonMap map(n);
    StoreAll(map, photons);
    map.Balance();

    ASSERT_EQ(map.StoredCount(), n);
    EXPECT_EQ(SortedContents(map.Photons()), SortedContents(photons));
    ExpectHeapOrder(map);
    ExpectEveryPhotonFound(map);
}

TEST(PhotonMap, BalancesFlatCloudsAndRepeatedPositions) {
    // Photons on a floor (one axis without extent) and every position taken
    // by several photons at once: the ties of the median split.
    std::vector<Photon> photons = RandomPhotons(300, 7, {-1, 0, -1}, {1, 0, 1});
    for (size_t k = 100; k < photons.size(); ++k) photons[k].position = photons[k % 100].position;
    PhotonMap map(int32_t(photons.size()));
    StoreAll(map, photons);
    map.Balance();

    EXPECT_EQ(SortedContents(map.Photons()), SortedContents(photons));
    ExpectHeapOrder(map);
    ExpectEveryPhotonFound(map);
}

TEST(PhotonMap, RebalancesAfterAReset) {
    PhotonMap map(500);
    StoreAll(map, RandomPhotons(500, 11));
    map.Balance();
    map.ResetPhotons();
    EXPECT_EQ(map.StoredCount(), 0);

    const std::vector<Photon> second = RandomPhotons(333, 12, {5, 5, 5}, {6, 9, 6});
    StoreAll(map, second);
    map.Balance();
    EXPECT_EQ(SortedContents(map.Photons()), SortedContents(second));
    ExpectHeapOrder(map);
    ExpectEveryPhotonFound(map);
}

} // namespace

} // namespace rt
