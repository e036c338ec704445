// The overlay font on Linux: the requested face resolved by fontconfig to the
// nearest installed one, rendered anti-aliased by FreeType. Glyphs are
// rendered once and kept, so drawing text allocates only for characters
// never seen before.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/Platform.h"

namespace platform::sdl {

// 32-bit pixels (blue, green, red, alpha bytes) in bottom-up rows without
// gaps, as a Surface holds them.
struct PixelView {
    uint32_t* pixels;
    int32_t width;
    int32_t height;
};

class FreeTypeFont final : public Font {
public:
    // Null when fontconfig finds no face or FreeType cannot load it.
    static std::unique_ptr<FreeTypeFont> Open(const FontRequest& request);
    ~FreeTypeFont() override;

    bool CharacterWidths(uint32_t codePoint, AbcWidths& widths);
    // The top of the character cell at y; pixels under the strokes are
    // blended toward `colour` by the glyph's coverage, the rest untouched.
    void Draw(PixelView target, int32_t x, int32_t y, const wchar_t* text, size_t length,
              PackedRgb colour);

private:
    struct Glyph {
        int32_t left = 0;      // from the pen position to the first column
        int32_t top = 0;       // from the baseline up to the first row
        int32_t advance = 0;   // 26.6 fixed point
        int32_t width = 0;
        int32_t rows = 0;
        std::vector<uint8_t> coverage;  // rows x width, top row first
    };

    FreeTypeFont(FT_Library library, FT_Face face);
    const Glyph* GlyphOf(uint32_t code);

    FT_Library library;
    FT_Face face;
    int32_t ascender;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

} // namespace platform::sdl
