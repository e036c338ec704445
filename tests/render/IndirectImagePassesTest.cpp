// The indirect-light passes on small images: which entries each touches,
// the interpolated quads, the tone-mapping operator and the composite.
#include "render/IndirectImagePasses.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

namespace rt {

namespace {

using Entry = std::array<float, 4>;

Entry Read(const FloatImage& image, uint32_t x, uint32_t y) {
    const float* e = image.At(x, y);
    return {e[0], e[1], e[2], e[3]};
}

void Write(FloatImage& image, uint32_t x, uint32_t y, Entry value) {
    std::copy(value.begin(), value.end(), image.At(x, y));
}

// An image of the given size with every entry set to fill.
FloatImage& Filled(FloatImage& image, uint32_t width, uint32_t height, Entry fill) {
    image.Resize(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) Write(image, x, y, fill);
    return image;
}

bool Inside(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t xMargin,
            uint32_t yMargin) {
    return x >= xMargin && x < width - xMargin && y >= yMargin && y < height - yMargin;
}

constexpr Entry kMark{7, 8, 9, 10};
constexpr Entry kEmpty{0, 0, 0, -1};

TEST(ClearIndirect, EmptiesTheTracedRegionOnly) {
    FloatImage image;
    Filled(image, 9, 6, kMark);
    ClearIndirect(image, 2, 1);
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 9; ++x)
            EXPECT_EQ(Read(image, x, y), Inside(x, y, 9, 6, 2, 1) ? kEmpty : kMark) << x << "," << y;
}

// A distinct sample for the quad whose top-left pixel is (x, y).
Entry SampleAt(uint32_t x, uint32_t y) { return {float(x), float(y), float(x * y), 1.0f + float(x)}; }

Entry Mean(std::initializer_list<Entry> entries) {
    Entry sum{};
    for (const Entry& e : entries)
        for (int c = 0; c < 4; ++c) sum[c] += e[c];
    for (float& c : sum) c /= float(entries.size());
    return sum;
}

void ExpectNear(const Entry& actual, const Entry& expected, const char* what, uint32_t x, uint32_t y) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 1e-5f) << what << " at " << x << "," << y << " channel " << c;
}

struct InterpolationCase {
    uint32_t width, height, xMargin, yMargin;
};

std::ostream& operator<<(std::ostream& out, const InterpolationCase& c) {
    return out << c.width << "x" << c.height << " margins " << c.xMargin << "," << c.yMargin;
}

class InterpolateIndirectCase : public testing::TestWithParam<InterpolationCase> {};

// Even and odd regions, and regions too small for a single quad with
// neighbours (under the sanitizers any read outside the image fails).
INSTANTIATE_TEST_SUITE_P(Sizes, InterpolateIndirectCase,
                         testing::Values(InterpolationCase{10, 8, 2, 1}, InterpolationCase{11, 9, 1, 2},
                                         InterpolationCase{7, 7, 0, 0}, InterpolationCase{3, 3, 0, 0},
                                         InterpolationCase{2, 2, 0, 0}, InterpolationCase{1, 1, 0, 0},
                                         InterpolationCase{1, 5, 0, 1}, InterpolationCase{5, 2, 1, 0}));

TEST_P(InterpolateIndirectCase, FillsTheThreeMissingPixelsOfEveryQuadWithNeighbours) {
    const InterpolationCase c = GetParam();
    FloatImage image;
    Filled(image, c.width, c.height, kMark);
    ClearIndirect(image, c.xMargin, c.yMargin);
    const auto isSample = [&](uint32_t x, uint32_t y) {
        return Inside(x, y, c.width, c.height, c.xMargin, c.yMargin) && (x - c.xMargin) % 2 == 0 &&
               (y - c.yMargin) % 2 == 0;
    };
    for (uint32_t y = 0; y < c.height; ++y)
        for (uint32_t x = 0; x < c.width; ++x)
            if (isSample(x, y)) Write(image, x, y, SampleAt(x, y));

    InterpolateIndirect(image, c.xMargin, c.yMargin);

    for (uint32_t y = 0; y < c.height; ++y) {
        for (uint32_t x = 0; x < c.width; ++x) {
            if (!Inside(x, y, c.width, c.height, c.xMargin, c.yMargin)) {
                EXPECT_EQ(Read(image, x, y), kMark) << "outside at " << x << "," << y;
                continue;
            }
            if (isSample(x, y)) {
                EXPECT_EQ(Read(image, x, y), SampleAt(x, y));
                continue;
            }
            // The quad this pixel belongs to, and whether it has neighbours.
            const uint32_t qx = x - (x - c.xMargin) % 2, qy = y - (y - c.yMargin) % 2;
            const bool interpolated = qx + 2 < c.width - c.xMargin && qy + 2 < c.height - c.yMargin;
            if (!interpolated) {
                EXPECT_EQ(Read(image, x, y), kEmpty) << "at " << x << "," << y;
            } else if (y == qy) {
                ExpectNear(Read(image, x, y), Mean({SampleAt(qx, qy), SampleAt(qx + 2, qy)}), "right", x, y);
            } else if (x == qx) {
                ExpectNear(Read(image, x, y), Mean({SampleAt(qx, qy), SampleAt(qx, qy + 2)}), "below", x, y);
            } else {
                ExpectNear(Read(image, x, y),
                           Mean({SampleAt(qx, qy), SampleAt(qx + 2, qy), SampleAt(qx, qy + 2),
                                 SampleAt(qx + 2, qy + 2)}),
                           "diagonal", x, y);
            }
        }
    }
}

TEST(InterpolateIndirect, ASampleBesideAnEmptyEntryCanBecomeASample) {
    FloatImage image;
    Filled(image, 3, 3, kEmpty);
    Write(image, 0, 0, {0.4f, 0.4f, 0.4f, 1});
    InterpolateIndirect(image, 0, 0);
    EXPECT_EQ(Read(image, 1, 0), (Entry{0.2f, 0.2f, 0.2f, 0}));   // counts as a sample
    EXPECT_EQ(Read(image, 1, 1), (Entry{0.1f, 0.1f, 0.1f, -0.5f}));  // does not
}

// Tone mapping: luminance weights 0.3, 0.59, 0.11 and offset 0.0001.
float Luminance(const Entry& e) { return 0.3f * e[0] + 0.59f * e[1] + 0.11f * e[2] + 0.0001f; }

struct UniformCase {
    const char* name;
    Entry sample;
    float key;
};

std::ostream& operator<<(std::ostream& out, const UniformCase& c) { return out << c.name; }

class ToneMapUniform : public testing::TestWithParam<UniformCase> {};

INSTANTIATE_TEST_SUITE_P(
    ToneMapIndirect, ToneMapUniform,
    testing::Values(
        // Luminance 0.9999 + 0.0001 = 1: every sample exactly halved.
        UniformCase{"GreyHalved", {0.9999f, 0.9999f, 0.9999f, 1}, 1.0f},
        UniformCase{"Coloured", {0.2f, 0.4f, 0.6f, 0.5f}, 1.0f},
        UniformCase{"Bright", {40.0f, 25.0f, 3.0f, 1}, 1.0f},
        UniformCase{"LowKey", {0.2f, 0.4f, 0.6f, 1}, 0.18f}),
    [](const auto& info) { return info.param.name; });

// With one luminance L everywhere the log average is L itself, so each
// sample scales to key and maps to key / (1 + key): colour x that / L.
TEST_P(ToneMapUniform, MapsEverySampleToKeyOverOnePlusKey) {
    const UniformCase c = GetParam();
    FloatImage image;
    Filled(image, 8, 6, kMark);
    ClearIndirect(image, 1, 1);
    for (uint32_t y = 1; y < 5; ++y)
        for (uint32_t x = 1; x < 7; ++x) Write(image, x, y, c.sample);

    ToneMapIndirect(image, 1, 1, c.key);

    const double factor = c.key / (1.0 + c.key) / Luminance(c.sample);
    for (uint32_t y = 1; y < 5; ++y) {
        for (uint32_t x = 1; x < 7; ++x) {
            const Entry e = Read(image, x, y);
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(e[ch], c.sample[ch] * factor, 1e-5 * c.sample[ch] * factor + 1e-7);
            EXPECT_EQ(e[3], 1.0f);
        }
    }
    EXPECT_EQ(Read(image, 0, 0), kMark);
    EXPECT_EQ(Read(image, 7, 5), kMark);
}

TEST(ToneMapIndirect, BlackStaysBlackAndEveryEntryBecomesPresent) {
    FloatImage image;
    Filled(image, 4, 2, {0.5f, 0.5f, 0.5f, 1});
    Write(image, 1, 0, {0, 0, 0, 0});
    Write(image, 2, 1, {0, 0, 0, 3});
    Write(image, 3, 1, kEmpty);
    ToneMapIndirect(image, 0, 0, 1.0f);
    EXPECT_EQ(Read(image, 1, 0), (Entry{0, 0, 0, 1}));
    EXPECT_EQ(Read(image, 2, 1), (Entry{0, 0, 0, 1}));
    EXPECT_EQ(Read(image, 3, 1), (Entry{0, 0, 0, 1}));
}

// An entry that lacks a sample adds nothing, whatever colour the
// interpolation left in it.
TEST(ToneMapIndirect, AnEntryWithoutASampleLosesItsColour) {
    FloatImage image;
    Filled(image, 2, 2, {0.5f, 0.5f, 0.5f, 1});
    Write(image, 1, 1, {0.4f, 0.3f, 0.2f, -0.5f});
    ToneMapIndirect(image, 0, 0, 1.0f);
    EXPECT_EQ(Read(image, 1, 1), (Entry{0, 0, 0, 1}));
}

// The log average is the mean of the rows' means: a row without samples
// adds 0 but counts, so with two rows and one of them empty the log average
// is half of ln L.
TEST(ToneMapIndirect, ARowWithoutSamplesCountsInTheAverage) {
    const Entry sample{0.2f, 0.4f, 0.6f, 1};
    FloatImage image;
    Filled(image, 4, 2, kEmpty);
    for (uint32_t x = 0; x < 4; ++x) Write(image, x, 0, sample);
    ToneMapIndirect(image, 0, 0, 1.0f);

    const double luminance = Luminance(sample);
    const double s = luminance / std::exp(0.5 * std::log(luminance));
    const double factor = s / (1 + s) / luminance;
    EXPECT_NEAR(Read(image, 2, 0)[1], sample[1] * factor, 1e-6);
}

TEST(ToneMapIndirect, AnImageWithoutSamplesStaysBlack) {
    FloatImage image;
    Filled(image, 5, 3, kEmpty);
    ToneMapIndirect(image, 0, 0, 1.0f);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(Read(image, x, y), (Entry{0, 0, 0, 1}));
}

// Nothing to work on: no entry is touched and nothing is divided by zero.
TEST(IndirectImagePasses, EmptyRegionsAreLeftAlone) {
    FloatImage none;
    ClearIndirect(none, 0, 0);
    InterpolateIndirect(none, 0, 0);
    ToneMapIndirect(none, 0, 0, 1.0f);
    CompositeIndirect(nullptr, none, 0.5f, 0, 0);

    FloatImage image;
    Filled(image, 4, 4, kMark);
    std::vector<uint8_t> pixels(4 * 4 * 4, 100);
    for (auto [xMargin, yMargin] : {std::pair{2u, 0u}, {0u, 2u}, {9u, 9u}}) {
        ClearIndirect(image, xMargin, yMargin);
        InterpolateIndirect(image, xMargin, yMargin);
        ToneMapIndirect(image, xMargin, yMargin, 1.0f);
        CompositeIndirect(pixels.data(), image, 0.5f, xMargin, yMargin);
    }
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(Read(image, x, y), kMark);
    EXPECT_EQ(pixels, std::vector<uint8_t>(4 * 4 * 4, 100));
}

// Frame-buffer pixels: four bytes blue, green, red, alpha; rows bottom-up.
struct Pixels {
    uint32_t width, height;
    std::vector<uint8_t> bytes;

    Pixels(uint32_t width, uint32_t height, uint8_t value)
        : width(width), height(height), bytes(size_t{width} * height * 4, value) {}
    uint8_t* At(uint32_t x, uint32_t y) { return &bytes[(size_t{height - 1 - y} * width + x) * 4]; }
};

TEST(CompositeIndirect, AddsTheScaledEntryToThePixelOfTheSamePlace) {
    FloatImage image;
    Filled(image, 6, 5, {0, 0, 0, 1});
    Write(image, 2, 1, {0.2f, 0.0f, 0.3f, 1});
    Write(image, 3, 3, {0.2f, 0.2f, 0.2f, 1});
    Pixels pixels(6, 5, 100);
    *pixels.At(3, 3) = 250;  // blue near the top

    CompositeIndirect(pixels.bytes.data(), image, 0.5f, 1, 1);

    // trunc((100 / 255 + 0.5 x 0.2) x 255) = 125; 0.5 x 0.3 gives 138.
    const uint8_t* p = pixels.At(2, 1);
    EXPECT_EQ(p[2], 125);  // red
    EXPECT_EQ(p[1], 100);  // green
    EXPECT_EQ(p[0], 138);  // blue
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(pixels.At(3, 3)[0], 255) << "clamped";
    EXPECT_EQ(pixels.At(3, 3)[2], 125);
    // The region is rewritten whole (alpha 255), the margins not at all.
    for (uint32_t y = 0; y < 5; ++y) {
        for (uint32_t x = 0; x < 6; ++x) {
            const bool inside = Inside(x, y, 6, 5, 1, 1);
            EXPECT_EQ(pixels.At(x, y)[3], inside ? 255 : 100) << x << "," << y;
            if (!inside) {
                EXPECT_EQ(pixels.At(x, y)[2], 100) << x << "," << y;
            }
        }
    }
}

} // namespace

} // namespace rt
