// Corners grouped by the vertex they name, in corner order, the same on any
// number of threads; a corner naming a vertex that is not there is refused.
#include <gtest/gtest.h>

#include <omp.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "viewer/files/VertexCorners.h"

namespace {

std::vector<uint32_t> RandomCorners(std::size_t corners, uint32_t vertices) {
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> vertex(0, vertices - 1);
    std::vector<uint32_t> named(corners);
    for (uint32_t& v : named) v = vertex(random);
    return named;
}

// Each vertex's corners found by looking at every corner in turn.
std::vector<std::vector<uint32_t>> ListsByLooking(const std::vector<uint32_t>& named,
                                                  std::size_t count, uint32_t vertices) {
    std::vector<std::vector<uint32_t>> lists(vertices);
    for (std::size_t k = 0; k < count; ++k) lists[named[k]].push_back(uint32_t(k));
    return lists;
}

class ThreadCount {
public:
    explicit ThreadCount(int threads) { omp_set_num_threads(threads); }
    ~ThreadCount() { omp_set_num_threads(before); }

private:
    const int before = omp_get_max_threads();
};

struct Grouping {
    std::size_t corners;  // in the list; the last one is left out of the count
    uint32_t vertices;
    int threads;
};

class CornersAroundVertices : public testing::TestWithParam<Grouping> {};

TEST_P(CornersAroundVertices, ListsEachVertexsCornersInCornerOrder) {
    const auto [corners, vertices, threads] = GetParam();
    const std::vector<uint32_t> named = RandomCorners(corners, vertices);
    viewer::VertexCorners around;
    {
        ThreadCount team(threads);
        around = viewer::CornersAroundVertices(named, corners - 1, vertices);
    }
    const std::vector<std::vector<uint32_t>> expected =
        ListsByLooking(named, corners - 1, vertices);
    ASSERT_EQ(around.start.size(), std::size_t(vertices) + 1);
    ASSERT_EQ(around.corners.size(), corners - 1);
    EXPECT_EQ(around.start[0], 0u);
    for (uint32_t v = 0; v < vertices; ++v) {
        const std::vector<uint32_t> list(around.corners.begin() + around.start[v],
                                         around.corners.begin() + around.start[v + 1]);
        ASSERT_EQ(list, expected[v]) << "vertex " << v;
    }
}

// Small lists are grouped on one thread; from 65,536 corners on all, each
// taking a run of vertices: more threads than vertices, and vertices no
// corner names, leave some runs empty.
INSTANTIATE_TEST_SUITE_P(Sizes, CornersAroundVertices,
                         testing::Values(Grouping{31, 7, 1}, Grouping{31, 7, 4},
                                         Grouping{200'001, 5'000, 1}, Grouping{200'001, 5'000, 3},
                                         Grouping{200'001, 5'000, 8}, Grouping{100'001, 3, 8},
                                         Grouping{100'001, 400'000, 3}));

TEST(CornersAroundVertices, ACornerNamingAMissingVertexIsRefused) {
    for (const std::size_t corners : {30, 200'000}) {
        std::vector<uint32_t> named = RandomCorners(corners, 100);
        named[corners / 2] = 100;
        EXPECT_THROW(viewer::CornersAroundVertices(named, corners, 100), std::out_of_range)
            << corners;
    }
}

} // namespace
