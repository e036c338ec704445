#include "viewer/files/VertexCorners.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <omp.h>

namespace viewer {

namespace {

// Below this many corners the calling thread groups them alone: a file of many
// small parts would start a team once a part, which costs more.
constexpr std::size_t kParallelCorners = std::size_t{1} << 16;

// Each thread reads every corner and takes those of its own run of
// vertices, so that every list comes out in corner order whatever the
// number of threads; beyond a few, the reading costs more than the
// scattered writes they share.
constexpr int kMostThreads = 8;

} // namespace

VertexCorners CornersAroundVertices(const std::vector<uint32_t>& triangles, std::size_t cornerCount,
                                    std::size_t vertices) {
    VertexCorners around;
    around.start.assign(vertices + 1, 0);
    around.corners.resize(cornerCount);
    const uint32_t* named = triangles.data();
    uint32_t* start = around.start.data();
    uint32_t* corners = around.corners.data();
    const int threads =
        cornerCount < kParallelCorners ? 1 : std::min(omp_get_max_threads(), kMostThreads);
#pragma omp parallel num_threads(threads) if (threads > 1)
    {
        const auto team = std::size_t(omp_get_num_threads()), t = std::size_t(omp_get_thread_num());
        const std::size_t low = vertices * t / team, high = vertices * (t + 1) / team;
        const auto mine = [&](uint32_t v) { return v >= low && v < high; };
        // Counted one place up, at v + 1, so that the running sum leaves
        // each list's start at v.
        for (std::size_t k = 0; k < cornerCount; ++k)
            if (mine(named[k])) ++start[named[k] + 1];
#pragma omp barrier
#pragma omp single
        for (std::size_t v = 0; v < vertices; ++v) start[v + 1] += start[v];
        // Fills each list from its start, moving the start up by one a
        // corner: afterwards start[v] is where v + 1's list begins.
        for (std::size_t k = 0; k < cornerCount; ++k)
            if (mine(named[k])) corners[start[named[k]]++] = uint32_t(k);
    }
    // Fewer corners counted than there are: one names a vertex that is not
    // there, and is in no thread's run.
    if (start[vertices] != cornerCount) {
        const auto bad =
            std::find_if(named, named + cornerCount, [&](uint32_t v) { return v >= vertices; });
        throw std::out_of_range("a triangle names vertex " + std::to_string(*bad) + " of " +
                                std::to_string(vertices));
    }
    std::copy_backward(start, start + vertices, start + vertices + 1);
    start[0] = 0;
    return around;
}

} // namespace viewer
