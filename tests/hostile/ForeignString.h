// The host's text object, handed to the driver for error messages and for
// text to draw or measure. Wide text is the primary value; the UTF-8 form
// follows it.
#pragma once

#include <cstdint>
#include <string>

#include "UnusedSlot.h"

namespace hostile {

// One character onto wide text: UTF-32 as it is, UTF-16 (Windows) as a
// surrogate pair above U+FFFF.
void AppendCharacter(std::wstring& text, uint32_t code);

class ForeignString final {
public:
    ForeignString() = default;
    explicit ForeignString(std::wstring text);

    HOSTILE_UNUSED_SLOT(0)
    virtual bool IsEmpty() { return wide.empty(); }             // 1
    virtual uint64_t Length() { return wide.size(); }           // 2
    HOSTILE_UNUSED_SLOT(3)
    virtual const wchar_t* Wide() { return wide.c_str(); }      // 4
    virtual const char* Utf8() { return narrow.c_str(); }       // 5
    HOSTILE_UNUSED_SLOT(6)
    virtual bool SetWide(const wchar_t* text);                  // 7
    virtual bool SetUtf8(const char* text);                     // 8
    HOSTILE_UNUSED_SLOT(9) HOSTILE_UNUSED_SLOT(10) HOSTILE_UNUSED_SLOT(11)

    // How many times the driver wrote into it.
    int writes = 0;

private:
    std::wstring wide;
    std::string narrow;
};

} // namespace hostile
