/*
 * Exercises HostString, which keeps a wide form and a UTF-8 form of its text in step. Each setter
 * converts into the other form; a failed conversion answers false and leaves the stored text as it
 * was. Case mapping rewrites the wide text and then rebuilds the UTF-8. CopyUTF8To resizes a host
 * array to the byte count, without a terminator, before copying. Release and the deleting
 * destructor cover the two ways the string is torn down.
 */
#include "sdk/HostString.h"

#include <gtest/gtest.h>

#include "host/Array.h"

using CorvaneC_SDK_105::HostString;

namespace {

TEST(HostString, StartsEmpty) {
    HostString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_STREQ(s.GetWide(), L"");
    EXPECT_STREQ(s.GetUTF8(), "");
}

TEST(HostString, SetUtf8KeepsBothForms) {
    HostString s;
    ASSERT_TRUE(s.SetUTF8("\xC3\xA9"));
    // The two UTF-8 bytes decode to the single code point U+00E9, so the length is one wide unit.
    EXPECT_EQ(s.GetLength(), 1u);
    EXPECT_EQ(s.GetWide()[0], wchar_t(0xE9));
    EXPECT_STREQ(s.GetUTF8(), "\xC3\xA9");
}

TEST(HostString, LengthCountsUtf16CodeUnitsOfWideText) {
    HostString s;
    ASSERT_TRUE(s.SetUTF8("a\xF0\x9F\x98\x80"));
    // U+1F600 takes four UTF-8 bytes. With a 2-byte wchar_t it becomes a surrogate pair, giving 1
    // + 2 = 3 units; with a 4-byte wchar_t it is one unit, giving 2.
    EXPECT_EQ(s.GetLength(), sizeof(wchar_t) == 2 ? 3u : 2u);
    EXPECT_STREQ(s.GetUTF8(), "a\xF0\x9F\x98\x80");
}

TEST(HostString, SetWideEmptyAndNullGiveEmptyStrings) {
    HostString s;
    s.SetUTF8("x");
    EXPECT_TRUE(s.SetWide(L""));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s.GetUTF8(), "");
    s.SetUTF8("x");
    EXPECT_TRUE(s.SetWide(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.SetUTF8(nullptr));
    EXPECT_STREQ(s.GetWide(), L"");
}

TEST(HostString, FailedSetUtf8AnswersZeroAndKeepsOldWideText) {
    HostString s;
    s.SetWide(L"old");
    // 0xFF can never start a UTF-8 sequence, so the conversion must fail.
    EXPECT_FALSE(s.SetUTF8("\xFF"));
    EXPECT_STREQ(s.GetWide(), L"old");
}

TEST(HostString, FailedSetWideAnswersZero) {
    HostString s;
    // A high surrogate with no low surrogate after it cannot be encoded as UTF-8.
    const wchar_t lone[] = {wchar_t(0xD800), 0};
    s.SetUTF8("old");
    EXPECT_FALSE(s.SetWide(lone));
    EXPECT_STREQ(s.GetUTF8(), "old");
}

TEST(HostString, ClearStringEmptiesBoth) {
    HostString s;
    s.SetWide(L"text");
    s.ClearString();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s.GetWide(), L"");
    EXPECT_STREQ(s.GetUTF8(), "");
}

TEST(HostString, CopyUtf8ToCopiesBytesWithoutTerminator) {
    HostString s;
    s.SetUTF8("h\xC3\xA9");
    host::Array<uint8_t> bytes;
    ASSERT_TRUE(s.CopyUTF8To(&bytes));
    // Three bytes for two characters, 'h' plus the two-byte é, with no trailing zero.
    EXPECT_EQ(bytes.elements, (std::vector<uint8_t>{'h', 0xC3, 0xA9}));
}

TEST(HostString, CopyUtf8ToOfEmptyStringAsksForZeroBytes) {
    HostString s;
    host::Array<uint8_t> bytes;
    // Prefilled, so the test shows the array is shrunk to zero rather than left as it was.
    bytes.elements = {1, 2, 3};
    EXPECT_TRUE(s.CopyUTF8To(&bytes));
    EXPECT_TRUE(bytes.elements.empty());
}

TEST(HostString, CopyUtf8ToAnArrayThatRefusesCopiesNothing) {
    HostString s;
    s.SetUTF8("abc");
    host::Array<uint8_t> bytes;
    bytes.elements = {9, 9, 9};
    // The array refuses to resize, so the copy must fail with its old contents untouched; a null
    // array must fail too.
    bytes.refuseResize = true;
    EXPECT_FALSE(s.CopyUTF8To(&bytes));
    EXPECT_EQ(bytes.elements, (std::vector<uint8_t>{9, 9, 9}));
    EXPECT_FALSE(s.CopyUTF8To(nullptr));
}

TEST(HostString, CaseMappingRebuildsTheNarrowForm) {
    HostString s;
    s.SetWide(L"Mixed Case 1");
    // Both mappings return the string itself, which allows chained calls.
    EXPECT_EQ(s.ToUpper(), &s);
    EXPECT_STREQ(s.GetWide(), L"MIXED CASE 1");
    EXPECT_STREQ(s.GetUTF8(), "MIXED CASE 1");
    EXPECT_EQ(s.ToLower(), &s);
    EXPECT_STREQ(s.GetUTF8(), "mixed case 1");
}

TEST(HostString, ReleaseDestroysAndFrees) {
    // Leak and double-free checks come from the sanitizer build.
    auto* s = new HostString;
    // Long enough to leave the small buffer, so that Release has heap storage to free.
    s->SetUTF8("some text long enough to live on the heap, not in the small buffer");
    s->Release();
    auto* kept = new HostString;
    // Called with 0, the deleting destructor destroys the object without freeing it and returns
    // the same pointer, which is why the storage is freed by hand afterwards.
    EXPECT_EQ(kept->DeletingDestructor(0), kept);
    ::operator delete(kept);
}

} // namespace
