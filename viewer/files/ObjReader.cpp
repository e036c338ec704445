// Wavefront OBJ files and their MTL material libraries. The faces of each
// object and material make a mesh; each distinct combination of
// position, texture coordinate and normal a face corner names becomes one
// vertex, as assimp makes them. Materials give their colours (Kd, which
// tints map_Kd; Ks and Ns) and their diffuse, specular and normal map files.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "viewer/files/ColourPacking.h"
#include "viewer/files/FastMeshReaders.h"
#include "viewer/files/KeyNumbering.h"
#include "viewer/files/MaterialColours.h"
#include "viewer/files/PolygonFan.h"
#include "viewer/files/TextScanner.h"
#include "viewer/files/TextureFile.h"

namespace viewer {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kNone = ~0u;
constexpr std::size_t kLibraryBytes = std::size_t(16) << 20;

struct Material {
    MaterialTextures textures;  // into the reader's textures
    // A material that sets no Kd leaves its texture as it is; one without Ks
    // has no highlight (Ks 0 0 0).
    MaterialColours colours{.specular = Specular{}};
};

// "Kd r g b", or "Kd v" for grey; a statement without numbers (a spectral
// curve or CIE XYZ values), or with ones that are not finite, sets nothing.
// Reflectances beyond 0..1 are held to it.
std::optional<Rgb> ReadColour(TextScanner& library) {
    Rgb colour;
    int count = 0;
    while (count < 3 && library.FloatInLine(colour[count])) ++count;
    if (count == 0) return std::nullopt;
    if (count < 3) colour[1] = colour[2] = colour[0];
    for (float& channel : colour) {
        if (!std::isfinite(channel)) return std::nullopt;
        channel = std::clamp(channel, 0.0f, 1.0f);
    }
    return colour;
}

// The attributes every mesh of the file draws from.
struct SharedArrays {
    std::vector<float> positions, texCoords, normals;
    std::vector<float> colours;  // r, g, b per position, when the file has any
};

using Corner = KeyNumbering::Key;  // position, texture coordinate, normal

// One mesh under construction: each distinct corner its faces name is one
// vertex.
class MeshCorners {
public:
    uint32_t Vertex(const Corner& corner) { return vertices.Number(corner); }

    std::vector<uint32_t> triangles;

    // Gathers the vertices' attributes and forgets the corners.
    host::MeshArrays Build(const SharedArrays& shared) {
        const std::vector<Corner> sources = vertices.TakeKeys();
        host::MeshArrays mesh;
        bool uvs = false, normals = false;
        for (const Corner& corner : sources) {
            uvs = uvs || corner[1] != kNone;
            normals = normals || corner[2] != kNone;
        }
        const bool colours = !shared.colours.empty();
        mesh.positions.reserve(sources.size() * 3);
        for (const Corner& corner : sources) {
            const std::size_t p = std::size_t(corner[0]) * 3;
            mesh.positions.insert(mesh.positions.end(), &shared.positions[p],
                                  &shared.positions[p] + 3);
            if (colours)
                mesh.colours.push_back(
                    PackArgb(shared.colours[p], shared.colours[p + 1], shared.colours[p + 2]));
            if (uvs) {
                const std::size_t t = std::size_t(corner[1]) * 2;
                mesh.texCoords.insert(mesh.texCoords.end(),
                                      {corner[1] == kNone ? 0.0f : shared.texCoords[t],
                                       corner[1] == kNone ? 0.0f : shared.texCoords[t + 1]});
            }
            if (normals) {
                const std::size_t n = std::size_t(corner[2]) * 3;
                for (int k = 0; k < 3; ++k)
                    mesh.normals.push_back(corner[2] == kNone ? 0.0f : shared.normals[n + k]);
            }
        }
        mesh.triangles = std::move(triangles);
        triangles = {};
        return mesh;
    }

private:
    KeyNumbering vertices;
};

class ObjReader {
public:
    ObjReader(ModelFile& file, std::vector<TextureSource>& textures)
        : file(file), textures(textures), scanner(file.Bytes()) {}

    std::vector<SceneMesh> Read() {
        std::size_t lines = 0;
        while (true) {
            const std::string_view keyword = scanner.Word();
            if (keyword.empty()) break;
            if (keyword == "v")
                Position();
            else if (keyword == "vt")
                TexCoord();
            else if (keyword == "vn")
                Normal();
            else if (keyword == "f")
                Face();
            else if (keyword == "o")
                Switch(std::string(scanner.RestOfLine()), material);
            else if (keyword == "usemtl")
                Switch(name, std::string(scanner.RestOfLine()));
            else if (keyword == "mtllib")
                Library(scanner.RestOfLine());
            scanner.NextLine();
            if (++lines % kReportEvery == 0) file.Passed(scanner.Position());
        }
        std::vector<SceneMesh> meshes;
        for (Part& part : parts) {
            if (part.corners.triangles.empty()) continue;
            SceneMesh mesh;
            mesh.name = part.object;
            mesh.arrays = part.corners.Build(shared);
            // Faces of no material, or of one the libraries lack, keep the
            // viewer's white.
            if (const auto known = materials.find(part.material); known != materials.end()) {
                mesh.textures = known->second.textures;
                mesh.colours = known->second.colours;
            }
            meshes.push_back(std::move(mesh));
        }
        return meshes;
    }

private:
    void Position() {
        float values[7];
        int count = 0;
        while (count < 7 && scanner.FloatInLine(values[count])) ++count;
        if (count < 3) scanner.Fail("a vertex with fewer than three coordinates");
        shared.positions.insert(shared.positions.end(), values, values + 3);
        // x y z r g b, or x y z w r g b.
        const float* rgb = count == 6 ? values + 3 : count == 7 ? values + 4 : nullptr;
        if (rgb && shared.colours.empty()) shared.colours.assign(shared.positions.size() - 3, 1.0f);
        if (rgb || !shared.colours.empty()) {
            const float white[3] = {1, 1, 1};
            const float* colour = rgb ? rgb : white;
            shared.colours.insert(shared.colours.end(), colour, colour + 3);
        }
    }

    void TexCoord() {
        const float u = scanner.Float("a texture coordinate");
        float v = 0;
        scanner.FloatInLine(v);
        shared.texCoords.insert(shared.texCoords.end(), {u, v});
    }

    void Normal() {
        for (int k = 0; k < 3; ++k) shared.normals.push_back(scanner.Float("a normal"));
    }

    // An OBJ index counts from 1, or backwards from the last one defined.
    uint32_t Resolve(std::string_view text, std::size_t defined, const char* what) const {
        int64_t index = 0;
        const bool negative = !text.empty() && text.front() == '-';
        if (negative) text.remove_prefix(1);
        if (text.empty()) scanner.Fail("a face corner without a " + std::string(what) + " index");
        for (char c : text) {
            if (c < '0' || c > '9' || index > (int64_t(1) << 40))
                scanner.Fail(Quoted(text) + " is not a " + what + " index");
            index = index * 10 + (c - '0');
        }
        const int64_t resolved = negative ? int64_t(defined) - index : index - 1;
        if (resolved < 0 || resolved >= int64_t(defined))
            scanner.Fail("a face refers to " + std::string(what) + " " + (negative ? "-" : "") +
                         std::to_string(index) + " but " + std::to_string(defined) +
                         " are defined");
        return uint32_t(resolved);
    }

    Corner ParseCorner(std::string_view word) const {
        Corner corner{kNone, kNone, kNone};
        const std::size_t slash = word.find('/');
        corner[0] = Resolve(word.substr(0, slash), shared.positions.size() / 3, "vertex");
        if (slash == std::string_view::npos) return corner;
        const std::string_view rest = word.substr(slash + 1);
        const std::size_t second = rest.find('/');
        const std::string_view uv = rest.substr(0, second);
        if (!uv.empty()) corner[1] = Resolve(uv, shared.texCoords.size() / 2, "texture coordinate");
        if (second != std::string_view::npos && second + 1 < rest.size())
            corner[2] = Resolve(rest.substr(second + 1), shared.normals.size() / 3, "normal");
        return corner;
    }

    void Face() {
        MeshCorners& mesh = Current();
        PolygonFan fan(mesh.triangles);
        for (std::string_view word = scanner.Word(false); !word.empty(); word = scanner.Word(false))
            fan.Add(mesh.Vertex(ParseCorner(word)));
    }

    // Faces of one object with one material make one mesh, however often
    // the file switches between materials, as with assimp. A part is made
    // only when a face comes, so that names without faces cost nothing.
    void Switch(std::string object, std::string newMaterial) {
        name = std::move(object);
        material = std::move(newMaterial);
        current.reset();
    }

    MeshCorners& Current() {
        if (!current) {
            const auto [entry, added] = partIndex.try_emplace({name, material}, parts.size());
            if (added) parts.push_back({name, material, {}});
            current = entry->second;
        }
        return parts[*current].corners;
    }

    // A library that cannot be read leaves its materials untextured, as
    // with assimp, and says so, as a missing texture does. Only a regular
    // file of a bounded size is read, each once however often it is named:
    // a device, a pipe or standard input would never end, and a file naming
    // itself on every line would be read for every line.
    void Library(std::string_view fileName) {
        const fs::path folder = file.Path().parent_path();
        const fs::path path = folder / std::string(fileName);
        std::error_code error;
        if (!fs::exists(path, error)) {
            std::cerr << "rtview: warning: cannot read the material library '" << path.string()
                      << "'; the model loads without it\n";
            return;
        }
        if (!librariesRead.insert(fs::weakly_canonical(path, error)).second) return;
        const bool regular = fs::is_regular_file(path, error);
        const std::uintmax_t size = regular ? fs::file_size(path, error) : 0;
        if (!regular || size > kLibraryBytes) {
            std::cerr << "rtview: warning: the material library " << Quoted(fileName)
                      << (regular ? " is larger than 16 MB" : " is not a regular file")
                      << "; the model loads without it\n";
            return;
        }
        std::ifstream in(path, std::ios::binary);
        // The file may have grown since: what is read stays within the limit.
        std::string text(std::size_t(size), '\0');
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(std::size_t(in.gcount()));
        TextScanner library(text);
        Material* defining = nullptr;
        while (true) {
            const std::string_view keyword = library.Word();
            if (keyword.empty()) break;
            if (keyword == "newmtl") {
                defining = &materials[std::string(library.RestOfLine())];
            } else if (defining != nullptr) {
                Define(*defining, keyword, library, folder);
            }
            library.NextLine();
        }
    }

    void Define(Material& material, std::string_view keyword, TextScanner& library,
                const fs::path& folder) {
        MaterialTextures& maps = material.textures;
        std::optional<std::size_t>* map = keyword == "map_Kd"                       ? &maps.diffuse
                                          : keyword == "map_Ks"                     ? &maps.specular
                                          : keyword == "norm" || keyword == "map_Kn" ? &maps.normal
                                                                                     : nullptr;
        if (map != nullptr) {
            *map = Texture(folder, library.RestOfLine());
        } else if (keyword == "Kd") {
            if (const auto colour = ReadColour(library)) material.colours.diffuse = *colour;
        } else if (keyword == "Ks") {
            if (const auto colour = ReadColour(library))
                material.colours.specular->colour = *colour;
        } else if (keyword == "Ns") {
            float shininess = 0;
            if (library.FloatInLine(shininess))
                material.colours.specular->exponent = SpecularExponent(shininess);
        }
    }

    // Options before the file name ("-s 1 1 1 wood.png") leave the name last.
    std::optional<std::size_t> Texture(const fs::path& folder, std::string_view reference) {
        if (!reference.empty() && reference.front() == '-')
            reference = reference.substr(reference.find_last_of(" \t") + 1);
        if (reference.empty()) return std::nullopt;
        const fs::path path = ResolveTextureFile(folder, std::string(reference));
        for (std::size_t i = 0; i < textures.size(); ++i)
            if (textures[i].name == path.string()) return i;
        textures.push_back({path.string(), path});
        return textures.size() - 1;
    }

    ModelFile& file;
    std::vector<TextureSource>& textures;
    TextScanner scanner;
    SharedArrays shared;
    struct Part {
        std::string object, material;
        MeshCorners corners;
    };
    std::vector<Part> parts;
    std::map<std::pair<std::string, std::string>, std::size_t> partIndex;
    std::optional<std::size_t> current;  // the part of `name` and `material`, once made
    std::map<std::string, Material> materials;
    std::set<fs::path> librariesRead;
    std::string name, material;
};

} // namespace

std::vector<SceneMesh> ReadObj(ModelFile& file, std::vector<TextureSource>& textures) {
    return ObjReader(file, textures).Read();
}

} // namespace viewer
