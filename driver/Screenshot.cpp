// Handing the picture out: bitmap files and pixel read-back.
#include "driver/RaytracingDrv.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "driver/BitmapFile.h"
#include "sdk/ErrorHandlers.h"
#include "sdk/Exception.h"
#include "sdk/HostServices.h"
#include "sdk/HostString.h"

namespace rt {

namespace {

constexpr uint32_t kDoneBeepHz = 4000;
constexpr uint32_t kDoneBeepMs = 500;
constexpr size_t kGuidTextLength = 38;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", or empty if it comes out any
// other length.
std::string GuidText(const platform::Guid& guid) {
    char text[64];
    const int length = std::snprintf(
        text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
        static_cast<unsigned>(guid.data1), unsigned{guid.data2}, unsigned{guid.data3},
        unsigned{guid.data4[0]}, unsigned{guid.data4[1]}, unsigned{guid.data4[2]},
        unsigned{guid.data4[3]}, unsigned{guid.data4[4]}, unsigned{guid.data4[5]},
        unsigned{guid.data4[6]}, unsigned{guid.data4[7]});
    if (length != static_cast<int>(kGuidTextLength)) return {};
    return text;
}

} // namespace

void RaytracingDrv::TakeScreenshot() {
    Corvane::NeutralOnError([&] {
        if (!frameBuffer.Exists() || host == nullptr) return;
        const wchar_t* folder = host->GetScreenshotFolder();
        if (folder == nullptr) return;

        Corvane::HostString name;
        name.SetUTF8(GuidText(platform->NewGuid()).c_str());
        // No separator: the host's folder text ends with one.
        const std::wstring path = std::wstring(folder) + name.GetWide() + L".bmp";

        platform::File file = platform->OpenFileForWriting(path);
        if (!file) {
            const std::wstring message =
                L"File " + path + L" for taking Raytracer screenshot can't be created!";
            throw Corvane::Exception(message.c_str());
        }
        bool saved = WriteBitmapFile(file.get(), frameBuffer.Pixels(), frameBuffer.Width(),
                                     frameBuffer.Height());
        saved &= std::fclose(file.release()) == 0;
        // The beep tells the user the picture is on disk; a failed write
        // must not sound like success, nor leave a truncated file that
        // looks like a screenshot.
        if (saved) {
            platform->Beep(kDoneBeepHz, kDoneBeepMs);
        } else {
            std::error_code ignored;
            std::filesystem::remove(std::filesystem::path(path), ignored);
        }
    });
}

// Copies the lower-left readbackWidth x readbackHeight block (memory rows 0
// upward) into the read-back buffer, dropping alpha.
const uint8_t* RaytracingDrv::ReadPixels() {
    return Corvane::NeutralOnError([&]() -> const uint8_t* {
        const bool fits = frameBuffer.Exists() && readbackWidth <= frameBuffer.Width() &&
                          readbackHeight <= frameBuffer.Height();
        if (fits) {
            const uint8_t* pixels = frameBuffer.Pixels();
            const size_t rowBytes = frameBuffer.RowBytes();
            const int rows = static_cast<int>(readbackHeight);
#pragma omp parallel for schedule(static)
            for (int y = 0; y < rows; ++y) {
                const uint8_t* source = pixels + size_t(y) * rowBytes;
                uint8_t* target = readback.data() + size_t(y) * readbackWidth * 3;
                for (uint32_t x = 0; x < readbackWidth; ++x)
                    std::memcpy(target + x * 3, source + x * 4, 3);
            }
        }
        return readback.data();
    });
}

} // namespace rt
