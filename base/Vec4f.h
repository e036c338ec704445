// Four floats in one SSE register, one per ray lane, so that the four-lane
// tests read as arithmetic. SSE2 only: every x86-64 processor runs it.
//
// Comparisons answer a mask per lane (all bits set where true). Min and Max
// follow the instructions: when either operand is NaN the answer is `b`.
#pragma once

#include <emmintrin.h>

namespace rt {

struct Vec4f {
    __m128 v;

    Vec4f() = default;
    explicit Vec4f(__m128 value) : v(value) {}
    explicit Vec4f(float all) : v(_mm_set1_ps(all)) {}
    Vec4f(float lane0, float lane1, float lane2, float lane3)
        : v(_mm_setr_ps(lane0, lane1, lane2, lane3)) {}

    // From 16-byte aligned memory.
    static Vec4f Load(const float* lanes) { return Vec4f(_mm_load_ps(lanes)); }
    // To 16-byte aligned memory.
    void Store(float* lanes) const { _mm_store_ps(lanes, v); }

    float operator[](int lane) const {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, v);
        return lanes[lane];
    }
    // The same vector with one lane replaced.
    Vec4f WithLane(int lane, float value) const {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, v);
        lanes[lane] = value;
        return Vec4f(_mm_load_ps(lanes));
    }

    Vec4f operator+(Vec4f b) const { return Vec4f(_mm_add_ps(v, b.v)); }
    Vec4f operator-(Vec4f b) const { return Vec4f(_mm_sub_ps(v, b.v)); }
    Vec4f operator*(Vec4f b) const { return Vec4f(_mm_mul_ps(v, b.v)); }
    Vec4f operator/(Vec4f b) const { return Vec4f(_mm_div_ps(v, b.v)); }

    Vec4f operator<(Vec4f b) const { return Vec4f(_mm_cmplt_ps(v, b.v)); }
    Vec4f operator<=(Vec4f b) const { return Vec4f(_mm_cmple_ps(v, b.v)); }
    Vec4f operator>(Vec4f b) const { return Vec4f(_mm_cmpgt_ps(v, b.v)); }
    Vec4f operator>=(Vec4f b) const { return Vec4f(_mm_cmpge_ps(v, b.v)); }
    Vec4f operator!=(Vec4f b) const { return Vec4f(_mm_cmpneq_ps(v, b.v)); }

    Vec4f operator&(Vec4f b) const { return Vec4f(_mm_and_ps(v, b.v)); }
    Vec4f operator|(Vec4f b) const { return Vec4f(_mm_or_ps(v, b.v)); }
};

inline Vec4f Min(Vec4f a, Vec4f b) { return Vec4f(_mm_min_ps(a.v, b.v)); }
inline Vec4f Max(Vec4f a, Vec4f b) { return Vec4f(_mm_max_ps(a.v, b.v)); }
// Bit i set where lane i of the mask is set.
inline int LaneBits(Vec4f mask) { return _mm_movemask_ps(mask.v); }

// `a` in the lanes the mask sets, `b` in the others.
inline Vec4f Select(Vec4f mask, Vec4f a, Vec4f b) {
    return Vec4f(_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v)));
}

// 1 / a from the reciprocal estimate refined by one Newton step (about 22
// correct bits instead of 12), cheaper than a division.
inline Vec4f Reciprocal(Vec4f a) {
    __m128 estimate = _mm_rcp_ps(a.v);
    return Vec4f(_mm_sub_ps(_mm_add_ps(estimate, estimate),
                            _mm_mul_ps(_mm_mul_ps(estimate, estimate), a.v)));
}

} // namespace rt
