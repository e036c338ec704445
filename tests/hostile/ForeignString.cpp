/*
 * Converts between the wide text a ForeignString holds and its UTF-8 copy, so whichever setter
 * runs leaves the two forms in step. ToUtf8 merges UTF-16 surrogate pairs and writes one to four
 * bytes per character. FromUtf8 reads a lead byte's length, folds in the bytes after it, and hands
 * each character to AppendCharacter, which splits characters above U+FFFF into surrogates where
 * wchar_t is two bytes wide. Each setter counts a write, so a host can tell whether the driver
 * touched the object.
 */
#include "ForeignString.h"

namespace hostile {
namespace {

// Lenient on purpose: a host keeps whatever it is given.
std::string ToUtf8(const std::wstring& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto code = static_cast<uint32_t>(text[i]);
        // UTF-16: a whole surrogate pair is one character; a lone half
        // is kept as it is.
        if (sizeof(wchar_t) == 2 && code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(text[++i]) - 0xDC00);
        // The ranges pick the byte count: U+20AC is at least 0x800 and below 0x10000, so it
        // becomes E2 82 AC; a lone surrogate half also lands in the three-byte branch.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // The & 0x07 keeps the lead byte to its three payload bits.
            out += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::wstring FromUtf8(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A lead byte of 0xF0 or more takes three continuation bytes and 0xE2 takes two; any byte
        // below 0xC0, a stray continuation byte included, stands alone as its own value.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead's payload bits, 0x3F >> 2 = 0x0F for a three-byte lead: E2 82 AC
        // gives 0x2, then 0x82, then 0x20AC.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        ++i;
        // The loop also stops at the end of the text, so a cut-off sequence still yields one
        // character built from the bytes present.
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        AppendCharacter(out, code);
    }
    return out;
}

} // namespace

void AppendCharacter(std::wstring& text, uint32_t code) {
    if (sizeof(wchar_t) == 2 && code >= 0x10000 && code <= 0x10FFFF) {
        // U+1F600 minus 0x10000 is 0xF600; its top ten bits give 0xD83D and its low ten bits give
        // 0xDE00.
        text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
        text += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        text += static_cast<wchar_t>(code);
    }
}

// wide is declared before narrow, so it is initialised first and ToUtf8 reads the moved-in text,
// not the emptied argument.
ForeignString::ForeignString(std::wstring text) : wide(std::move(text)), narrow(ToUtf8(wide)) {}

bool ForeignString::SetWide(const wchar_t* text) {
    ++writes;
    // A null pointer clears the text; both setters always answer true.
    wide = text == nullptr ? L"" : text;
    narrow = ToUtf8(wide);
    return true;
}

bool ForeignString::SetUtf8(const char* text) {
    ++writes;
    narrow = text == nullptr ? "" : text;
    wide = FromUtf8(narrow);
    return true;
}

} // namespace hostile
