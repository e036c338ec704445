// compare_pictures A.bmp B.bmp: compares two screenshots of the reference
// scene over the ray-traced picture (the centred 512 x 320 block of an
// 800 x 600 client) and says how far apart they are. The two builds use
// different C runtimes whose single-precision functions (tan, pow, sqrt's
// neighbours) may differ in the last bit, which can move a silhouette or a
// shadow edge by a pixel; so a few pixels may differ a lot, the rest at most
// by rounding. Fails when more than kMaxFarPixels differ by more than
// kNearLevels in any channel, and when the picture shows mostly the clear
// colour (a scene that failed to render on both sides would compare equal).
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWidth = 800, kHeight = 600;
constexpr uint32_t kLeft = 144, kTop = 140, kPictureWidth = 512, kPictureHeight = 320;
constexpr int kNearLevels = 2;
constexpr double kMaxFarShare = 0.005;  // of the picture's pixels
constexpr double kMaxClearShare = 0.5;

std::vector<uint8_t> ReadBitmap(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    auto field = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    const size_t rowBytes = (kWidth * 3 + 3) & ~size_t(3);
    if (bytes.size() < 54 + rowBytes * kHeight || bytes[0] != 'B' || bytes[1] != 'M' ||
        field(18) != kWidth || field(22) != kHeight || (field(28) & 0xFFFF) != 24)
        throw std::runtime_error(std::string(path) + " is not an 800 x 600 24-bit bitmap");
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_pictures A.bmp B.bmp\n");
        return 2;
    }
    try {
        const std::vector<uint8_t> a = ReadBitmap(argv[1]), b = ReadBitmap(argv[2]);
        const size_t rowBytes = kWidth * 3;
        // The client's top-left pixel lies outside the picture: the clear colour.
        const uint8_t* clear = &a[54 + size_t(kHeight - 1) * rowBytes];
        int largest = 0;
        uint64_t differing = 0, far = 0, total = 0, cleared = 0;
        for (uint32_t y = kTop; y < kTop + kPictureHeight; ++y) {
            const size_t row = 54 + size_t(kHeight - 1 - y) * rowBytes;  // bottom-up
            for (uint32_t x = kLeft; x < kLeft + kPictureWidth; ++x) {
                cleared += std::equal(clear, clear + 3, &a[row + x * 3]);
                int worst = 0;
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(int(a[row + x * 3 + c]) - int(b[row + x * 3 + c])));
                largest = std::max(largest, worst);
                differing += worst > 0;
                far += worst > kNearLevels;
                ++total;
            }
        }
        std::printf("compare_pictures: %llu of %llu pixels differ, %llu by more than %d levels; "
                    "largest difference %d\n",
                    (unsigned long long)differing, (unsigned long long)total,
                    (unsigned long long)far, kNearLevels, largest);
        if (double(cleared) > kMaxClearShare * double(total)) {
            std::fprintf(stderr, "compare_pictures: %s shows hardly anything but the clear colour\n",
                         argv[1]);
            return 1;
        }
        return double(far) <= kMaxFarShare * double(total) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compare_pictures: %s\n", e.what());
        return 1;
    }
}
