/*
 * Tests AddressMap, a map keyed by pointers, by checking it against std::map and by pinning down
 * its iteration order, its null key and its missing-key answers. The randomised suite runs the
 * same seeded mix of operations on both maps and compares size after every step and full contents
 * at the end. Contents puts the map's entries into a std::map so that they can be compared
 * whatever order the map iterates in.
 */
#include "base/AddressMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

namespace rt {

namespace {

using Map = AddressMap<const int*, int>;

// The map's entries, whatever its order.
std::map<const int*, int> Contents(const Map& map) {
    std::map<const int*, int> contents;
    // emplace fails on a repeated key, so this also checks that iteration never yields the same
    // key twice.
    for (const auto& [key, value] : map) EXPECT_TRUE(contents.emplace(key, value).second);
    return contents;
}

// Seeded random insertions, assignments, erasures, lookups and clears on
// keys from a pool small enough to collide and to be erased while present,
// each step checked against std::map. Several sizes of pool cross the
// table's growth at different fill levels.
class AgainstStdMap : public testing::TestWithParam<int> {};

TEST_P(AgainstStdMap, AnswersAsAnOrderedMapDoes) {
    const int poolSize = GetParam();
    std::vector<int> pool(static_cast<size_t>(poolSize));
    // The seed is the pool size, so each instantiation replays the same sequence on every run.
    std::mt19937 random(static_cast<uint32_t>(poolSize));
    std::uniform_int_distribution<int> pick(0, poolSize - 1), action(0, 99);
    Map map;
    std::map<const int*, int> expected;
    for (int step = 0; step < 20000; ++step) {
        // Only the addresses of the pool's ints are used as keys; the ints themselves are never
        // read.
        const int* key = &pool[static_cast<size_t>(pick(random))];
        const int roll = action(random);
        // The roll splits the steps into 45% assignments, 15% increments, 30% erasures, 9% lookups
        // and 1% clears.
        if (roll < 45) {
            map.insert_or_assign(key, step);
            expected.insert_or_assign(key, step);
        } else if (roll < 60) {
            // operator[] on a missing key must insert a zero value before the increment, as
            // std::map does, or the sizes part.
            map[key] += 1;
            expected[key] += 1;
        } else if (roll < 90) {
            ASSERT_EQ(map.erase(key), expected.erase(key)) << "step " << step;
        } else if (roll < 99) {
            ASSERT_EQ(map.count(key), expected.count(key)) << "step " << step;
            if (expected.count(key) != 0) {
                ASSERT_EQ(map.at(key), expected.at(key));
            }
        } else {
            map.clear();
            expected.clear();
        }
        ASSERT_EQ(map.size(), expected.size()) << "step " << step;
    }
    EXPECT_EQ(Contents(map), expected);
}

// A pool of 1 keeps hitting one key, and 1000 keys spread out enough to make the table grow.
INSTANTIATE_TEST_SUITE_P(PoolSizes, AgainstStdMap, testing::Values(1, 7, 64, 1000));

TEST(AddressMap, KeepsInsertionOrderUntilAnErasure) {
    int a = 0, b = 0, c = 0;
    Map map;
    map[&c] = 1;
    map[&a] = 2;
    map[&b] = 3;
    map.insert_or_assign(&c, 4);  // an assignment keeps the entry's place
    std::vector<std::pair<const int*, int>> seen(map.begin(), map.end());
    EXPECT_EQ(seen, (std::vector<std::pair<const int*, int>>{{&c, 4}, {&a, 2}, {&b, 3}}));
    // The expectation below shows the rule: erasing an entry moves the last entry into its place,
    // so b moves ahead of a.
    EXPECT_EQ(map.erase(&c), 1u);
    seen.assign(map.begin(), map.end());
    EXPECT_EQ(seen, (std::vector<std::pair<const int*, int>>{{&b, 3}, {&a, 2}}));
}

TEST(AddressMap, NullIsAKeyLikeAnyOther) {
    Map map;
    // On an empty map, the null key must still be looked up and not mistaken for an empty slot.
    EXPECT_EQ(map.find(nullptr), map.end());
    map[nullptr] = 5;
    EXPECT_EQ(map.at(nullptr), 5);
    EXPECT_EQ(map.erase(nullptr), 1u);
    EXPECT_TRUE(map.empty());
}

TEST(AddressMap, AMissingKeyIsNotFound) {
    int present = 0, absent = 0;
    Map map;
    EXPECT_EQ(map.erase(&absent), 0u) << "on a map that never held anything";
    EXPECT_THROW((void)map.at(&absent), std::out_of_range);
    map[&present] = 1;
    EXPECT_EQ(map.find(&absent), map.end());
    EXPECT_EQ(map.count(&absent), 0u);
    EXPECT_THROW((void)map.at(&absent), std::out_of_range);
    map.clear();
    // clear must drop lookups as well as the size.
    EXPECT_EQ(map.find(&present), map.end()) << "after clear";
}

} // namespace

} // namespace rt
