// The session's only source of chance: everything a session does follows
// from its seed, so a seed replays it exactly.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace hostile {

class Dice {
public:
    explicit Dice(uint64_t seed) : engine(seed) {}

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine) < p; }
    // An integer in [low, high].
    int64_t Between(int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(engine);
    }
    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(engine);
    }
    uint64_t Bits() { return engine(); }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[size_t(Between(0, int64_t(items.size()) - 1))];
    }

    // A value no sane host sends but the interface lets through.
    float Hostile() {
        static const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                                       -std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       1e30f, -1e30f,
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::max(),
                                       1e-40f, -1e-40f, -0.0f, 0.0f, -1.0f, -1e6f};
        return values[Between(0, std::size(values) - 1)];
    }
    // Mostly a value in [low, high]; now and then a hostile one.
    float Value(float low, float high, double hostileChance = 0.08) {
        return Chance(hostileChance) ? Hostile() : Uniform(low, high);
    }
    // A machine word the driver must ignore.
    uintptr_t Junk() { return Chance(0.5) ? uintptr_t(Bits()) : uintptr_t(0xDEADBEEFCAFEF00Dull); }

private:
    std::mt19937_64 engine;
};

} // namespace hostile
