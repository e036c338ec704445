// Addresses in the order they were added. Removing one leaves a hole, closed
// up only once holes outnumber the addresses left, so that removing n of
// them one at a time costs O(n) in all instead of a pass over the list each.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "base/AddressMap.h"

namespace rt {

template <typename Key>
class InsertionOrderSet {
public:
    size_t size() const { return places.size(); }

    // At the end; a key already present keeps its place.
    void Add(Key key) {
        if (places.count(key) != 0) return;
        places.insert_or_assign(key, order.size());
        order.push_back(key);
    }

    // Nothing happens for a key not present.
    void Remove(Key key) {
        const auto found = places.find(key);
        if (found == places.end()) return;
        order[found->second] = nullptr;
        places.erase(key);
        if (order.size() > 2 * places.size()) CloseHoles();
    }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (Key key : order)
            if (key != nullptr) visit(key);
    }

    // Every key in order, leaving the set empty.
    std::vector<Key> TakeAll() {
        CloseHoles();
        places.clear();
        return std::exchange(order, {});
    }

private:
    void CloseHoles() {
        std::erase(order, nullptr);
        for (size_t i = 0; i < order.size(); ++i) places.insert_or_assign(order[i], i);
    }

    std::vector<Key> order;  // nullptr where a key was removed
    AddressMap<Key, size_t> places;  // each key's index in `order`
};

} // namespace rt
