/*
 * Loads model files into a LoadedScene. Formats with a fast reader go to it; every other format
 * goes through assimp, whose meshes are copied into host arrays, completed, and given textures and
 * colours from their materials. Every failure becomes a runtime_error that names the file and
 * gives a one-line reason. An assimp file whose meshes all come out empty leaves none of its
 * textures behind.
 */
#include "viewer/files/ModelLoader.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "viewer/files/ColourPacking.h"
#include "viewer/files/EmbeddedTexture.h"
#include "viewer/files/FastMeshReaders.h"
#include "viewer/files/MaterialColours.h"
#include "viewer/files/MeshCompletion.h"
#include "viewer/files/TextureFile.h"

namespace viewer {

namespace fs = std::filesystem;

namespace {

// Validation comes first so that a corrupt file is refused before any step
// walks its broken arrays; node transforms are baked into the vertices
// because host meshes have none. Missing normals and the tangent frames are
// made afterwards, as for the files that other readers parse.
constexpr unsigned kPostProcessing = aiProcess_ValidateDataStructure | aiProcess_FindInvalidData |
                                     aiProcess_Triangulate | aiProcess_SortByPType |
                                     aiProcess_JoinIdenticalVertices |
                                     aiProcess_PreTransformVertices;

// Folds a reason that spans several lines into the one message line and drops trailing spaces,
// such as those left by a final newline.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

[[noreturn]] void Fail(const fs::path& file, const std::string& reason) {
    throw std::runtime_error("cannot load model '" + file.string() + "': " + OneLine(reason));
}

// assimp's own message for these cases is a vague "Unable to open file".
void CheckReadable(const fs::path& file) {
    // The error_code overload does not throw; a failed status counts as not existing.
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) Fail(file, "no such file");
    if (fs::is_directory(status)) Fail(file, "it is a folder");
    // Opening the file catches one that exists but cannot be read, and reports errno's reason.
    std::ifstream probe(file, std::ios::binary);
    if (!probe) Fail(file, std::strerror(errno));
}

// Read before any processing, so that a file without polygons is named as
// such rather than by the validation step's complaint about it.
bool HasPolygons(const aiScene& scene) {
    // Null meshes and faces are skipped because the file is not validated yet; a single face with
    // three or more indices is enough.
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (mesh == nullptr || mesh->mFaces == nullptr) continue;
        for (unsigned f = 0; f < mesh->mNumFaces; ++f)
            if (mesh->mFaces[f].mNumIndices >= 3 && mesh->mFaces[f].mIndices != nullptr)
                return true;
    }
    return false;
}

void AppendVectors(std::vector<float>& out, const aiVector3D* vectors, unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        out.insert(out.end(), {vectors[i].x, vectors[i].y, vectors[i].z});
}

std::vector<uint32_t> PackedColours(const aiColor4D* colours, unsigned count) {
    // assimp's OFF reader passes COFF colours on in 0..255; every other
    // reader scales them to 0..1.
    float scale = 1.0f;
    // One component above 1 anywhere switches the whole mesh to the 0..255 scale, so (255, 128, 0,
    // 255) becomes (1, about 0.5, 0, 1).
    for (unsigned i = 0; i < count; ++i)
        if (std::max({colours[i].r, colours[i].g, colours[i].b, colours[i].a}) > 1.0f)
            scale = 1.0f / 255.0f;
    std::vector<uint32_t> packed;
    packed.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const aiColor4D& c = colours[i];
        packed.push_back(PackArgb(c.r * scale, c.g * scale, c.b * scale, c.a * scale));
    }
    return packed;
}

host::MeshArrays ToArrays(const aiMesh& mesh) {
    host::MeshArrays arrays;
    AppendVectors(arrays.positions, mesh.mVertices, mesh.mNumVertices);
    if (mesh.HasNormals()) AppendVectors(arrays.normals, mesh.mNormals, mesh.mNumVertices);
    // Only the first texture-coordinate and colour channels are used, and only u and v of each
    // coordinate.
    if (mesh.HasTextureCoords(0))
        for (unsigned i = 0; i < mesh.mNumVertices; ++i)
            arrays.texCoords.insert(arrays.texCoords.end(),
                                    {mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y});
    if (mesh.HasVertexColors(0)) arrays.colours = PackedColours(mesh.mColors[0], mesh.mNumVertices);
    arrays.triangles.reserve(std::size_t(mesh.mNumFaces) * 3);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        // Points and lines are skipped; a mesh holding only those ends with no triangles and
        // AppendModel drops it.
        if (face.mNumIndices == 3)
            arrays.triangles.insert(arrays.triangles.end(), face.mIndices, face.mIndices + 3);
    }
    return arrays;
}

// The up axis the file records (FBX does; Collada's is applied by assimp).
std::optional<UpAxis> RecordedUpAxis(const aiScene& model) {
    int32_t axis = 1, sign = 1;
    if (model.mMetaData == nullptr || !model.mMetaData->Get("UpAxis", axis)) return std::nullopt;
    model.mMetaData->Get("UpAxisSign", sign);
    // An axis other than 0, 1 or 2 counts as none recorded; the flag passed says whether the
    // recorded sign is negative.
    if (axis < 0 || axis > 2) return std::nullopt;
    return UpAxis{static_cast<UpAxis::Axis>(axis), sign < 0};
}

// Builds one SceneMesh per assimp mesh and adds the textures its material names straight to the
// scene's list, each name listed once.
class ModelReader {
public:
    ModelReader(LoadedScene& scene, const fs::path& file, const aiScene& model, UpAxis up)
        : scene(scene), file(file), model(model), up(up) {}

    SceneMesh Mesh(unsigned index) {
        const aiMesh& mesh = *model.mMeshes[index];
        SceneMesh result;
        // Named "file:mesh", or "file:index" when the mesh has no name, such as "car.fbx:3".
        result.name =
            file.filename().string() + ":" +
            (mesh.mName.length > 0 ? std::string(mesh.mName.C_Str()) : std::to_string(index));
        result.arrays = ToArrays(mesh);
        CompleteMesh(result.arrays, up);
        // A material index past the list leaves the mesh with no textures and the default colours.
        if (mesh.mMaterialIndex < model.mNumMaterials) {
            const aiMaterial& material = *model.mMaterials[mesh.mMaterialIndex];
            result.textures.diffuse =
                Texture(material, {aiTextureType_DIFFUSE, aiTextureType_BASE_COLOR});
            result.textures.normal =
                Texture(material, {aiTextureType_NORMALS, aiTextureType_NORMAL_CAMERA});
            result.textures.specular = Texture(material, {aiTextureType_SPECULAR});
            // Whether a diffuse texture was found decides if the material's colour is used.
            result.colours =
                ReadMaterialColours(material, file, result.textures.diffuse.has_value());
        }
        return result;
    }

private:
    std::optional<std::size_t> Texture(const aiMaterial& material,
                                       std::initializer_list<aiTextureType> types) {
        // Types are tried in order and the first with a non-empty reference decides, so a diffuse
        // map wins over a base-colour map.
        for (aiTextureType type : types) {
            aiString reference;
            if (material.GetTexture(type, 0, &reference) != AI_SUCCESS || reference.length == 0)
                continue;
            if (const aiTexture* embedded = model.GetEmbeddedTexture(reference.C_Str())) {
                // An embedded texture has no path, so its name joins the file and the reference;
                // it is listed once however many materials use it.
                const std::string name = file.string() + " (embedded " + reference.C_Str() + ")";
                if (auto known = Find(name)) return known;
                return Add(EmbeddedTextureSource(*embedded, name));
            }
            // Other references are resolved against the model's folder, and the resolved path
            // serves as both the name and the source.
            const fs::path path = ResolveTextureFile(file.parent_path(), reference.C_Str());
            if (auto known = Find(path.string())) return known;
            return Add({path.string(), path});
        }
        return std::nullopt;
    }

    std::optional<std::size_t> Find(const std::string& name) const {
        for (std::size_t i = 0; i < scene.textures.size(); ++i)
            if (scene.textures[i].name == name) return i;
        return std::nullopt;
    }

    std::size_t Add(TextureSource source) {
        scene.textures.push_back(std::move(source));
        return scene.textures.size() - 1;
    }

    LoadedScene& scene;
    const fs::path& file;
    const aiScene& model;
    UpAxis up;
};

} // namespace

void AppendModel(LoadedScene& scene, const fs::path& file, std::optional<UpAxis> up,
                 ReadingWatcher* watcher) {
    CheckReadable(file);
    // Fast-read formats never reach assimp; their errors get the file name and the one-line form
    // here.
    if (FindFastReader(file) != nullptr) {
        try {
            // None of these formats records an up axis.
            AppendWithFastReader(scene, file, up.value_or(UpAxis{}), watcher);
        } catch (const std::runtime_error& error) {
            Fail(file, error.what());
        }
        return;
    }
    // assimp reports no progress, so the watcher is told of the reading without a percent.
    if (watcher) watcher->Reading(file, std::nullopt);
    Assimp::Importer importer;
    // Read with no steps first, so that HasPolygons sees the file before validation can refuse it.
    const aiScene* model = importer.ReadFile(file.string(), 0);
    if (model == nullptr) Fail(file, importer.GetErrorString());
    if (!HasPolygons(*model)) Fail(file, "it has no triangles");
    model = importer.ApplyPostProcessing(kPostProcessing);
    if (model == nullptr) Fail(file, importer.GetErrorString());

    // Textures added while reading are removed again if no mesh has triangles.
    const std::size_t texturesBefore = scene.textures.size();
    // The caller's up axis wins, then the one the file records, then the default.
    ModelReader reader(scene, file, *model, up.value_or(RecordedUpAxis(*model).value_or(UpAxis{})));
    std::vector<SceneMesh> meshes;
    for (unsigned m = 0; m < model->mNumMeshes; ++m) {
        SceneMesh mesh = reader.Mesh(m);
        // Meshes left without triangles, such as point or line meshes, are dropped.
        if (!mesh.arrays.triangles.empty()) meshes.push_back(std::move(mesh));
    }
    if (meshes.empty()) {
        scene.textures.resize(texturesBefore);
        Fail(file, "it has no triangles");
    }
    std::move(meshes.begin(), meshes.end(), std::back_inserter(scene.meshes));
}

// Reads every file into one fresh scene with no watcher; the first file that fails throws, and the
// partly filled scene is discarded.
LoadedScene LoadModels(const std::vector<fs::path>& files, std::optional<UpAxis> up) {
    LoadedScene scene;
    for (const fs::path& file : files) AppendModel(scene, file, up);
    return scene;
}

} // namespace viewer
