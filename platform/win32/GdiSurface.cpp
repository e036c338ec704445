#include "GdiSurface.h"

#include "ClampedInt.h"

namespace platform::win32 {

namespace {

constexpr uint32_t kLastSingleUnit = 0xFFFF;
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kHighSurrogate = 0xD800;
constexpr uint32_t kLowSurrogate = 0xDC00;

static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header size the system expects");

} // namespace

std::unique_ptr<GdiSurface> GdiSurface::Create(HDC windowContext, uint32_t width,
                                               uint32_t height, GdiFont* font,
                                               SurfaceFailure& failure) {
    failure = SurfaceFailure::Bitmap;
    if (width == 0 || height == 0) return nullptr;

    // All fields not set stay zero; the DIB's bits are the surface's pixels,
    // in no file mapping.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = ClampedInt(width);
    info.bmiHeader.biHeight = ClampedInt(height);  // positive: bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap =
        CreateDIBSection(windowContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        return nullptr;
    }

    const HDC memoryContext = CreateCompatibleDC(windowContext);
    if (memoryContext == nullptr) {
        DeleteObject(bitmap);
        failure = SurfaceFailure::DrawingContext;
        return nullptr;
    }
    SelectObject(memoryContext, bitmap);
    // Text leaves the pixels between its strokes as they are (TRANSPARENT
    // is 1).
    SetBkMode(memoryContext, TRANSPARENT);
    if (font != nullptr) SelectObject(memoryContext, font->Handle());

    failure = SurfaceFailure::None;
    return std::unique_ptr<GdiSurface>(
        new GdiSurface(bitmap, static_cast<uint8_t*>(bits), memoryContext, font != nullptr));
}

GdiSurface::~GdiSurface() {
    // The context first: a bitmap still selected into one cannot be deleted.
    DeleteDC(memoryContext);
    DeleteObject(bitmap);
}

// PackedRgb is GDI's COLORREF layout, so colours go to GDI as they are.
//
// GDI may batch its drawing; each drawing call flushes before it returns, so
// that the renderer's threads, which write the bits directly, come after it.

void GdiSurface::Fill(const Rect& area, PackedRgb colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    if (brush == nullptr) return;
    const HGDIOBJ previous = SelectObject(memoryContext, brush);
    const RECT rect{area.left, area.top, area.right, area.bottom};
    FillRect(memoryContext, &rect, brush);
    SelectObject(memoryContext, previous);
    DeleteObject(brush);
    GdiFlush();
}

bool GdiSurface::CharacterWidths(uint32_t codePoint, AbcWidths& widths) {
    if (!hasFont || codePoint > kLastCodePoint) return false;
    if (codePoint <= kLastSingleUnit) {
        ABCFLOAT abc{};
        if (!GetCharABCWidthsFloatW(memoryContext, codePoint, codePoint, &abc)) return false;
        widths = {abc.abcfA, abc.abcfB, abc.abcfC};
        return true;
    }
    // The ABC query names single UTF-16 units only; the pair's extent is
    // what TextOutW advances by when it draws the character, all of it in b.
    const uint32_t offset = codePoint - (kLastSingleUnit + 1);
    const wchar_t pair[2] = {wchar_t(kHighSurrogate + (offset >> 10)),
                             wchar_t(kLowSurrogate + (offset & 0x3FF))};
    SIZE extent{};
    if (!GetTextExtentPoint32W(memoryContext, pair, 2, &extent)) return false;
    widths = {0.0f, float(extent.cx), 0.0f};
    return true;
}

void GdiSurface::WriteText(int32_t x, int32_t y, const wchar_t* text, size_t length,
                           PackedRgb colour) {
    if (!hasFont || text == nullptr || length == 0) return;
    SetTextColor(memoryContext, colour);
    TextOutW(memoryContext, x, y, text, ClampedInt(length));
    GdiFlush();
}

} // namespace platform::win32
