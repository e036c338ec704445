#include "scene/BuiltinTextures.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The ground texels' alpha; the floor is opaque.
constexpr uint32_t kGroundAlpha = 255;

// A small deterministic hash for the floor's grain.
uint32_t Grain(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

uint8_t ToByte(float value) { return uint8_t(std::clamp(value, 0.0f, 255.0f)); }

// Coverage of a pixel by a shape whose signed distance (negative inside) is d.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

} // namespace

std::vector<uint8_t> DrawGroundImage() {
    // Four by four tiles of 64 pixels: alternating light and mid grey faces
    // with a bevelled edge and a dark grout line, plus a little grain.
    constexpr uint32_t kTile = 64;
    std::vector<uint8_t> image(kGroundTextureSize * kGroundTextureSize * 3);
    for (uint32_t y = 0; y < kGroundTextureSize; ++y) {
        for (uint32_t x = 0; x < kGroundTextureSize; ++x) {
            const uint32_t tx = x % kTile, ty = y % kTile;
            const bool light = ((x / kTile) + (y / kTile)) % 2 == 0;
            float grey = light ? 196.0f : 168.0f;
            const uint32_t edge = std::min({tx, ty, kTile - 1 - tx, kTile - 1 - ty});
            if (edge < 2) grey = 92.0f;                                 // grout
            else if (edge < 5) grey += (tx < 5 || ty < 5) ? 14.0f : -18.0f;  // bevel
            grey += float(Grain(x, y) % 9) - 4.0f;
            const uint8_t g = ToByte(grey);
            uint8_t* pixel = &image[(std::size_t(y) * kGroundTextureSize + x) * 3];
            pixel[0] = pixel[1] = pixel[2] = g;
        }
    }
    return image;
}

std::vector<uint8_t> DrawBadgeImage() {
    // The product's mark: a lit sphere struck by a ray of light that leaves
    // as a reflection, on a transparent background.
    constexpr float kCentreX = 60.0f, kCentreY = 58.0f, kRadius = 40.0f;
    constexpr float kHitX = 88.0f, kHitY = 86.0f;  // where the ray meets the sphere
    std::vector<uint8_t> image(kBadgeTextureSize * kBadgeTextureSize * 4);
    for (uint32_t row = 0; row < kBadgeTextureSize; ++row) {
        for (uint32_t column = 0; column < kBadgeTextureSize; ++column) {
            const float px = float(column) + 0.5f, py = float(row) + 0.5f;
            // Sphere: diffuse and specular light from the upper left.
            const float dx = (px - kCentreX) / kRadius, dy = (py - kCentreY) / kRadius;
            const float sphere = Coverage((std::hypot(dx, dy) - 1.0f) * kRadius);
            const float dz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
            const float diffuse = std::max(0.0f, -0.45f * dx + 0.55f * dy + 0.70f * dz);
            const float specular = std::pow(std::max(0.0f, -0.3f * dx + 0.4f * dy + 0.87f * dz), 40.0f);
            float r = 30.0f + 40.0f * diffuse + 230.0f * specular;
            float g = 80.0f + 110.0f * diffuse + 230.0f * specular;
            float b = 150.0f + 105.0f * diffuse + 230.0f * specular;
            // The incoming ray from the top right and its reflection upward.
            const float ray = std::min(SegmentDistance(px, py, 124.0f, 124.0f, kHitX, kHitY),
                                       SegmentDistance(px, py, kHitX, kHitY, 104.0f, 126.0f));
            const float beam = Coverage(ray - 1.5f);
            const float glow = Coverage((ray - 4.0f) * 0.5f) * 0.35f;
            const float alpha = std::max({sphere, beam, glow});
            const float light = std::max(beam, glow) / std::max(alpha, 1e-6f);
            r = r * (1.0f - light) + 255.0f * light;
            g = g * (1.0f - light) + 236.0f * light;
            b = b * (1.0f - light) + 140.0f * light;
            uint8_t* pixel = &image[(std::size_t(row) * kBadgeTextureSize + column) * 4];
            pixel[0] = ToByte(r);
            pixel[1] = ToByte(g);
            pixel[2] = ToByte(b);
            pixel[3] = ToByte(alpha * 255.0f);
        }
    }
    return image;
}

TextureImage GroundTexels() {
    const std::vector<uint8_t> image = DrawGroundImage();
    TextureImage texture(kGroundTextureSize, kGroundTextureSize);
    uint32_t* texel = texture.Texels();
    for (std::size_t i = 0; i < image.size(); i += 3)
        *texel++ = kGroundAlpha << 24 | uint32_t(image[i]) << 16 | uint32_t(image[i + 1]) << 8 |
                   image[i + 2];
    return texture;
}

TextureImage BadgeTexels() {
    const std::vector<uint8_t> image = DrawBadgeImage();
    TextureImage texture(kBadgeTextureSize, kBadgeTextureSize);
    uint32_t* texel = texture.Texels();
    for (std::size_t i = 0; i < image.size(); i += 4)
        *texel++ = uint32_t(image[i + 3]) << 24 | uint32_t(image[i]) << 16 |
                   uint32_t(image[i + 1]) << 8 | image[i + 2];
    return texture;
}

} // namespace rt
