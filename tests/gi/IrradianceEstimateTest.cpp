// The irradiance estimate on hand-made photon sets around a point on a floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "gi/PhotonMap.h"
#include "tests/gi/PhotonCloud.h"

namespace rt {

namespace {

// Ring scatters photons on the plane y = 1 through this point, which is the floor the estimates
// are taken on.
const Vec3 point{2, 1, -3};
const Vec3 up{0, 1, 0};
const Vec3 down{0, -1, 0};
// Squared it is 0.25, so when every photon in reach is used the disc has area pi times 0.25.
constexpr float maxDistance = 0.5f;
// 1/pi as the estimate rounds it.
constexpr float inversePi = 0.31830996f;

// n photons of power (1, 1, 1) on the floor around point, at distances
// spread over (0, reach) with the given direction of travel.
std::vector<Photon> Ring(int n, float reach, Vec3 direction, uint32_t seed) {
    std::mt19937 random(seed);
    // Keeping factors in [0.02, 0.98] puts each photon strictly inside reach and off the query
    // point, so none sits on the search boundary.
    std::uniform_real_distribution<float> unit(0.02f, 0.98f);
    std::vector<Photon> photons;
    for (int k = 0; k < n; ++k) {
        // Angle in radians over a full turn; distance is a fraction of reach.
        const float angle = 6.2831853f * unit(random), distance = reach * unit(random);
        photons.push_back({point + Vec3{std::cos(angle) * distance, 0, std::sin(angle) * distance}, 0, direction,
                           {1, 1, 1}});
    }
    return photons;
}

struct Case {
    const char* name;
    int against;  // photons within reach arriving down onto the floor
    int along;    // photons within reach arriving from below it
    // Whether EstimateIrradiance is expected to return true for this mix.
    bool answered;
};

// Gives gtest the case name in failure messages.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Irradiance : public testing::TestWithParam<Case> {};

// Eight photons in reach is the least that gets an answer, whichever way they travel; with seven
// from below and one from above the answer holds only that one photon's power.
INSTANTIATE_TEST_SUITE_P(PhotonMap, Irradiance,
                         testing::Values(Case{"SevenPhotonsAreTooFew", 7, 0, false},
                                         Case{"EightAgainstTheNormal", 8, 0, true},
                                         Case{"EightAlongTheNormal", 0, 8, true},
                                         Case{"BothSidesCountTowardsTheEight", 4, 4, true},
                                         Case{"SevenFromBelowAndOneFromAbove", 1, 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Irradiance, SumsThePhotonsArrivingOnTheLitSide) {
    const Case c = GetParam();
    // Different seeds keep the two rings from landing on the same positions.
    std::vector<Photon> photons = Ring(c.against, maxDistance, down, 1);
    const std::vector<Photon> fromBelow = Ring(c.along, maxDistance, up, 2);
    photons.insert(photons.end(), fromBelow.begin(), fromBelow.end());
    // Photons just out of reach never count.
    const std::vector<Photon> far = Ring(40, 3 * maxDistance, down, 3);
    // Far photons inside reach are dropped, so only those at or beyond maxDistance are added and
    // the counts of each case stay exact.
    std::copy_if(far.begin(), far.end(), std::back_inserter(photons), [](const Photon& p) {
        return photon_test::Distance2(p.position, point) >= maxDistance * maxDistance;
    });

    PhotonMap map(int32_t(photons.size()));
    photon_test::StoreAll(map, photons);
    map.Balance();

    // Starting at -1 shows that a refused estimate still writes zero.
    Vec3 irradiance{-1, -1, -1};
    EXPECT_EQ(map.EstimateIrradiance(irradiance, point, up, maxDistance, 50), c.answered);
    // Fewer than 50 photons in reach: the disc is the whole search radius.
    const float expected = c.answered ? c.against * inversePi / (maxDistance * maxDistance) : 0.0f;
    EXPECT_FLOAT_EQ(irradiance.x, expected);
    EXPECT_FLOAT_EQ(irradiance.y, expected);
    EXPECT_FLOAT_EQ(irradiance.z, expected);
}

TEST(PhotonMap, IrradianceDividesByTheDiscOfTheFiftiethNearest) {
    std::vector<Photon> photons = Ring(100, maxDistance, down, 4);
    // Red varies with k % 7, so summing the wrong fifty photons would show in x.
    for (size_t k = 0; k < photons.size(); ++k) photons[k].power = {float(k % 7), 1, 0.5f};
    PhotonMap map(100);
    photon_test::StoreAll(map, photons);
    map.Balance();

    // Sorting by distance to the point gives the fifty nearest and, at index 49, the fiftieth.
    std::sort(photons.begin(), photons.end(), [](const Photon& a, const Photon& b) {
        return photon_test::Distance2(a.position, point) < photon_test::Distance2(b.position, point);
    });
    Vec3 power;
    for (int k = 0; k < 50; ++k) power += photons[size_t(k)].power;
    // All hundred photons are in reach, more than the fifty wanted, so the disc shrinks to the
    // fiftieth nearest photon.
    const float radius2 = photon_test::Distance2(photons[49].position, point);

    Vec3 irradiance;
    ASSERT_TRUE(map.EstimateIrradiance(irradiance, point, up, maxDistance, 50));
    EXPECT_FLOAT_EQ(irradiance.x, power.x * inversePi / radius2);
    EXPECT_FLOAT_EQ(irradiance.y, power.y * inversePi / radius2);
    EXPECT_FLOAT_EQ(irradiance.z, power.z * inversePi / radius2);
}

TEST(PhotonMap, NoEstimateFromAnEmptyMapOrTooSmallACount) {
    PhotonMap map(100);
    Vec3 irradiance{-1, -1, -1};
    // Balancing an empty map must leave it searchable, and its estimate is refused with zero
    // irradiance.
    map.Balance();
    EXPECT_FALSE(map.EstimateIrradiance(irradiance, point, up, maxDistance, 50));
    EXPECT_TRUE(irradiance.x == 0 && irradiance.y == 0 && irradiance.z == 0);

    photon_test::StoreAll(map, Ring(100, maxDistance, down, 5));
    map.Balance();
    // Counts below eight are refused even with a hundred photons in reach, and negative or zero
    // counts as well.
    for (int32_t count : {-1, 0, 7}) {
        irradiance = {-1, -1, -1};
        EXPECT_FALSE(map.EstimateIrradiance(irradiance, point, up, maxDistance, count)) << count;
        EXPECT_TRUE(irradiance.x == 0 && irradiance.y == 0 && irradiance.z == 0) << count;
    }
}

} // namespace

} // namespace rt
