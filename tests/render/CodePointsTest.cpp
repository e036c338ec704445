// Wide text read character by character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/CodePoints.h"

namespace rt {

namespace {

// NextCodePoint moves next forward by one or more units. The loop ends only when next equals end,
// so a read must never step past end.
template <typename Text>
std::vector<uint32_t> CodePointsOf(const Text& text) {
    std::vector<uint32_t> codePoints;
    for (auto next = text.data(), end = text.data() + text.size(); next != end;)
        codePoints.push_back(NextCodePoint(next, end));
    return codePoints;
}

// name labels the generated test, text is the input, and codePoints is the expected result.
struct Utf16Case {
    const char* name;
    std::u16string text;
    std::vector<uint32_t> codePoints;
};

class Utf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16, ASurrogatePairIsOneCharacter) {
    // A pair decodes to 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00): D835 DC00 gives
    // 0x10000 + 0xD400 = 0x1D400. A lone or misordered surrogate is returned as it stands.
    EXPECT_EQ(CodePointsOf(GetParam().text), GetParam().codePoints);
}

// U+1D400 is the pair D835 DC00; U+10FFFF the pair DBFF DFFF.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16,
    testing::Values(Utf16Case{"Latin", u"Ab", {0x41, 0x62}},
                    Utf16Case{"BeyondLatin1", u"\u03A9\u20AC", {0x3A9, 0x20AC}},
                    Utf16Case{"Pair", {0xD835, 0xDC00, 0x41}, {0x1D400, 0x41}},
                    Utf16Case{"LastCodePoint", {0xDBFF, 0xDFFF}, {0x10FFFF}},
                    Utf16Case{"HighAtTheEnd", {0x41, 0xD835}, {0x41, 0xD835}},
                    Utf16Case{"HighBeforeNonSurrogate", {0xD835, 0x41}, {0xD835, 0x41}},
                    Utf16Case{"LowAlone", {0xDC00, 0x41}, {0xDC00, 0x41}},
                    Utf16Case{"LowBeforeHigh", {0xDC00, 0xD835}, {0xDC00, 0xD835}}),
    [](const auto& info) { return info.param.name; });

TEST(Utf32, EveryUnitIsOneCharacter) {
    // In UTF-32, surrogate values and 0x1D400 each pass through as single characters, with no
    // pairing.
    const std::u32string text{0x41, 0xD835, 0xDC00, 0x1D400};
    EXPECT_EQ(CodePointsOf(text), (std::vector<uint32_t>{0x41, 0xD835, 0xDC00, 0x1D400}));
}

} // namespace

} // namespace rt
