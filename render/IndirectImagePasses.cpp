#include "render/IndirectImagePasses.h"

#include <cmath>

#include "base/Colour.h"

namespace rt {

namespace {

constexpr float kNoSample = -1.0f;
// Keeps the logarithm of a black sample finite.
constexpr float kLuminanceOffset = 0.0001f;

// The traced region, ends exclusive, in the signed type the parallel loops
// count in. Margins that leave nothing (a caller's mistake) give an empty
// region instead of wrapping around below zero.
struct Region {
    int64_t left = 0, top = 0, right = 0, bottom = 0;

    int64_t Width() const { return right - left; }
    int64_t Height() const { return bottom - top; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
};

Region TracedRegion(uint32_t width, uint32_t height, uint32_t xMargin, uint32_t yMargin) {
    if (2 * int64_t{xMargin} >= width || 2 * int64_t{yMargin} >= height) return {};
    return {xMargin, yMargin, int64_t{width} - xMargin, int64_t{height} - yMargin};
}

Region TracedRegion(const FloatImage& image, uint32_t xMargin, uint32_t yMargin) {
    return TracedRegion(image.Width(), image.Height(), xMargin, yMargin);
}

bool HoldsSample(const float* entry) { return !std::signbit(entry[3]); }

float Luminance(const float* entry) {
    return 0.3f * entry[0] + 0.59f * entry[1] + 0.11f * entry[2];
}

// The number of quads along a side of n pixels that have a sample two
// pixels further on: positions 0, 2, 4, ... below n - 2.
int64_t QuadsWithNeighbours(int64_t n) { return n >= 2 ? (n - 1) / 2 : 0; }

} // namespace

void ClearIndirect(FloatImage& image, uint32_t xMargin, uint32_t yMargin) {
    const Region region = TracedRegion(image, xMargin, yMargin);
    if (region.Empty()) return;
#pragma omp parallel for schedule(static)
    for (int64_t y = region.top; y < region.bottom; ++y) {
        for (int64_t x = region.left; x < region.right; ++x) {
            float* entry = image.At(uint32_t(x), uint32_t(y));
            entry[0] = entry[1] = entry[2] = 0.0f;
            entry[3] = kNoSample;
        }
    }
}

// Each iteration owns two rows and reads only sample entries, which no
// iteration writes, so the rows need no lock.
void InterpolateIndirect(FloatImage& image, uint32_t xMargin, uint32_t yMargin) {
    const Region region = TracedRegion(image, xMargin, yMargin);
    const int64_t quadRows = QuadsWithNeighbours(region.Height());
    const int64_t quadColumns = QuadsWithNeighbours(region.Width());
#pragma omp parallel for schedule(static)
    for (int64_t row = 0; row < quadRows; ++row) {
        const uint32_t y = uint32_t(region.top + 2 * row);
        for (int64_t column = 0; column < quadColumns; ++column) {
            const uint32_t x = uint32_t(region.left + 2 * column);
            const float* s00 = image.At(x, y);
            const float* s10 = image.At(x + 2, y);
            const float* s01 = image.At(x, y + 2);
            const float* s11 = image.At(x + 2, y + 2);
            float* right = image.At(x + 1, y);
            float* below = image.At(x, y + 1);
            float* diagonal = image.At(x + 1, y + 1);
            for (int c = 0; c < 4; ++c) {
                right[c] = 0.5f * (s00[c] + s10[c]);
                below[c] = 0.5f * (s01[c] + s00[c]);
                diagonal[c] = 0.25f * (s01[c] + s00[c] + s10[c] + s11[c]);
            }
        }
    }
}

void ToneMapIndirect(FloatImage& image, uint32_t xMargin, uint32_t yMargin, float key) {
    const Region region = TracedRegion(image, xMargin, yMargin);
    if (region.Empty()) return;

    // The mean over the rows of each row's mean log luminance; a row
    // without samples adds 0 and still counts. Rows are summed whole by one
    // thread each, so no per-thread accumulators are needed.
    double total = 0;
#pragma omp parallel for schedule(static) reduction(+ : total)
    for (int64_t y = region.top; y < region.bottom; ++y) {
        double rowSum = 0;
        int64_t rowCount = 0;
        for (int64_t x = region.left; x < region.right; ++x) {
            const float* entry = image.At(uint32_t(x), uint32_t(y));
            if (!HoldsSample(entry)) continue;
            rowSum += std::log(Luminance(entry) + kLuminanceOffset);
            ++rowCount;
        }
        if (rowCount > 0) total += rowSum / double(rowCount);
    }
    const float logAverage = float(total / double(region.Height()));
    const float scale = key / std::exp(logAverage);

#pragma omp parallel for schedule(static)
    for (int64_t y = region.top; y < region.bottom; ++y) {
        for (int64_t x = region.left; x < region.right; ++x) {
            float* entry = image.At(uint32_t(x), uint32_t(y));
            if (HoldsSample(entry)) {
                const float luminance = Luminance(entry) + kLuminanceOffset;
                const float s = scale * luminance;
                const float factor = s / (1.0f + s) / luminance;
                for (int c = 0; c < 3; ++c) entry[c] *= factor;
            } else {
                // An interpolated entry can lack a sample and still carry
                // colour; left as it is, it would add raw irradiance.
                entry[0] = entry[1] = entry[2] = 0.0f;
            }
            entry[3] = 1.0f;
        }
    }
}

void CompositeIndirect(uint8_t* pixels, const FloatImage& image, float strength,
                       uint32_t xMargin, uint32_t yMargin) {
    const Region region = TracedRegion(image, xMargin, yMargin);
    if (pixels == nullptr || region.Empty()) return;
    const size_t rowBytes = size_t{image.Width()} * 4;
#pragma omp parallel for schedule(static)
    for (int64_t y = region.top; y < region.bottom; ++y) {
        uint8_t* row = pixels + size_t(image.Height() - 1 - y) * rowBytes;
        for (int64_t x = region.left; x < region.right; ++x) {
            uint8_t* pixel = row + size_t(x) * 4;
            const float* entry = image.At(uint32_t(x), uint32_t(y));
            // Bytes blue, green, red; the entry red, green, blue.
            for (int c = 0; c < 3; ++c)
                pixel[c] = uint8_t(ChannelByte(float(pixel[c]) * kByteToFloat + strength * entry[2 - c]));
            pixel[3] = 255;
        }
    }
}

} // namespace rt
