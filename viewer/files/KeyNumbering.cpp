/*
 * Numbers keys by linear probing over a power-of-two table of slots. Each slot holds a number that
 * indexes `keys`, so each distinct key is stored once. Number either finds a key or appends it,
 * doubling the table to keep it at most half full. TakeKeys hands the list over and leaves an
 * empty table that can be used again.
 */
#include "viewer/files/KeyNumbering.h"

#include <bit>

namespace viewer {

namespace {

constexpr uint32_t kEmpty = ~0u;
constexpr std::size_t kSmallestTable = 64;

} // namespace

// Room for twice the expected keys plus the smallest table, rounded up to a power of two so the
// mask works: 100 expected keys give bit_ceil(264) = 512 slots.
KeyNumbering::KeyNumbering(std::size_t expectedKeys) {
    keys.reserve(expectedKeys);
    Rehash(std::bit_ceil(expectedKeys * 2 + kSmallestTable));
}

// With 64 slots, 32 keys fit, and the 33rd doubles the table to 128 before it is placed.
uint32_t KeyNumbering::Number(const Key& key) {
    // Kept at most half full, so that probe runs stay short.
    if ((keys.size() + 1) * 2 > slots.size()) Rehash(slots.size() * 2);
    const std::size_t mask = slots.size() - 1;
    // A free slot always turns up, because the table is never more than half full.
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t number = slots[slot];
        if (number == kEmpty) {
            slots[slot] = uint32_t(keys.size());
            keys.push_back(key);
            return slots[slot];
        }
        if (keys[number] == key) return number;
    }
}

std::vector<KeyNumbering::Key> KeyNumbering::TakeKeys() {
    std::vector<Key> taken = std::move(keys);
    keys = {};
    slots.assign(kSmallestTable, kEmpty);
    return taken;
}

std::size_t KeyNumbering::Hash(const Key& key) {
    uint64_t hash = key[0] * 0x9E3779B97F4A7C15ull;
    hash = (hash ^ key[1]) * 0xC2B2AE3D27D4EB4Full;
    hash = (hash ^ key[2]) * 0x165667B19E3779F9ull;
    return std::size_t(hash ^ (hash >> 29));
}

void KeyNumbering::Rehash(std::size_t size) {
    slots.assign(size, kEmpty);
    const std::size_t mask = size - 1;
    for (uint32_t number = 0; number < keys.size(); ++number) {
        std::size_t slot = Hash(keys[number]) & mask;
        while (slots[slot] != kEmpty) slot = (slot + 1) & mask;
        slots[slot] = number;
    }
}

} // namespace viewer
