/*
 * Resolves a FontRequest to an installed face with fontconfig, loads it into a FreeType face that
 * has a library of its own, and draws text by blending cached glyph coverage into a bottom-up
 * PixelView. Draw fetches glyphs through GlyphOf, which renders each code point once and copies it
 * out of the face's single glyph slot, the same slot CharacterWidths reloads.
 */
#include "FreeTypeFont.h"

#include <fontconfig/fontconfig.h>

#include <string>

#include "sdk/TextConversion.h"

namespace platform::sdl {
namespace {

// The file and face index fontconfig picks for the request. Microsoft Sans
// Serif is rarely installed here; Arial, which it matches in metrics, comes
// next so that a metric-compatible face (Liberation Sans) wins over the
// generic sans-serif default.
bool MatchFace(const FontRequest& request, std::string& file, int& index) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    const std::string face = CorvaneC_SDK_105::ToUTF8(request.face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Arial"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(int(request.weight)));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, double(request.characterHeight));
    // Both substitutions must run before FcFontMatch, so that configured aliases and defaults fill
    // in whatever the request leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    FcChar8* path = nullptr;
    // The path belongs to match, so it is copied into file before match is destroyed.
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    FcPatternDestroy(match);
    return found;
}

uint8_t Blend(uint8_t under, uint8_t over, uint32_t coverage) {
    // Linear interpolation truncated toward zero: under 200, over 100 and coverage 51 give 200 +
    // (-100 * 51) / 255 = 180, while coverage 255 gives over exactly.
    return uint8_t(under + (int32_t(over) - int32_t(under)) * int32_t(coverage) / 255);
}

} // namespace

std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(const FontRequest& request) {
    std::string file;
    int index = 0;
    if (!MatchFace(request, file, index)) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    // A width of 0 makes FreeType use the height for both, so characterHeight alone sets the pixel
    // size.
    if (FT_New_Face(library, file.c_str(), index, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, request.characterHeight) != 0) {
        if (face != nullptr) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return nullptr;
    }
    return std::unique_ptr<FreeTypeFont>(new FreeTypeFont(library, face));
}

FreeTypeFont::FreeTypeFont(FT_Library library, FT_Face face)
    : library(library), face(face), ascender(int32_t((face->size->metrics.ascender + 63) >> 6)) {}

FreeTypeFont::~FreeTypeFont() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

const FreeTypeFont::Glyph* FreeTypeFont::GlyphOf(uint32_t code) {
    // Pointers to unordered_map elements stay valid when later inserts rehash the map, so a
    // returned glyph survives further lookups.
    if (const auto known = glyphs.find(code); known != glyphs.end()) return &known->second;
    // A character missing from the face is not cached, so it is looked up again on every call.
    if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = int32_t(slot->advance.x);
    glyph.width = int32_t(bitmap.width);
    glyph.rows = int32_t(bitmap.rows);
    glyph.coverage.resize(size_t(glyph.width) * glyph.rows);
    // Copied row by row because the bitmap's pitch may be wider than its width.
    for (int32_t row = 0; row < glyph.rows; ++row)
        for (int32_t column = 0; column < glyph.width; ++column)
            glyph.coverage[size_t(row) * glyph.width + column] =
                bitmap.buffer[row * bitmap.pitch + column];
    return &glyphs.emplace(code, std::move(glyph)).first->second;
}

bool FreeTypeFont::CharacterWidths(uint32_t codePoint, AbcWidths& widths) {
    // The face's Unicode charmap, which FreeType selects by default, takes
    // the code point as it is.
    if (FT_Get_Char_Index(face, codePoint) == 0 ||
        FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) != 0)
        return false;
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    // Metrics are 26.6 fixed point, hence the division by 64; c takes what remains of the advance,
    // so a + b + c equals it.
    widths.a = float(metrics.horiBearingX) / 64.0f;
    widths.b = float(metrics.width) / 64.0f;
    widths.c = float(metrics.horiAdvance - metrics.horiBearingX - metrics.width) / 64.0f;
    return true;
}

void FreeTypeFont::Draw(PixelView target, int32_t x, int32_t y, const wchar_t* text,
                        size_t length, PackedRgb colour) {
    const uint8_t red = uint8_t(colour), green = uint8_t(colour >> 8), blue = uint8_t(colour >> 16);
    // In 64 bits: text placed near the ends of the 32-bit range must not
    // overflow on its way out of the surface.
    const int64_t baseline = int64_t{y} + ascender;
    // In 26.6 units fractional advances accumulate: x = 10 starts the pen at 640, and an advance
    // of 448 puts the next glyph's origin at pixel 17.
    int64_t pen = int64_t{x} * 64;
    for (size_t i = 0; i < length; ++i) {
        // wchar_t holds a whole 32-bit code point here, so each element is one character.
        const Glyph* glyph = GlyphOf(uint32_t(text[i]));
        // A character without a glyph draws nothing and does not move the pen.
        if (glyph == nullptr) continue;
        const int64_t left = (pen >> 6) + glyph->left;
        const int64_t top = baseline - glyph->top;
        for (int32_t row = 0; row < glyph->rows; ++row) {
            const int64_t clientY = top + row;
            if (clientY < 0 || clientY >= target.height) continue;
            // clientY is range-checked above, so the row lies inside the buffer; with height 100,
            // client row 0 is memory row 99.
            uint32_t* memoryRow = target.pixels + size_t(target.height - 1 - clientY) * target.width;
            for (int32_t column = 0; column < glyph->width; ++column) {
                const int64_t clientX = left + column;
                const uint32_t coverage = glyph->coverage[size_t(row) * glyph->width + column];
                if (coverage == 0 || clientX < 0 || clientX >= target.width) continue;
                uint8_t* pixel = reinterpret_cast<uint8_t*>(memoryRow + clientX);
                pixel[0] = Blend(pixel[0], blue, coverage);
                pixel[1] = Blend(pixel[1], green, coverage);
                pixel[2] = Blend(pixel[2], red, coverage);
            }
        }
        pen += glyph->advance;
    }
}

} // namespace platform::sdl
