/*
 * Converts between wide text and UTF-8 with the utf8 library, choosing its UTF-16 or UTF-32
 * routines at compile time from the width of wchar_t. Both directions measure the terminated
 * input, append into a fresh string and turn any utf8 exception into std::range_error.
 */
#include "TextConversion.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <stdexcept>
#include <utf8.h>

namespace CorvaneC_SDK_105 {

namespace {

[[noreturn]] void BadConversion() { throw std::range_error("bad conversion"); }

} // namespace

std::string ToUTF8(const wchar_t* text) {
    std::string result;
    // Returns before wcslen, so a null pointer is never measured.
    if (text == nullptr || *text == L'\0') return result;
    const wchar_t* end = text + std::wcslen(text);
    try {
        if constexpr (sizeof(wchar_t) == 2) {
            utf8::utf16to8(text, end, std::back_inserter(result));
        } else {
            utf8::utf32to8(text, end, std::back_inserter(result));
        }
    } catch (const utf8::exception&) {
        BadConversion();
    }
    return result;
}

std::wstring FromUTF8(const char* text) {
    std::wstring result;
    if (text == nullptr || *text == '\0') return result;
    const char* end = text + std::strlen(text);
    try {
        if constexpr (sizeof(wchar_t) == 2) {
            utf8::utf8to16(text, end, std::back_inserter(result));
        } else {
            utf8::utf8to32(text, end, std::back_inserter(result));
        }
    } catch (const utf8::exception&) {
        BadConversion();
    }
    return result;
}

} // namespace CorvaneC_SDK_105
