/*
 * Turns scene textures and flat colours into driver textures, caching every made texture in one
 * map keyed by a source index and an RGBA colour. Tinted decodes a source, multiplies its colour
 * channels by the tint and hands the image to Make; Texel builds a one-pixel image of a colour
 * under a key whose index is SIZE_MAX, beyond any source. DiffuseTexture, SpecularTexture and
 * NeedsColourTexCoord choose between the two for a mesh: its own texture where it has texture
 * coordinates, else a texel of its material colour.
 */
#include "viewer/look/TintedTextures.h"

#include <exception>

#include "viewer/files/TextureDecoding.h"
#include "viewer/terminal/TextFormat.h"

namespace viewer {

namespace {

// Keys Texel entries, so a single-texel colour never shares a cache slot with a tinted texture of
// the same colour.
constexpr std::size_t kNoSource = SIZE_MAX;
constexpr Rgb kWhite{1, 1, 1};

bool Mappable(const SceneMesh& mesh) { return !mesh.arrays.texCoords.empty(); }

} // namespace

TintedTextures::TintedTextures(host::Driver& driver, const std::vector<TextureSource>& sources,
                               std::ostream& warnings)
    : driver(driver), sources(sources), warnings(warnings) {}

host::TextureHandle TintedTextures::Tinted(std::size_t index, Rgb tint) {
    // Alpha is fixed at 1 so the key has Texel's shape: index 3 tinted (1, 0.5, 0.5) is keyed {3,
    // {1, 0.5, 0.5, 1}}.
    const Key key{index, {tint[0], tint[1], tint[2], 1}};
    // A source that failed once is not decoded or warned about again; every tint of it answers
    // null.
    if (broken.contains(index)) return nullptr;
    if (const auto found = made.find(key); found != made.end()) return found->second;
    const TextureSource& source = sources.at(index);
    try {
        host::Image image = DecodeTexture(source);
        // White leaves the pixels as decoded and keeps the source's own name; otherwise a red of
        // 0.8 under a tint of 0.5 becomes 0.4.
        if (tint != kWhite)
            for (uint32_t y = 0; y < image.GetHeight(); ++y)
                for (uint32_t x = 0; x < image.GetWidth(); ++x)
                    for (int channel = 0; channel < 3; ++channel)
                        image.Pixel(x, y)[channel] *= tint[channel];
        const std::string name =
            tint == kWhite ? source.name
                           : Format("%s (tinted %.3g %.3g %.3g)", source.name.c_str(), tint[0],
                                    tint[1], tint[2]);
        return Make(key, std::move(image), name);
    } catch (const std::exception& error) {
        warnings << "rtview: warning: " << error.what() << "; drawn without it\n";
        // The index is marked, not the key, so one failure stops every later tint of the same
        // source; failed tints are not stored in made.
        broken.insert(index);
        return nullptr;
    }
}

host::TextureHandle TintedTextures::Texel(std::array<float, 4> colour) {
    const Key key{kNoSource, colour};
    if (const auto found = made.find(key); found != made.end()) return found->second;
    host::Image image(1, 1, {colour.begin(), colour.end()});
    const std::string name =
        Format("colour %.3g %.3g %.3g %.3g", colour[0], colour[1], colour[2], colour[3]);
    try {
        return Make(key, std::move(image), name);
    } catch (const std::exception& error) {
        warnings << "rtview: warning: " << error.what() << "; drawn without it\n";
        // A failed texel is cached as null, so the same colour is tried and warned about only
        // once.
        return made[key] = nullptr;
    }
}

host::TextureHandle TintedTextures::Make(const Key& key, host::Image image,
                                         const std::string& name) {
    // If CreateTexture throws, nothing is stored and the caller's catch decides what to cache.
    return made[key] = driver.CreateTexture(image, name);
}

host::TextureHandle DiffuseTexture(TintedTextures& textures, const SceneMesh& mesh) {
    const Rgb& colour = mesh.colours.diffuse;
    // Read at one coordinate, a texture would show one texel everywhere.
    if (NeedsColourTexCoord(mesh))
        return colour == kWhite ? nullptr : textures.Texel({colour[0], colour[1], colour[2], 1});
    // Tinted answers null for a broken texture; the colour then falls back to a texel below, so
    // the material colour still shows.
    host::TextureHandle texture =
        mesh.textures.diffuse ? textures.Tinted(*mesh.textures.diffuse, colour) : nullptr;
    if (texture == nullptr && colour != kWhite)
        texture = textures.Texel({colour[0], colour[1], colour[2], 1});
    return texture;
}

bool NeedsColourTexCoord(const SceneMesh& mesh) {
    // A white mesh without a specular colour needs no texel, so it keeps the texture coordinates
    // it has, none.
    return !Mappable(mesh) && (mesh.colours.diffuse != kWhite || mesh.colours.specular);
}

host::TextureHandle SpecularTexture(TintedTextures& textures, const SceneMesh& mesh) {
    // Tinted with white, the specular map's texels are used as decoded; a null from a broken map
    // falls through to the material's highlight.
    if (mesh.textures.specular && Mappable(mesh))
        if (host::TextureHandle own = textures.Tinted(*mesh.textures.specular)) return own;
    if (!mesh.colours.specular) return nullptr;
    const Specular& specular = *mesh.colours.specular;
    // The exponent is divided by 255 into alpha, so an exponent of 51 becomes 0.2.
    return textures.Texel(
        {specular.colour[0], specular.colour[1], specular.colour[2], specular.exponent / 255});
}

} // namespace viewer
