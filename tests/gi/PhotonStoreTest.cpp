// Filling the photon map: capacity, reset.
#include <gtest/gtest.h>

#include <stdexcept>

#include "gi/PhotonMap.h"
#include "tests/gi/PhotonCloud.h"

namespace rt {

namespace {

// Nine photons go into room for six. The first six are kept in the order they were stored, and
// after Balance a tight query at each of the last three positions finds nothing, so overflow drops
// photons instead of overwriting earlier ones.
TEST(PhotonMap, StoreBeyondCapacityDropsThePhoton) {
    const std::vector<Photon> photons = photon_test::RandomPhotons(9, 3);
    PhotonMap map(6);
    photon_test::StoreAll(map, photons);
    ASSERT_EQ(map.StoredCount(), 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(map.Photons()[size_t(k)].position.x, photons[size_t(k)].position.x);
    }

    map.Balance();
    for (size_t k = 6; k < photons.size(); ++k) {
        PhotonQuery query(photons[k].position, 1e-3f, 1);
        map.LocateNearest(query);
        EXPECT_EQ(query.found, 0) << "dropped photon " << k << " was found";
    }
}

// With capacity 0, both Store and Balance must be harmless and leave no photons at all.
TEST(PhotonMap, AMapWithoutRoomStoresNothing) {
    PhotonMap map(0);
    map.Store({1, 1, 1}, {0, 0, 0}, {0, -1, 0});
    map.Balance();
    EXPECT_EQ(map.StoredCount(), 0);
    EXPECT_TRUE(map.Photons().empty());
}

// Reset clears the count but keeps the room at four, so storing five more afterwards still keeps
// exactly four.
TEST(PhotonMap, ResetEmptiesAndKeepsTheCapacity) {
    PhotonMap map(4);
    photon_test::StoreAll(map, photon_test::RandomPhotons(4, 5));
    map.ResetPhotons();
    EXPECT_EQ(map.StoredCount(), 0);
    photon_test::StoreAll(map, photon_test::RandomPhotons(5, 6));
    EXPECT_EQ(map.StoredCount(), 4);
    EXPECT_EQ(map.Capacity(), 4);
}

TEST(PhotonMap, RefusesANegativeCapacity) {
    EXPECT_THROW(PhotonMap(-1), std::invalid_argument);
}

} // namespace

} // namespace rt
