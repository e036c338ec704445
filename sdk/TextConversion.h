// Conversion between wide text and UTF-8. Wide text is UTF-16 where wchar_t
// has 16 bits (Windows; surrogate pairs survive the round trip) and UTF-32
// where it has 32. Malformed input raises std::range_error("bad conversion").
#pragma once

#include <string>

namespace CorvaneC_SDK_105 {

// A null pointer or an empty text gives an empty result.
std::string ToUTF8(const wchar_t* text);
std::wstring FromUTF8(const char* text);

} // namespace CorvaneC_SDK_105
