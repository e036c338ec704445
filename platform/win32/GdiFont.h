// The overlay font as a GDI font object.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/Platform.h"

namespace platform::win32 {

class GdiFont final : public Font {
public:
    // Null if the system makes no font of the request.
    static std::unique_ptr<GdiFont> Open(const FontRequest& request);
    ~GdiFont() override;
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

    HFONT Handle() const { return font; }

private:
    explicit GdiFont(HFONT font) : font(font) {}

    HFONT font;
};

} // namespace platform::win32
