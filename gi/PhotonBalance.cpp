// Balancing the photon map into a left-balanced kd-tree in heap order, after
// Jensen, "Realistic Image Synthesis Using Photon Mapping" (2001), appendix B.
#include "gi/PhotonMap.h"

#include <utility>

namespace rt {

namespace {
// Segments this long balance their two halves as separate tasks: the halves
// share no slot, no key and no heap node, so the tree is the same whatever
// runs them.
constexpr int32_t kTaskFrom = 16384;
} // namespace

void PhotonMap::Balance() {
    if (storedCount < 2) return;
    for (int32_t slot = 1; slot <= storedCount; ++slot) balanceInput[slot] = slot;
#pragma omp parallel
#pragma omp single
    BalanceSegment(1, 1, storedCount, boundsMin, boundsMax);

    // balanceOutput[i] names the photon that belongs in slot i. Follow each
    // cycle of that permutation with one spare record, moving every photon once.
    int32_t* source = balanceOutput.get();
    for (int32_t start = 1; start <= storedCount; ++start) {
        if (source[start] == start) continue;
        const Photon spare = photons[start];
        int32_t slot = start;
        while (source[slot] != start) {
            const int32_t from = source[slot];
            photons[slot] = photons[from];
            source[slot] = slot;
            slot = from;
        }
        photons[slot] = spare;
        source[slot] = slot;
    }
}

// Puts the median of balanceInput[first..last] at heap node `node` and its
// two halves below it, splitting along the longest axis of their bounds.
void PhotonMap::BalanceSegment(int32_t node, int32_t first, int32_t last, Vec3 boundsLow,
                               Vec3 boundsHigh) {
    // The median that keeps the left subtree complete, so that the heap has
    // no holes: either the left subtree is a full tree of 2m - 1 nodes or the
    // right one is a full tree of m - 1.
    const int32_t n = last - first + 1;
    int32_t m = 1;
    while (4 * m <= n) m *= 2;
    const int32_t median = 3 * m <= n ? 2 * m + first - 1 : last - m + 1;

    const Vec3 extent = boundsHigh - boundsLow;
    const int axis = extent.x > extent.y && extent.x > extent.z ? 0 : extent.y > extent.z ? 1 : 2;

    MedianSplit(first, last, median, axis);
    Photon& split = photons[balanceInput[median]];
    split.splitAxis = int16_t(axis);
    balanceOutput[node] = balanceInput[median];
    const float plane = split.position[axis];

    if (median > first) {
        if (first < median - 1) {
            Vec3 high = boundsHigh;
            high[axis] = plane;
#pragma omp task if (n >= kTaskFrom)
            BalanceSegment(2 * node, first, median - 1, boundsLow, high);
        } else {
            balanceOutput[2 * node] = balanceInput[first];
        }
    }
    if (median < last) {
        if (median + 1 < last) {
            Vec3 low = boundsLow;
            low[axis] = plane;
            BalanceSegment(2 * node + 1, median + 1, last, low, boundsHigh);
        } else {
            balanceOutput[2 * node + 1] = balanceInput[last];
        }
    }
}

// Quickselect on balanceInput[first..last] along axis: afterwards no element
// before `median` has a larger coordinate and none after it a smaller one.
// The coordinates are gathered side by side first and moved with their
// slots, so that the passes read one array instead of a photon each.
void PhotonMap::MedianSplit(int32_t first, int32_t last, int32_t median, int axis) {
    int32_t* slots = balanceInput.get();
    float* coordinates = balanceKeys.get();
    for (int32_t k = first; k <= last; ++k) coordinates[k] = photons[slots[k]].position[axis];
    const auto exchange = [&](int32_t a, int32_t b) {
        std::swap(slots[a], slots[b]);
        std::swap(coordinates[a], coordinates[b]);
    };
    int32_t left = first, right = last;
    while (right > left) {
        const float pivot = coordinates[right];
        int32_t i = left - 1, j = right;
        for (;;) {
            while (coordinates[++i] < pivot) {}
            while (coordinates[--j] > pivot && j > left) {}
            if (i >= j) break;
            exchange(i, j);
        }
        exchange(i, right);
        if (i >= median) right = i - 1;
        if (i <= median) left = i + 1;
    }
}

} // namespace rt
