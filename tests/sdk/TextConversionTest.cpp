/*
 * Checks that FromUTF8 and ToUTF8 are inverses over a set of texts, including a code point outside
 * the basic plane whose wide form depends on the size of wchar_t. Null input converts to empty
 * text. Malformed UTF-8 throws std::range_error reading "bad conversion", and so does wide text
 * with a surrogate out of place.
 */
#include "sdk/TextConversion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using CorvaneC_SDK_105::FromUTF8;
using CorvaneC_SDK_105::ToUTF8;

namespace {

// Wide text of one code point, as this platform's wchar_t spells it.
std::wstring Wide(char32_t codePoint) {
    // A 4-byte wchar_t holds any code point in one unit; a 2-byte one holds only those below
    // 0x10000.
    if (sizeof(wchar_t) == 4 || codePoint < 0x10000) return std::wstring(1, wchar_t(codePoint));
    char32_t v = codePoint - 0x10000;
    // Splits into a surrogate pair. For 0x1F600, v is 0xF600, giving 0xD800 + 0x3D = 0xD83D and
    // 0xDC00 + 0x200 = 0xDE00.
    return {wchar_t(0xD800 + (v >> 10)), wchar_t(0xDC00 + (v & 0x3FF))};
}

struct RoundTrip {
    const char* name;
    std::string utf8;
    std::wstring wide;
};

class TextRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(TextRoundTrip, ConvertsBothWays) {
    const RoundTrip& c = GetParam();
    EXPECT_EQ(FromUTF8(c.utf8.c_str()), c.wide);
    EXPECT_EQ(ToUTF8(c.wide.c_str()), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    testing::Values(RoundTrip{"empty", "", L""}, RoundTrip{"ascii", "Hello", L"Hello"},
                    RoundTrip{"latin", "\xC3\xA9", Wide(0xE9)},
                    RoundTrip{"cjk", "\xE6\x97\xA5", Wide(0x65E5)},
                    RoundTrip{"outside_bmp", "\xF0\x9F\x98\x80", Wide(0x1F600)},
                    RoundTrip{"mixed", "a\xF0\x9F\x98\x80z",
                              L"a" + Wide(0x1F600) + L"z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextConversion, NullGivesEmpty) {
    EXPECT_EQ(ToUTF8(nullptr), "");
    EXPECT_EQ(FromUTF8(nullptr), L"");
}

TEST(TextConversion, MalformedUtf8IsABadConversion) {
    // In order: a truncated lead byte, a byte that never occurs, an overlong NUL, an encoded
    // surrogate, and a stray continuation byte.
    for (const char* bad : {"\xC3", "\xFF", "\xC0\x80", "\xED\xA0\x80", "a\x80"}) {
        try {
            FromUTF8(bad);
            ADD_FAILURE() << "accepted " << testing::PrintToString(std::string(bad));
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), "bad conversion");
        }
    }
}

TEST(TextConversion, LoneSurrogateInWideTextIsABadConversion) {
    const wchar_t lone[] = {wchar_t(0xD800), L'x', 0};
    EXPECT_THROW(ToUTF8(lone), std::range_error);
    // A low surrogate before a high one is out of order, even though both halves are present.
    const wchar_t lowFirst[] = {wchar_t(0xDC00), wchar_t(0xD800), 0};
    EXPECT_THROW(ToUTF8(lowFirst), std::range_error);
}

} // namespace
