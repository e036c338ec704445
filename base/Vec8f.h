// Eight floats in one AVX register, with the operations of Vec4f, so that a
// test written for four lanes runs on eight. Each lane computes exactly what
// Vec4f computes for it: the same instructions, twice as wide.
//
// Built for AVX2 only in this header, so that code for any x86-64 may include
// it; only code built for AVX2 may call it. The operations are inline but not
// forced: a template built for any x86-64 that meets them is inlined into its
// AVX2 caller first, and they into it after.
#pragma once

#include <immintrin.h>

#include "base/Vec4f.h"

#pragma GCC push_options
#pragma GCC target("avx2")

namespace rt {

struct Vec8f {
    __m256 v;

    Vec8f() = default;
    explicit Vec8f(__m256 value) : v(value) {}
    explicit Vec8f(float all) : v(_mm256_set1_ps(all)) {}
    // Lanes 0-3 from `low`, 4-7 from `high`.
    Vec8f(Vec4f low, Vec4f high) : v(_mm256_set_m128(high.v, low.v)) {}

    float operator[](int lane) const {
        alignas(32) float lanes[8];
        _mm256_store_ps(lanes, v);
        return lanes[lane];
    }

    Vec8f operator+(Vec8f b) const { return Vec8f(_mm256_add_ps(v, b.v)); }
    Vec8f operator-(Vec8f b) const { return Vec8f(_mm256_sub_ps(v, b.v)); }
    Vec8f operator*(Vec8f b) const { return Vec8f(_mm256_mul_ps(v, b.v)); }

    Vec8f operator<(Vec8f b) const { return Vec8f(_mm256_cmp_ps(v, b.v, _CMP_LT_OQ)); }
    Vec8f operator<=(Vec8f b) const { return Vec8f(_mm256_cmp_ps(v, b.v, _CMP_LE_OQ)); }
    Vec8f operator>(Vec8f b) const { return Vec8f(_mm256_cmp_ps(v, b.v, _CMP_GT_OQ)); }
    Vec8f operator>=(Vec8f b) const { return Vec8f(_mm256_cmp_ps(v, b.v, _CMP_GE_OQ)); }
    // Unordered, as SSE's: true where either lane is NaN.
    Vec8f operator!=(Vec8f b) const { return Vec8f(_mm256_cmp_ps(v, b.v, _CMP_NEQ_UQ)); }

    Vec8f operator&(Vec8f b) const { return Vec8f(_mm256_and_ps(v, b.v)); }
};

inline int LaneBits(Vec8f mask) { return _mm256_movemask_ps(mask.v); }

// As Reciprocal(Vec4f): the same estimate instruction, twice as wide.
inline Vec8f Reciprocal(Vec8f a) {
    const __m256 estimate = _mm256_rcp_ps(a.v);
    return Vec8f(_mm256_sub_ps(_mm256_add_ps(estimate, estimate),
                               _mm256_mul_ps(_mm256_mul_ps(estimate, estimate), a.v)));
}

} // namespace rt

#pragma GCC pop_options
