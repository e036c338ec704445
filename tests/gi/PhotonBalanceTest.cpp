// Balancing the photon map into a kd-tree in heap order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <span>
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

// Jensen's balance as plainly as it can be written: a quickselect whose
// partition is the two-scan loop, over slot numbers and coordinates.
class PlainBalance {
public:
    explicit PlainBalance(const std::vector<Photon>& photons) : stored(photons) {
        const int32_t n = int32_t(photons.size());
        slots.resize(size_t(n) + 1);
        heap.resize(size_t(n) + 1);
        axes.resize(size_t(n) + 1);
        Vec3 low(1e8f, 1e8f, 1e8f), high(-1e8f, -1e8f, -1e8f);
        for (int32_t k = 1; k <= n; ++k) {
            slots[size_t(k)] = k;
            low = Min(low, photons[size_t(k - 1)].position);
            high = Max(high, photons[size_t(k - 1)].position);
        }
        if (n >= 2) Segment(1, 1, n, low, high);
        if (n == 1) heap[1] = 1;
    }

    // The photon, with its axis, that heap slot `slot` should hold.
    Photon At(int32_t slot) const {
        Photon p = stored[size_t(heap[size_t(slot)] - 1)];
        p.splitAxis = axes[size_t(heap[size_t(slot)])];
        return p;
    }

private:
    float Key(int32_t k, int axis) const { return stored[size_t(slots[size_t(k)] - 1)].position[axis]; }

    void Segment(int32_t node, int32_t first, int32_t last, Vec3 low, Vec3 high) {
        const int32_t n = last - first + 1;
        int32_t m = 1;
        while (4 * m <= n) m *= 2;
        const int32_t median = 3 * m <= n ? 2 * m + first - 1 : last - m + 1;
        const Vec3 extent = high - low;
        const int axis = extent.x > extent.y && extent.x > extent.z ? 0 : extent.y > extent.z ? 1 : 2;

        int32_t left = first, right = last;
        while (right > left) {
            const float pivot = Key(right, axis);
            int32_t i = left - 1, j = right;
            for (;;) {
                while (Key(++i, axis) < pivot) {}
                while (Key(--j, axis) > pivot && j > left) {}
                if (i >= j) break;
                std::swap(slots[size_t(i)], slots[size_t(j)]);
            }
            std::swap(slots[size_t(i)], slots[size_t(right)]);
            if (i >= median) right = i - 1;
            if (i <= median) left = i + 1;
        }
        heap[size_t(node)] = slots[size_t(median)];
        axes[size_t(slots[size_t(median)])] = int16_t(axis);
        const float plane = Key(median, axis);
        if (median > first) {
            Vec3 below = high;
            below[axis] = plane;
            if (first < median - 1) Segment(2 * node, first, median - 1, low, below);
            else heap[size_t(2 * node)] = slots[size_t(first)];
        }
        if (median < last) {
            Vec3 above = low;
            above[axis] = plane;
            if (median + 1 < last) Segment(2 * node + 1, median + 1, last, above, high);
            else heap[size_t(2 * node + 1)] = slots[size_t(last)];
        }
    }

    const std::vector<Photon>& stored;
    std::vector<int32_t> slots, heap;
    std::vector<int16_t> axes;
};

struct TiedCloud {
    const char* name;
    int32_t count;
    int32_t grid;  // each coordinate takes one of this many values
};

std::ostream& operator<<(std::ostream& out, const TiedCloud& cloud) { return out << cloud.name; }

class BalanceOrder : public testing::TestWithParam<TiedCloud> {};

// Which of several photons with the same coordinate becomes a node, and
// which side the others go to, is up to the partition's exchanges: the map's
// order after a pass is kept from one version to the next, so they must stay
// those of the plain loop.
INSTANTIATE_TEST_SUITE_P(PhotonMap, BalanceOrder,
                         testing::Values(TiedCloud{"Distinct", 3000, 0},
                                         TiedCloud{"FewValues", 3000, 3},
                                         TiedCloud{"Grid", 20000, 17},
                                         TiedCloud{"OnePoint", 500, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_P(BalanceOrder, IsThatOfThePlainMedianSplit) {
    const TiedCloud cloud = GetParam();
    std::vector<Photon> photons = RandomPhotons(cloud.count, uint32_t(cloud.count));
    if (cloud.grid > 0)
        for (Photon& p : photons)
            for (int axis = 0; axis < 3; ++axis)
                p.position[axis] = std::floor((p.position[axis] + 1) * 0.5f * float(cloud.grid));
    PhotonMap map(cloud.count);
    StoreAll(map, photons);
    map.Balance();

    const PlainBalance plain(photons);
    const std::span<const Photon> slots = map.Photons();
    for (int32_t slot = 1; slot <= cloud.count; ++slot) {
        const Photon expected = plain.At(slot);
        const Photon& p = slots[size_t(slot - 1)];
        ASSERT_EQ(Contents(p), Contents(expected)) << "slot " << slot;
        ASSERT_EQ(p.splitAxis, expected.splitAxis) << "slot " << slot;
    }
}

} // namespace

} // namespace rt
