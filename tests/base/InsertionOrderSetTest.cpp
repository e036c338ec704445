#include "base/InsertionOrderSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace rt {

namespace {

using Set = InsertionOrderSet<const int*>;

std::vector<const int*> InOrder(const Set& set) {
    std::vector<const int*> keys;
    set.ForEach([&](const int* key) { keys.push_back(key); });
    return keys;
}

// Seeded random additions and removals, including of keys absent or already
// present, checked after each step against a plain list; the pool sizes make
// the holes close up at different points.
class AgainstPlainList : public testing::TestWithParam<int> {};

TEST_P(AgainstPlainList, KeepsTheOrderOfAddition) {
    const int poolSize = GetParam();
    std::vector<int> pool(static_cast<size_t>(poolSize));
    std::mt19937 random(static_cast<uint32_t>(poolSize));
    std::uniform_int_distribution<int> pick(0, poolSize - 1), action(0, 99);
    Set set;
    std::vector<const int*> expected;
    for (int step = 0; step < 5000; ++step) {
        const int* key = &pool[static_cast<size_t>(pick(random))];
        if (action(random) < 50) {
            set.Add(key);
            if (std::find(expected.begin(), expected.end(), key) == expected.end())
                expected.push_back(key);
        } else {
            set.Remove(key);
            std::erase(expected, key);
        }
        ASSERT_EQ(set.size(), expected.size()) << "step " << step;
        ASSERT_EQ(InOrder(set), expected) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(PoolSizes, AgainstPlainList, testing::Values(1, 7, 100, 3000));

TEST(InsertionOrderSet, TakeAllAnswersTheKeysInOrderAndEmptiesTheSet) {
    std::vector<int> pool(6);
    Set set;
    for (const int& key : pool) set.Add(&key);
    set.Remove(&pool[1]);
    set.Remove(&pool[4]);
    EXPECT_EQ(set.TakeAll(), (std::vector<const int*>{&pool[0], &pool[2], &pool[3], &pool[5]}));
    EXPECT_EQ(set.size(), 0u);
    EXPECT_TRUE(InOrder(set).empty());
    // A key taken out is not removed again, and can come back at the end.
    set.Add(&pool[5]);
    set.Remove(&pool[0]);
    set.Add(&pool[0]);
    EXPECT_EQ(InOrder(set), (std::vector<const int*>{&pool[5], &pool[0]}));
}

} // namespace

} // namespace rt
