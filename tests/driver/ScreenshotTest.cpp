// Screenshot files: name, headers, rows, and what happens when the folder or
// the disk says no.
#include <fstream>
#include <iterator>

#include "tests/common/DriverFixture.h"

namespace rt {

namespace {

// Reads the whole file as bytes. A file that cannot be opened yields an empty vector, which the
// size checks then catch.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads an unsigned little-endian field of 1 to 4 bytes at the offset, as the bitmap headers store
// them; for example, the bytes 36 00 00 00 give 54.
uint32_t Field(const std::vector<uint8_t>& file, size_t offset, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= uint32_t{file[offset + i]} << (8 * i);
    return value;
}

// Lists every entry, folders included, so an empty result also shows that no folder was made
// inside.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

class Screenshot : public DriverFixture {
protected:
    // Opens at the given client size and paints pixel (x, memory row y) with
    // blue x, green y, red x + y.
    void OpenWithPattern(uint32_t width, uint32_t height) {
        Open();
        // The client size is set before the frame so that the surface is made at that size.
        machine.LastWindow()->clientSize = {width, height};
        // The pattern is painted after the frame so that the pattern is what the shot reads.
        driver->RenderFrame();
        auto& pixels = machine.LastSurface()->pixels;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                // Rows are taken as width * 4 bytes with no padding. y is widened first so the
                // product is computed in size_t.
                uint8_t* pixel = &pixels[(size_t{y} * width + x) * 4];
                // The casts wrap past 255, so wide frames repeat the pattern every 256 columns;
                // the checks below use the same casts.
                pixel[0] = uint8_t(x);
                pixel[1] = uint8_t(y);
                pixel[2] = uint8_t(x + y);
                // A fourth byte is set so that a copy that kept it would shift every later pixel
                // and fail the checks.
                pixel[3] = 0xA5;
            }
    }
};

// Rows are padded to a multiple of 4 bytes: 801 x 3 = 2403 becomes 2404, so the file holds the 54
// header bytes plus 2404 x 600, which is 1442454.
struct FileCase {
    uint32_t width;
    uint32_t height;
    uint32_t rowBytes;
    uint32_t fileBytes;
};

class ScreenshotFile : public Screenshot, public testing::WithParamInterface<FileCase> {};

TEST_P(ScreenshotFile, IsABottomUp24BitBitmapOfTheFrame) {
    const FileCase c = GetParam();
    OpenWithPattern(c.width, c.height);
    driver->TakeScreenshot();

    const auto files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u);
    const std::vector<uint8_t> file = ReadFile(files[0]);
    ASSERT_EQ(file.size(), c.fileBytes);

    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Field(file, 2, 4), c.fileBytes);
    EXPECT_EQ(Field(file, 6, 4), 0u);
    // Pixel data starts right after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(Field(file, 10, 4), 54u);
    EXPECT_EQ(Field(file, 14, 4), 40u);
    EXPECT_EQ(Field(file, 18, 4), c.width);
    // A positive height marks the rows as stored bottom-up.
    EXPECT_EQ(Field(file, 22, 4), c.height);
    EXPECT_EQ(Field(file, 26, 2), 1u);
    EXPECT_EQ(Field(file, 28, 2), 24u);
    EXPECT_EQ(Field(file, 30, 4), 0u);
    EXPECT_EQ(Field(file, 34, 4), c.rowBytes * c.height);
    // The resolution and palette counts are all zero.
    for (size_t offset = 38; offset < 54; offset += 4) EXPECT_EQ(Field(file, offset, 4), 0u);

    for (uint32_t y = 0; y < c.height; ++y) {
        // The y-th stored row must carry memory row y's blue, green and red bytes, so rows go out
        // in the surface's memory order.
        const uint8_t* row = &file[54 + size_t{y} * c.rowBytes];
        for (uint32_t x = 0; x < c.width; ++x) {
            ASSERT_EQ(row[x * 3 + 0], uint8_t(x)) << x << "," << y;
            ASSERT_EQ(row[x * 3 + 1], uint8_t(y)) << x << "," << y;
            ASSERT_EQ(row[x * 3 + 2], uint8_t(x + y)) << x << "," << y;
        }
        // Padding bytes must be zero.
        for (uint32_t pad = c.width * 3; pad < c.rowBytes; ++pad) ASSERT_EQ(row[pad], 0);
    }
    // One beep of 4000 Hz for 500 ms marks a saved shot.
    ASSERT_EQ(machine.beeps.size(), 1u);
    EXPECT_EQ(machine.beeps[0].frequencyHz, 4000u);
    EXPECT_EQ(machine.beeps[0].durationMs, 500u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotFile,
                         testing::Values(FileCase{800, 600, 2400, 1440054},
                                         FileCase{801, 600, 2404, 1442454},
                                         FileCase{3, 2, 12, 78}));

TEST_F(Screenshot, IsNamedByAFreshGuidInTheHostsFolder) {
    OpenWithPattern(16, 16);
    driver->TakeScreenshot();
    // The fake's first GUID: {1, 0xBEEF, 0x0A0B, C0 DE 01 02 03 04 05 FF}.
    EXPECT_TRUE(std::filesystem::exists(folder / "{00000001-BEEF-0A0B-C0DE-0102030405FF}.bmp"));
}

TEST_F(Screenshot, TwoShotsGiveTwoFiles) {
    OpenWithPattern(16, 16);
    driver->TakeScreenshot();
    driver->TakeScreenshot();
    // Each shot takes a fresh GUID, so the second shot does not overwrite the first.
    EXPECT_EQ(FilesIn(folder).size(), 2u);
    EXPECT_EQ(machine.beeps.size(), 2u);
}

TEST_F(Screenshot, AFolderWithoutTrailingSeparatorPrefixesTheName) {
    // The folder string is joined to the name as it is, so "shot" becomes a prefix of the file
    // name rather than a folder.
    services.screenshotFolder = (folder / "shot").wstring();
    OpenWithPattern(16, 16);
    driver->TakeScreenshot();
    EXPECT_TRUE(std::filesystem::exists(folder / "shot{00000001-BEEF-0A0B-C0DE-0102030405FF}.bmp"));
}

TEST_F(Screenshot, AnUnwritableFolderGivesNoFileAndNoBeep) {
    // The trailing empty element adds a separator after a folder that does not exist, and the
    // driver creates no folders.
    services.screenshotFolder = (folder / "missing" / "").wstring();
    OpenWithPattern(16, 16);
    driver->TakeScreenshot();
    EXPECT_TRUE(FilesIn(folder).empty());
    EXPECT_TRUE(machine.beeps.empty());
}

TEST_F(Screenshot, AFailedWriteDoesNotBeepAndLeavesNoFile) {
    machine.fileWritesFail = true;
    OpenWithPattern(64, 64);
    driver->TakeScreenshot();
    EXPECT_TRUE(machine.beeps.empty());
    // A write that fails leaves no partial file behind.
    EXPECT_TRUE(FilesIn(folder).empty());
}

} // namespace

} // namespace rt
