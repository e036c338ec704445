#include "GdiFont.h"

#include "AnsiText.h"
#include "ClampedInt.h"

namespace platform::win32 {

std::unique_ptr<GdiFont> GdiFont::Open(const FontRequest& request) {
    const std::string face = AnsiText(request.face);
    // A negative height asks for the character (em) height, not the cell's.
    // Then: width, escapement and orientation 0; not italic, underlined or
    // struck out; DEFAULT_CHARSET (1), OUT_TT_ONLY_PRECIS (7), clip
    // precision 0, PROOF_QUALITY (2), VARIABLE_PITCH (2); the weight is
    // LOGFONT's lfWeight scale, the face is in the ANSI code page.
    const HFONT font = CreateFontA(-ClampedInt(request.characterHeight), 0, 0, 0,
                                   ClampedInt(request.weight), FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, 0, PROOF_QUALITY,
                                   VARIABLE_PITCH, face.c_str());
    if (font == nullptr) return nullptr;
    return std::unique_ptr<GdiFont>(new GdiFont(font));
}

GdiFont::~GdiFont() { DeleteObject(font); }

} // namespace platform::win32
