// Values by an object's address, for lookups made once per mesh per frame:
// the entries lie side by side in the order they came, found through a table
// of open addressing (linear probing) that holds entry numbers. clear()
// keeps both arrays, so that a frame recorded like the last allocates
// nothing, and a lookup reads two arrays instead of walking a tree.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

template <typename Key, typename Value>
class AddressMap {
    static_assert(std::is_pointer_v<Key>, "keys are addresses");

public:
    using value_type = std::pair<Key, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // In the order of insertion, except that erasing moves the last entry
    // into the hole.
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    const_iterator find(Key key) const {
        if (slots.empty()) return end();
        const uint32_t number = slots[SlotOf(key)].number;
        return number == kEmpty ? end() : begin() + (number - 1);
    }
    // find(key), trying the entry at `guess` first: keys looked up in the
    // order they were inserted are then found without hashing.
    const_iterator find(Key key, size_t guess) const {
        if (guess < entries.size() && entries[guess].first == key) return begin() + guess;
        return find(key);
    }
    size_t count(Key key) const { return find(key) == end() ? 0 : 1; }
    const Value& at(Key key) const {
        const const_iterator found = find(key);
        if (found == end()) throw std::out_of_range("AddressMap::at: no such key");
        return found->second;
    }

    Value& operator[](Key key) { return Entry(key).second; }
    void insert_or_assign(Key key, const Value& value) { Entry(key).second = value; }

    size_t erase(Key key) {
        if (slots.empty()) return 0;
        size_t hole = SlotOf(key);
        if (slots[hole].number == kEmpty) return 0;
        const size_t index = slots[hole].number - 1;
        // Backward-shift deletion: each later entry of the run moves into the
        // hole unless the hole lies before its home slot.
        for (size_t next = (hole + 1) & Mask(); slots[next].number != kEmpty;
             next = (next + 1) & Mask()) {
            const size_t home = HomeOf(entries[slots[next].number - 1].first);
            if (((next - home) & Mask()) >= ((next - hole) & Mask())) {
                slots[hole] = slots[next];
                hole = next;
            }
        }
        slots[hole] = {};
        if (index + 1 != entries.size()) {
            slots[SlotOf(entries.back().first)].number = static_cast<uint32_t>(index + 1);
            entries[index] = std::move(entries.back());
        }
        entries.pop_back();
        return 1;
    }

    void clear() {
        entries.clear();
        std::fill(slots.begin(), slots.end(), Slot{});
    }

private:
    static constexpr uint32_t kEmpty = 0;

    // An entry's number plus one (kEmpty: none) and its key's low bits,
    // which a probe compares before it reads the entry.
    struct Slot {
        uint32_t number = kEmpty;
        uint32_t tag = 0;
    };

    static uint32_t TagOf(Key key) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key)); }

    size_t Mask() const { return slots.size() - 1; }

    // Objects made one after another lie close together, and so do their
    // slots: the page's number is hashed (Fibonacci hashing) and the
    // offset within the page, in cache lines, added, so that a run of such
    // keys shares cache lines of the table.
    size_t HomeOf(Key key) const {
        const uint64_t address = reinterpret_cast<uintptr_t>(key);
        const uint64_t page = (address >> 12) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>((page >> shift) + ((address & 4095) >> 6)) & Mask();
    }

    // The key's slot, or the empty slot where it would go.
    size_t SlotOf(Key key) const {
        const uint32_t tag = TagOf(key);
        size_t slot = HomeOf(key);
        while (slots[slot].number != kEmpty &&
               (slots[slot].tag != tag || entries[slots[slot].number - 1].first != key))
            slot = (slot + 1) & Mask();
        return slot;
    }

    value_type& Entry(Key key) {
        // At most half full, so that runs stay short.
        if (2 * (entries.size() + 1) > slots.size()) Grow();
        const size_t slot = SlotOf(key);
        if (slots[slot].number != kEmpty) return entries[slots[slot].number - 1];
        if (entries.size() >= UINT32_MAX - 1) throw std::length_error("AddressMap: too many keys");
        entries.emplace_back(key, Value{});
        slots[slot] = {static_cast<uint32_t>(entries.size()), TagOf(key)};
        return entries.back();
    }

    // Doubles, so that n insertions move O(n) entry numbers in all.
    void Grow() {
        const size_t size = slots.empty() ? 16 : 2 * slots.size();
        slots.assign(size, Slot{});
        shift = 64 - std::countr_zero(size);
        for (size_t i = 0; i < entries.size(); ++i)
            slots[SlotOf(entries[i].first)] = {static_cast<uint32_t>(i + 1), TagOf(entries[i].first)};
    }

    std::vector<value_type> entries;
    std::vector<Slot> slots;  // a power of two, or none before the first insertion
    int shift = 64;  // HomeOf keeps the top log2(slots.size()) bits
};

} // namespace rt
