// The kd-tree search for the nearest photons and the irradiance gathered from
// them, checked against a brute-force scan of the same photons.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "gi/PhotonMap.h"
#include "tests/gi/PhotonCloud.h"

namespace rt {

namespace {

using photon_test::Distance2;

// The photons strictly within maxDistance of position, nearest first.
std::vector<const Photon*> BruteForceNearest(std::span<const Photon> photons, Vec3 position, float maxDistance) {
    const float radius2 = maxDistance * maxDistance;
    std::vector<const Photon*> within;
    for (const Photon& p : photons) {
        if (Distance2(p.position, position) < radius2) within.push_back(&p);
    }
    // Nearest first, so the first kept entries are the expected set; photons at equal distances
    // may come in any order, which is why the test compares sorted distances and not pointers.
    std::sort(within.begin(), within.end(), [&](const Photon* a, const Photon* b) {
        return Distance2(a->position, position) < Distance2(b->position, position);
    });
    return within;
}

struct Query {
    Vec3 position;
    float maxDistance;
    int32_t wanted;
};

// Query points inside the cloud [-1, 1]^3 and outside it, with search radii
// from a few photon spacings to the whole cloud, and counts around the
// driver's 50 (the cap of 256 included).
std::vector<Query> Queries(uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> inside(-1, 1), outside(1.05f, 1.6f);
    std::bernoulli_distribution negative(0.5);
    const float radii[] = {0.05f, 0.2f, 0.6f, 1.5f, 4.0f};
    const int32_t counts[] = {1, 8, 50, 256, 1000};
    std::vector<Query> queries;
    for (int k = 0; k < 60; ++k) {
        Vec3 position{inside(random), inside(random), inside(random)};
        // Every third query has its x or y coordinate, chosen by k % 2, moved out of the cloud to
        // between 1.05 and 1.6 on either side.
        if (k % 3 == 0) position[k % 2] = negative(random) ? -outside(random) : outside(random);
        // Radii cycle with k and counts with k / 5, so k = 0 to 24 covers all 25 pairs; k = 7, for
        // example, is an inside query with radius 0.6 and count 8.
        queries.push_back({position, radii[k % 5], counts[(k / 5) % 5]});
    }
    return queries;
}

class NearestPhotons : public testing::TestWithParam<int32_t> {};

INSTANTIATE_TEST_SUITE_P(PhotonMap, NearestPhotons, testing::Values(1, 9, 60, 500, 5000));

TEST_P(NearestPhotons, MatchesABruteForceScan) {
    const int32_t n = GetParam();
    PhotonMap map(n);
    // The seed depends on n so each size gets its own cloud.
    photon_test::StoreAll(map, photon_test::RandomPhotons(n, 100 + uint32_t(n)));
    map.Balance();

    for (const Query& q : Queries(uint32_t(n))) {
        SCOPED_TRACE(testing::Message() << "query at (" << q.position.x << ", " << q.position.y << ", "
                                        << q.position.z << ") radius " << q.maxDistance << " count " << q.wanted);
        const std::vector<const Photon*> within = BruteForceNearest(map.Photons(), q.position, q.maxDistance);
        // Kept is the least of the photons in reach, the count wanted and PhotonQuery::maxCount; a
        // query wanting 1000 is capped at maxCount.
        const size_t kept = std::min(within.size(), size_t(std::min(q.wanted, PhotonQuery::maxCount)));

        PhotonQuery query(q.position, q.maxDistance, q.wanted);
        map.LocateNearest(query);

        // Exactly the kept number of photons must be found, no more and no fewer.
        ASSERT_EQ(size_t(query.found), kept);
        std::vector<float> expected, found;
        for (size_t k = 0; k < kept; ++k) expected.push_back(Distance2(within[k]->position, q.position));
        std::set<const Photon*> distinct;
        // Results run from index 1 to found; index 0 of distances holds the final squared search
        // radius, checked below.
        for (int32_t k = 1; k <= query.found; ++k) {
            const Photon* p = query.photons[k];
            // Every result must point into the map's own stored photons.
            ASSERT_GE(p, map.Photons().data());
            ASSERT_LT(p, map.Photons().data() + map.StoredCount());
            // Each reported distance is the exact squared distance of that photon.
            EXPECT_EQ(query.distances[k], Distance2(p->position, q.position));
            distinct.insert(p);
            found.push_back(query.distances[k]);
        }
        // No photon may be reported twice.
        EXPECT_EQ(distinct.size(), kept);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
        // The radius shrinks to the farthest kept photon only once more
        // photons than wanted were within reach.
        const float radius2 = within.size() > kept ? expected.back() : q.maxDistance * q.maxDistance;
        EXPECT_EQ(query.distances[0], radius2);
    }
}

TEST_P(NearestPhotons, IrradianceMatchesABruteForceGather) {
    const int32_t n = GetParam();
    PhotonMap map(n);
    photon_test::StoreAll(map, photon_test::RandomPhotons(n, 200 + uint32_t(n)));
    map.Balance();

    // Each query gets a random unit normal, so photons arrive from both sides of it.
    std::mt19937 random(static_cast<uint32_t>(n));
    std::normal_distribution<float> gauss;
    for (const Query& q : Queries(uint32_t(n) + 1)) {
        const Vec3 normal = Normalize({gauss(random), gauss(random), gauss(random)});
        const std::vector<const Photon*> within = BruteForceNearest(map.Photons(), q.position, q.maxDistance);
        const size_t kept = std::min(within.size(), size_t(std::min(q.wanted, PhotonQuery::maxCount)));

        Vec3 irradiance{-1, -1, -1};
        const bool answered = map.EstimateIrradiance(irradiance, q.position, normal, q.maxDistance, q.wanted);
        // Fewer than eight kept photons give no answer, and the irradiance is set to zero.
        if (kept < 8) {
            EXPECT_FALSE(answered);
            EXPECT_TRUE(irradiance.x == 0 && irradiance.y == 0 && irradiance.z == 0);
            continue;
        }
        ASSERT_TRUE(answered);
        double sum[3] = {0, 0, 0};
        for (size_t k = 0; k < kept; ++k) {
            // Photons whose direction has a non-negative dot product with the normal are skipped,
            // so only those arriving against the normal are summed; a dot of exactly zero is
            // skipped too.
            if (Dot(within[k]->direction, normal) >= 0) continue;
            for (int c = 0; c < 3; ++c) sum[c] += within[k]->power[c];
        }
        // Same radius rule as the search: the farthest kept photon when more were in reach, else
        // the full search radius.
        const double radius2 = within.size() > kept ? Distance2(within[kept - 1]->position, q.position)
                                                    : double(q.maxDistance) * q.maxDistance;
        for (int c = 0; c < 3; ++c) {
            // Irradiance is the summed power over the disc area pi r²; the absolute 1e-6 term
            // covers components whose sum is zero.
            const double expected = sum[c] / (std::numbers::pi * radius2);
            EXPECT_NEAR(irradiance[c], expected, 1e-5 * expected + 1e-6);
        }
    }
}

} // namespace

} // namespace rt
