// Balancing the photon map into a left-balanced kd-tree in heap order, after
// Jensen, "Realistic Image Synthesis Using Photon Mapping" (2001), appendix B.
#include "gi/PhotonMap.h"

#include <algorithm>
#include <utility>

namespace rt {

namespace {
// Segments this long balance their two halves as separate tasks: the halves
// share no slot, no key and no heap node, so the tree is the same whatever
// runs them.
constexpr int32_t kTaskFrom = 16384;
// Places a partition scan looks at before it exchanges what it found.
constexpr int32_t kScanBlock = 64;
} // namespace

void PhotonMap::Balance() {
    if (storedCount < 2) return;
    const int32_t count = storedCount;
#pragma omp parallel
    {
#pragma omp for schedule(static)
        for (int32_t slot = 1; slot <= count; ++slot)
            balanceEntries[slot] = {photons[slot].position, slot};
#pragma omp single
        BalanceSegment(1, 1, count, boundsMin, boundsMax);
        // balanceOutput[i] names the photon that belongs in slot i. Its axis
        // is set here rather than during the split: the photons sit all
        // over memory, the axes side by side.
#pragma omp for schedule(static)
        for (int32_t slot = 1; slot <= count; ++slot) {
            balanced[slot] = photons[balanceOutput[slot]];
            if (balanceAxes[slot] >= 0) balanced[slot].splitAxis = balanceAxes[slot];
        }
    }
    std::swap(photons, balanced);
}

// Puts the median of balanceEntries[first..last] at heap node `node` and its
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
    const BalanceEntry& split = balanceEntries[median];
    balanceOutput[node] = split.slot;
    balanceAxes[node] = int8_t(axis);
    const float plane = split.position[axis];

    if (median > first) {
        if (first < median - 1) {
            Vec3 high = boundsHigh;
            high[axis] = plane;
#pragma omp task if (n >= kTaskFrom)
            BalanceSegment(2 * node, first, median - 1, boundsLow, high);
        } else {
            balanceOutput[2 * node] = balanceEntries[first].slot;
            balanceAxes[2 * node] = -1;
        }
    }
    if (median < last) {
        if (median + 1 < last) {
            Vec3 low = boundsLow;
            low[axis] = plane;
            BalanceSegment(2 * node + 1, median + 1, last, low, boundsHigh);
        } else {
            balanceOutput[2 * node + 1] = balanceEntries[last].slot;
            balanceAxes[2 * node + 1] = -1;
        }
    }
}

// Quickselect on balanceEntries[first..last] along axis: afterwards no entry
// before `median` has a larger coordinate and none after it a smaller one.
void PhotonMap::MedianSplit(int32_t first, int32_t last, int32_t median, int axis) {
    int32_t left = first, right = last;
    while (right > left) {
        const int32_t i = Partition(balanceEntries.get(), axis, left, right);
        if (i >= median) right = i - 1;
        if (i <= median) left = i + 1;
    }
}

// Hoare's partition of entries[left..right] around the coordinate of
// entries[right], with exactly the exchanges of the plain loop
//     i = left - 1, j = right;
//     for (;;) {
//         while (key[++i] < pivot) {}
//         while (key[--j] > pivot && j > left) {}
//         if (i >= j) break;
//         exchange(i, j);
//     }
//     exchange(i, right);
// so that entries with equal coordinates end where they always did, and the
// tree with them. The scans run a block at a time and note without a branch
// where each would stop (after Edelkamp and Weiss, "BlockQuicksort: Avoiding
// Branch Mispredictions in Quicksort", 2016); the k-th stop from the left is
// exchanged with the k-th from the right until they cross, as in the loop.
// Answers where the pivot ends.
int32_t PhotonMap::Partition(BalanceEntry* entries, int axis, int32_t left, int32_t right) {
    const float pivot = entries[right].position[axis];
    int32_t lowStops[kScanBlock], highStops[kScanBlock];
    int32_t lowCount = 0, lowNext = 0, highCount = 0, highNext = 0;
    // The last pair exchanged; nothing strictly between them has moved, and
    // the scans read only there, so each stop they note is the loop's own.
    int32_t i = left - 1, j = right;
    int32_t lowScan = left, highScan = right - 1;
    for (;;) {
        if (lowNext == lowCount) {
            lowNext = lowCount = 0;
            while (lowCount == 0 && lowScan < j) {
                const int32_t end = std::min(lowScan + kScanBlock, j);
                for (int32_t p = lowScan; p < end; ++p) {
                    lowStops[lowCount] = p;
                    lowCount += !(entries[p].position[axis] < pivot);
                }
                lowScan = end;
            }
            // The left scan would reach j: crossed.
            if (lowCount == 0) break;
        }
        if (highNext == highCount) {
            highNext = highCount = 0;
            // The right scan stops at `left` whatever is there.
            const int32_t floor = std::max(i, left);
            while (highCount == 0 && highScan > floor) {
                const int32_t end = std::max(highScan - kScanBlock, floor);
                for (int32_t p = highScan; p > end; --p) {
                    highStops[highCount] = p;
                    highCount += !(entries[p].position[axis] > pivot);
                }
                highScan = end;
            }
            if (highCount == 0) break;
        }
        const int32_t low = lowStops[lowNext], high = highStops[highNext];
        if (low >= high) break;
        std::swap(entries[low], entries[high]);
        i = low;
        j = high;
        ++lowNext;
        ++highNext;
    }
    // Where the loop's left scan stops for good: its next stop, or j, whose
    // entry is the pivot or came from an earlier left stop.
    const int32_t stop = lowNext < lowCount ? std::min(lowStops[lowNext], j) : j;
    std::swap(entries[stop], entries[right]);
    return stop;
}

} // namespace rt
