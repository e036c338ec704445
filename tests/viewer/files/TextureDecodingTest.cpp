/*
 * Checks that DecodeTexture turns each kind of TextureSource (a file path, encoded bytes with a
 * format hint, or packed raw texels) into a float RGBA host::Image whose row 0 is the picture's
 * bottom row. It also checks that EmbeddedTextureSource picks encoded or raw data from an
 * aiTexture, and that LoadCubemap accepts only a vertical strip of six square faces. Every failure
 * must arrive as a one-line std::runtime_error that names the texture, and ExpectFailure checks
 * that message piece by piece.
 */
#include <gtest/gtest.h>

#include <assimp/texture.h>

#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/common/TempFolder.h"
#include "viewer/files/EmbeddedTexture.h"
#include "viewer/files/TextureDecoding.h"

namespace {

using Rgba = std::array<float, 4>;
using viewer::DecodeTexture;
using viewer::TextureSource;

Rgba PixelOf(host::Image& image, uint32_t x, uint32_t y) {
    const float* p = image.GetPixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A plain-text PPM: rows top first, as image files store them.
std::string Ppm(uint32_t width, uint32_t height, const std::vector<std::array<int, 3>>& pixels) {
    // The header gives the size and a maximum of 255, so each channel value v should decode to v /
    // 255.
    std::string text = "P3\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (const auto& p : pixels)
        text +=
            std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
    return text;
}

// An uncompressed 32-bit TGA, 2 x 1, top row first: red at half alpha, then
// opaque blue. TGA has no signature, so only its name says what it is.
std::vector<uint8_t> TwoPixelTga() {
    return {0, 0, 2,   0,   0,   0, 0, 0,  0, 0, 0, 0, 2, 0, 1, 0, 32, 0x28,  // header
            0, 0, 255, 128, 255, 0, 0, 255};  // texels: blue, green, red, alpha
}

TEST(TextureDecoding, FileRowsComeOutBottomUpAsFloats) {
    TempFolder folder;
    const auto file = folder.Write("four.ppm", Ppm(2, 2,
                                                   {{255, 0, 0},
                                                    {0, 255, 0},  // top row
                                                    {0, 0, 255},
                                                    {128, 64, 255}}));
    host::Image image = DecodeTexture({file.string(), file});
    ASSERT_EQ(image.GetWidth(), 2u);
    ASSERT_EQ(image.GetHeight(), 2u);
    // The file's top row (red, green) lands at y = 1 and its bottom row at y = 0. The values 128
    // and 64 must equal exactly 128/255 and 64/255, which allows no colour-space conversion.
    EXPECT_EQ(PixelOf(image, 0, 0), (Rgba{0, 0, 1, 1}));
    EXPECT_EQ(PixelOf(image, 1, 0), (Rgba{128 / 255.0f, 64 / 255.0f, 1, 1}));
    EXPECT_EQ(PixelOf(image, 0, 1), (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(PixelOf(image, 1, 1), (Rgba{0, 1, 0, 1}));
}

TEST(TextureDecoding, EmbeddedFileBytesKeepTheirAlpha) {
    host::Image image =
        DecodeTexture({"model.fbx (embedded *0)", viewer::EncodedImage{TwoPixelTga(), "tga"}});
    ASSERT_EQ(image.GetWidth(), 2u);
    ASSERT_EQ(image.GetHeight(), 1u);
    // Red stays fully red next to its alpha of 128/255, so alpha is kept separately and not
    // multiplied into the colour.
    EXPECT_EQ(PixelOf(image, 0, 0), (Rgba{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(PixelOf(image, 1, 0), (Rgba{0, 0, 1, 1}));
}

TEST(TextureDecoding, RawTexelsComeOutBottomUp) {
    // Each word packs alpha in the top byte, then red, green and blue, so 0x80FF0000 is red with
    // alpha 0x80. The list runs top row first, like a file.
    viewer::RawImage raw{1, 2, {0x80FF0000, 0xFF00FF00}};  // top: red at half alpha; bottom: green
    host::Image image = DecodeTexture({"model.mdl (embedded *1)", raw});
    ASSERT_EQ(image.GetHeight(), 2u);
    EXPECT_EQ(PixelOf(image, 0, 0), (Rgba{0, 1, 0, 1}));
    EXPECT_EQ(PixelOf(image, 0, 1), (Rgba{1, 0, 0, 128 / 255.0f}));
}

TEST(EmbeddedTexture, CompressedDataIsCopiedWithItsHint) {
    const std::vector<uint8_t> bytes = TwoPixelTga();
    aiTexture texture;
    // An mHeight of 0 marks compressed data whose byte count sits in mWidth, so the source must
    // copy exactly that many bytes, plus the hint, into an EncodedImage.
    texture.mWidth = unsigned(bytes.size());
    texture.mHeight = 0;
    texture.pcData = reinterpret_cast<aiTexel*>(new uint8_t[bytes.size()]);
    std::memcpy(texture.pcData, bytes.data(), bytes.size());
    std::strcpy(texture.achFormatHint, "tga");
    const TextureSource source = viewer::EmbeddedTextureSource(texture, "m.glb (embedded *0)");
    const auto& encoded = std::get<viewer::EncodedImage>(source.data);
    EXPECT_EQ(encoded.bytes, bytes);
    EXPECT_EQ(encoded.formatHint, "tga");
    EXPECT_EQ(source.name, "m.glb (embedded *0)");
}

TEST(EmbeddedTexture, RawTexelsArePacked) {
    aiTexture texture;
    texture.mWidth = 2;
    texture.mHeight = 1;
    texture.pcData = new aiTexel[2];
    texture.pcData[0] = {0x10, 0x20, 0x30, 0x40};  // blue, green, red, alpha
    texture.pcData[1] = {0xFF, 0x00, 0x80, 0xFF};
    const TextureSource source = viewer::EmbeddedTextureSource(texture, "m.mdl (embedded *0)");
    const auto& raw = std::get<viewer::RawImage>(source.data);
    EXPECT_EQ(raw.width, 2u);
    EXPECT_EQ(raw.height, 1u);
    // Each aiTexel's b, g, r, a bytes become one word with alpha highest, so {0x10, 0x20, 0x30,
    // 0x40} turns into 0x40302010.
    EXPECT_EQ(raw.argb, (std::vector<uint32_t>{0x40302010, 0xFF8000FF}));
}

// Requires decode to throw std::runtime_error with a message that starts with start, adds
// something after it and stays on one line. When reason is not null, the text after start must
// equal it exactly.
void ExpectFailure(const std::function<void()>& decode, const std::string& start,
                   const char* reason) {
    try {
        decode();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(start, 0), 0u) << message;
        EXPECT_GT(message.size(), start.size()) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        if (reason != nullptr) {
            EXPECT_EQ(message.substr(start.size()), reason);
        }
    }
}

TEST(TextureDecoding, FailuresNameTheTexture) {
    TempFolder folder;
    const auto missing = folder.path / "missing.png";
    // A missing file must give the fixed reason "no such file"; unreadable content below only
    // needs some reason.
    ExpectFailure(
        [&] {
            DecodeTexture({missing.string(), missing});
        },
        "cannot decode texture '" + missing.string() + "': ", "no such file");
    const auto noise = folder.Write("noise.png", "this is no picture at all");
    ExpectFailure(
        [&] {
            DecodeTexture({noise.string(), noise});
        },
        "cannot decode texture '" + noise.string() + "': ", nullptr);
    // Without its hint a TGA cannot be told from noise.
    ExpectFailure(
        [&] {
            DecodeTexture({"m.fbx (embedded *2)", viewer::EncodedImage{TwoPixelTga(), ""}});
        },
        "cannot decode texture 'm.fbx (embedded *2)': ", nullptr);
    ExpectFailure(
        [&] {
            DecodeTexture({"m.mdl (embedded *3)", viewer::RawImage{2, 2, {0, 0, 0}}});
        },
        "cannot decode texture 'm.mdl (embedded *3)': ", nullptr);
}

TEST(Cubemap, SixSquareFacesStackedKeepTheFilesRowOrder) {
    TempFolder folder;
    std::vector<std::array<int, 3>> faces;
    // Face k gets red 40k and green 255 - 40k, so all six rows differ and any reordering fails.
    // Unlike DecodeTexture, row y of the cubemap must be row y of the file counted from the top.
    for (int face = 0; face < 6; ++face) faces.push_back({face * 40, 255 - face * 40, 7});
    const auto file = folder.Write("sky.ppm", Ppm(1, 6, faces));
    host::Image cubemap = viewer::LoadCubemap(file);
    ASSERT_EQ(cubemap.GetWidth(), 1u);
    ASSERT_EQ(cubemap.GetHeight(), 6u);
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_EQ(PixelOf(cubemap, 0, face),
                  (Rgba{face * 40 / 255.0f, (255 - face * 40) / 255.0f, 7 / 255.0f, 1}));
}

TEST(Cubemap, OtherShapesAreRefusedWithTheirSize) {
    TempFolder folder;
    // Each shape breaks height = 6 x width: 2 x 11 is one row short, 3 x 19 is one row over, and 2
    // x 2 and 6 x 1 are far off. All are written as black pixels to the same file name.
    for (const auto& [width, height] :
         std::vector<std::pair<uint32_t, uint32_t>>{{2, 11}, {2, 2}, {6, 1}, {3, 19}}) {
        const auto file = folder.Write(
            "sky.ppm", Ppm(width, height, std::vector<std::array<int, 3>>(width * height)));
        ExpectFailure([&] { viewer::LoadCubemap(file); },
                      "environment cubemap '" + file.string() + "' is ",
                      (std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; it needs six square faces stacked vertically (height = 6 x width)")
                          .c_str());
    }
    // A missing file gets the "cannot decode" prefix, not the size message.
    const auto missing = folder.path / "none.png";
    ExpectFailure([&] { viewer::LoadCubemap(missing); },
                  "cannot decode environment cubemap '" + missing.string() + "': ", "no such file");
}

} // namespace
