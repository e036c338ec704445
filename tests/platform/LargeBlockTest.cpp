/*
 * Tests the platform's large-block memory: raw blocks from AllocateLarge, DiscardLarge and
 * FreeLarge, the typed LargeArray, the LargeAllocator under std::vector, and PhysicalMemory. Fill
 * writes a byte pattern that depends only on each byte's offset, and Holds checks that a range
 * still carries it. That is how the tests show that discarding a range leaves its neighbours
 * intact and that a growing vector keeps its elements. The parameterised sizes sit on both sides
 * of kLargeBlockFrom, so both kinds of block are covered. Each allocation is freed with the same
 * size it was allocated with.
 */
#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 1 << 20 = 1048576 bytes. It serves as the 2 MiB boundary expected on Linux and as the margin
// past the threshold.
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

bool StartsOn(const void* block, std::size_t boundary) {
    // A block starts on a boundary when its address leaves no remainder. For example, address
    // 0x200040 starts on 64 but not on 2 MiB.
    return reinterpret_cast<std::uintptr_t>(block) % boundary == 0;
}

// The byte is i * 7 + 3 reduced to 8 bits: i = 0 gives 3, and i = 37 gives 262, which wraps to 6.
// Because 7 is odd, the 256 offsets of any run get 256 different bytes, so a block shifted by a
// few bytes fails Holds.
unsigned char PatternAt(std::size_t i) { return static_cast<unsigned char>(i * 7 + 3); }

void Fill(unsigned char* block, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) block[i] = PatternAt(i);
}

// Bytes from..to - 1 still hold what Fill wrote.
bool Holds(const unsigned char* block, std::size_t from, std::size_t to) {
    // An empty range, where from equals to, holds trivially.
    for (std::size_t i = from; i < to; ++i)
        if (block[i] != PatternAt(i)) return false;
    return true;
}

// Every byte of the block can be written and reads back.
bool HoldsItsBytes(unsigned char* block, std::size_t bytes) {
    // For a 0-byte block nothing is written or checked, and the result is true.
    Fill(block, bytes);
    return Holds(block, 0, bytes);
}

} // namespace

// Each test receives a byte count from the list below.
class LargeBlockSize : public testing::TestWithParam<std::size_t> {};

// Both sides of the threshold, and sizes that end mid-page.
INSTANTIATE_TEST_SUITE_P(Platform, LargeBlockSize,
                         testing::Values(0, 1, 4095, platform::kLargeBlockFrom - 1,
                                         platform::kLargeBlockFrom,
                                         platform::kLargeBlockFrom + 2 * kMegabyte + 12345));

TEST_P(LargeBlockSize, IsWholeAndStartsOnACacheLine) {
    const std::size_t bytes = GetParam();
    void* block = platform::AllocateLarge(bytes);
    // Even a request for 0 bytes must return a block that is not null.
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(StartsOn(block, platform::kLargeBlockAlignment));
#if defined(__linux__)
    // On Linux a block at or past the threshold must also start on a 2 MiB boundary.
    if (bytes >= platform::kLargeBlockFrom) {
        EXPECT_TRUE(StartsOn(block, 2 * kMegabyte));
    }
#endif
    EXPECT_TRUE(HoldsItsBytes(static_cast<unsigned char*>(block), bytes));
    // FreeLarge is given the same size that AllocateLarge was given.
    platform::FreeLarge(block, bytes);
}

// Discarding a range that starts and ends mid-page, on either kind of
// block, leaves the bytes around it as they were.
TEST_P(LargeBlockSize, DiscardKeepsTheBytesAroundTheRange) {
    const std::size_t bytes = GetParam();
    auto* block = static_cast<unsigned char*>(platform::AllocateLarge(bytes));
    ASSERT_NE(block, nullptr);
    Fill(block, bytes);
    // min and max keep 0 <= from <= to <= bytes. For bytes = 4095: from = min(4095, 820) = 820 and
    // to = max(820, 4095 - 585) = 3510. For bytes 0 and 1 the range is empty.
    const std::size_t from = std::min(bytes, bytes / 5 + 1), to = std::max(from, bytes - bytes / 7);
    platform::DiscardLarge(block, bytes, from, to);
    EXPECT_TRUE(Holds(block, 0, from));
    EXPECT_TRUE(Holds(block, to, bytes));
    // What is left stays in use.
    EXPECT_TRUE(HoldsItsBytes(block, bytes));
    platform::FreeLarge(block, bytes);
}

// The array counts in elements, the block in bytes.
TEST(LargeBlock, ArrayDiscardKeepsTheElementsAroundTheRange) {
    struct Odd {
        uint32_t value[3];  // 12 bytes: elements straddle pages
    };
    // The array holds 1000 more elements than fit below kLargeBlockFrom, so it is a large block.
    const std::size_t count = platform::kLargeBlockFrom / sizeof(Odd) + 1000;
    platform::LargeArray<Odd> array(count);
    ASSERT_TRUE(array);
    for (std::size_t i = 0; i < count; ++i) array[i] = {{uint32_t(i), uint32_t(i) + 1, uint32_t(i) + 2}};
    // Elements first..end - 1 are discarded; 1001 elements before them and 999 after them must
    // keep their values.
    const std::size_t first = 1001, end = count - 999;
    array.Discard(first, end);
    // An element is kept when it still holds i, i + 1 and i + 2 as written above.
    auto keeps = [&](std::size_t i) {
        return array[i].value[0] == uint32_t(i) && array[i].value[1] == uint32_t(i) + 1 &&
               array[i].value[2] == uint32_t(i) + 2;
    };
    for (std::size_t i = 0; i < first; ++i) ASSERT_TRUE(keeps(i)) << i;
    for (std::size_t i = end; i < count; ++i) ASSERT_TRUE(keeps(i)) << i;
}

TEST(LargeBlock, NoRoomAnswersNothing) {
    // Half the address space cannot be provided, so the answer is null rather than an exception.
    EXPECT_EQ(platform::AllocateLarge(std::size_t(-1) / 2), nullptr);
    // A quarter of SIZE_MAX elements of 8 bytes each has a byte count past what size_t holds, and
    // the array must report failure. A zero-element array, on the next line, must do the same.
    EXPECT_FALSE(platform::LargeArray<uint64_t>(std::size_t(-1) / 4));
    EXPECT_FALSE(platform::LargeArray<uint64_t>(0));
    // Freeing null with a large size must return quietly.
    platform::FreeLarge(nullptr, platform::kLargeBlockFrom);
}

TEST(LargeBlock, VectorKeepsItsElementsAcrossTheThreshold) {
    struct alignas(64) Line {
        uint32_t value[16];
    };
    std::vector<Line, platform::LargeAllocator<Line>> lines;
    // The count is (kLargeBlockFrom + 1 MiB) / 64 elements of 64 bytes, so the vector's storage
    // ends up past the threshold.
    const auto count = uint32_t((platform::kLargeBlockFrom + kMegabyte) / sizeof(Line));
    for (uint32_t i = 0; i < count; ++i) {
        lines.push_back({});
        lines.back().value[i % 16] = i;
        // Each push may move the storage, so the alignment of the 64-byte elements is checked
        // after every push.
        ASSERT_TRUE(StartsOn(lines.data(), alignof(Line)));
    }
    // Every element keeps the value written into slot i % 16 through each reallocation.
    for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(lines[i].value[i % 16], i) << i;
}

#if defined(__linux__)
// The kernel's own count, MemTotal in /proc/meminfo.
TEST(PhysicalMemory, IsWhatTheKernelCounts) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key, unit;
    uint64_t kilobytes = 0;
    // The loop reads key, number and unit triples until it reaches MemTotal:. It also stops when a
    // read fails, which the assertion then reports.
    while (meminfo >> key >> kilobytes >> unit && key != "MemTotal:") {}
    ASSERT_EQ(key, "MemTotal:");
    // /proc/meminfo counts kilobytes of 1024 bytes each.
    EXPECT_EQ(platform::PhysicalMemory(), kilobytes * 1024);
}
#endif
