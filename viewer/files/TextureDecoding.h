// Decodes material textures and environment cubemaps into host images with
// SDL2_image (PNG, JPEG, BMP, TGA, GIF, TIFF, WebP, PNM, ...).
#pragma once

#include <filesystem>

#include "host/Image.h"
#include "viewer/files/TextureSource.h"

namespace viewer {

// Rows come out bottom-up: image row 0 is the picture's bottom row, where
// models put texture coordinate v = 0. Throws std::runtime_error with a
// one-line message naming the texture when it cannot be read or decoded.
host::Image DecodeTexture(const TextureSource& source);

// An environment cubemap: six square faces stacked vertically in the order
// +X, -X, +Y, -Y, +Z, -Z, rows as in the file. Throws std::runtime_error
// when the file cannot be decoded or its height is not six times its width.
host::Image LoadCubemap(const std::filesystem::path& file);

} // namespace viewer
