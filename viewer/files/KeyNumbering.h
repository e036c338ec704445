// Numbers keys of three 32-bit words in the order they first appear, equal
// keys alike: how the readers join the corners a file repeats into shared
// vertices. An open-addressing table over the list of keys keeps it to a few
// words per key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace viewer {

class KeyNumbering {
public:
    using Key = std::array<uint32_t, 3>;

    explicit KeyNumbering(std::size_t expectedKeys = 0);

    uint32_t Number(const Key& key);
    // The distinct keys by number; the numbering starts again empty.
    std::vector<Key> TakeKeys();

private:
    static std::size_t Hash(const Key& key);
    void Rehash(std::size_t size);

    std::vector<Key> keys;
    std::vector<uint32_t> slots;  // key numbers, kEmpty where free
};

} // namespace viewer
