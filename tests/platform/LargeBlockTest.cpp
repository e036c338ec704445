#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

bool StartsOn(const void* block, std::size_t boundary) {
    return reinterpret_cast<std::uintptr_t>(block) % boundary == 0;
}

// Every byte of the block can be written and reads back.
bool HoldsItsBytes(unsigned char* block, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(i * 7 + 3);
    for (std::size_t i = 0; i < bytes; ++i)
        if (block[i] != static_cast<unsigned char>(i * 7 + 3)) return false;
    return true;
}

} // namespace

class LargeBlockSize : public testing::TestWithParam<std::size_t> {};

// Both sides of the threshold, and sizes that end mid-page.
INSTANTIATE_TEST_SUITE_P(Platform, LargeBlockSize,
                         testing::Values(0, 1, 4095, platform::kLargeBlockFrom - 1,
                                         platform::kLargeBlockFrom,
                                         platform::kLargeBlockFrom + 2 * kMegabyte + 12345));

TEST_P(LargeBlockSize, IsWholeAndStartsOnACacheLine) {
    const std::size_t bytes = GetParam();
    void* block = platform::AllocateLarge(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(StartsOn(block, platform::kLargeBlockAlignment));
#if defined(__linux__)
    if (bytes >= platform::kLargeBlockFrom) {
        EXPECT_TRUE(StartsOn(block, 2 * kMegabyte));
    }
#endif
    EXPECT_TRUE(HoldsItsBytes(static_cast<unsigned char*>(block), bytes));
    platform::FreeLarge(block, bytes);
}

TEST(LargeBlock, NoRoomAnswersNothing) {
    EXPECT_EQ(platform::AllocateLarge(std::size_t(-1) / 2), nullptr);
    EXPECT_FALSE(platform::LargeArray<uint64_t>(std::size_t(-1) / 4));
    EXPECT_FALSE(platform::LargeArray<uint64_t>(0));
    platform::FreeLarge(nullptr, platform::kLargeBlockFrom);
}

TEST(LargeBlock, VectorKeepsItsElementsAcrossTheThreshold) {
    struct alignas(64) Line {
        uint32_t value[16];
    };
    std::vector<Line, platform::LargeAllocator<Line>> lines;
    const auto count = uint32_t((platform::kLargeBlockFrom + kMegabyte) / sizeof(Line));
    for (uint32_t i = 0; i < count; ++i) {
        lines.push_back({});
        lines.back().value[i % 16] = i;
        ASSERT_TRUE(StartsOn(lines.data(), alignof(Line)));
    }
    for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(lines[i].value[i % 16], i) << i;
}
