/*
 * Loads small models written into a temporary folder through LoadModels and AppendModel, and
 * checks the LoadedScene they build. The checks cover polygons split into front-facing triangles,
 * normals kept or generated, texture coordinates with tangent frames, packed ARGB vertex colours,
 * material colours and texture files, several files in order, an embedded glTF image, the
 * host::Mesh view of the arrays, and turning to an up axis. A RecordingWatcher follows reading
 * progress and completion steps, and it can throw to show that a stop passes through. Broken files
 * must be refused with one line while meshes already loaded stay. The helpers read flat arrays of
 * three floats per vertex and three indices per triangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Vec3.h"
#include "host/Mesh.h"
#include "host/PluginLibrary.h"
#include "tests/common/TempFolder.h"
#include "viewer/files/ModelLoader.h"
#include "viewer/files/ReadingWatcher.h"
#include "viewer/files/TextureDecoding.h"

using namespace rt;

namespace {

using viewer::LoadedScene;
using viewer::LoadModels;

// Reads vertex `index` from a flat array of three floats per vertex, so `values` must hold at
// least index * 3 + 3 floats.
Vec3 At(const std::vector<float>& values, uint32_t index) { return Vec3::Load(&values[index * 3]); }

// The normal that the corner order gives: counter-clockwise is the front.
Vec3 FaceNormal(const host::MeshArrays& mesh, std::size_t triangle) {
    const uint32_t* c = &mesh.triangles[triangle * 3];
    const Vec3 n = Cross(At(mesh.positions, c[1]) - At(mesh.positions, c[0]),
                         At(mesh.positions, c[2]) - At(mesh.positions, c[0]));
    return n * (1.0f / Length(n));
}

// Sums half the cross-product length of each triangle. The two halves of a unit square give 0.5 +
// 0.5 = 1; a split with overlap or a gap would give more or less than that.
float TotalArea(const host::MeshArrays& mesh) {
    float area = 0;
    for (std::size_t t = 0; t < mesh.triangles.size() / 3; ++t) {
        const uint32_t* c = &mesh.triangles[t * 3];
        area += 0.5f * Length(Cross(At(mesh.positions, c[1]) - At(mesh.positions, c[0]),
                                    At(mesh.positions, c[2]) - At(mesh.positions, c[0])));
    }
    return area;
}

// Compares component by component with an absolute tolerance; a tolerance of 0, as used for the
// host mesh, demands exact equality.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct QuadCase {
    const char* name;
    const char* file;
    const char* contents;
    // Because the quad is flat, this is also the value every generated vertex normal must equal.
    Vec3 facing;  // the side the corners run counter-clockwise around
};

class QuadWithoutNormals : public testing::TestWithParam<QuadCase> {};

TEST_P(QuadWithoutNormals, BecomesTwoTrianglesWithNormalsOnItsFrontSide) {
    TempFolder folder;
    const LoadedScene scene = LoadModels({folder.Write(GetParam().file, GetParam().contents)});
    ASSERT_EQ(scene.meshes.size(), 1u);
    const host::MeshArrays& mesh = scene.meshes[0].arrays;
    // Six indices: the quad becomes exactly two triangles.
    ASSERT_EQ(mesh.triangles.size(), 6u);
    EXPECT_NEAR(TotalArea(mesh), 1.0f, 1e-5f);  // the two halves cover the unit quad
    for (std::size_t t = 0; t < 2; ++t) ExpectNear(FaceNormal(mesh, t), GetParam().facing);
    // Normals are per vertex, three floats each, even when the file gave none or only zero
    // vectors.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (uint32_t v = 0; v < mesh.positions.size() / 3; ++v)
        ExpectNear(At(mesh.normals, v), GetParam().facing);
    // No texture coordinates, tangents or colours are invented for a file without them.
    EXPECT_TRUE(mesh.texCoords.empty());
    EXPECT_TRUE(mesh.tangents.empty());
    EXPECT_TRUE(mesh.colours.empty());
}

// ObjWithZeroNormals gives a zero vector for every corner, which must be treated like having no
// normal. ObjFacingDown lists the same square in the opposite order and so faces -y. The PLY and
// OFF quads lie in other planes, facing +z and +x.
INSTANTIATE_TEST_SUITE_P(
    Formats, QuadWithoutNormals,
    testing::Values(
        QuadCase{"ObjFacingUp",
                 "quad.obj",
                 "v 0 0 0\nv 0 0 1\nv 1 0 1\nv 1 0 0\nf 1 2 3 4\n",
                 {0, 1, 0}},
        QuadCase{"ObjWithZeroNormals",
                 "quad.obj",
                 "v 0 0 0\nv 0 0 1\nv 1 0 1\nv 1 0 0\nvn 0 0 0\nf 1//1 2//1 3//1 4//1\n",
                 {0, 1, 0}},
        QuadCase{"ObjFacingDown",
                 "quad.obj",
                 "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nf 1 2 3 4\n",
                 {0, -1, 0}},
        QuadCase{"Ply",
                 "quad.ply",
                 "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
                 "property float z\nelement face 1\nproperty list uchar int vertex_indices\n"
                 "end_header\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n",
                 {0, 0, 1}},
        QuadCase{
            "Off", "quad.off", "OFF\n4 1 0\n0 0 0\n0 1 0\n0 1 1\n0 0 1\n4 0 1 2 3\n", {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelLoader, PolygonsAreSplitIntoTriangles) {
    TempFolder folder;
    // A pentagon and a triangle: 3 + 1 triangles.
    const LoadedScene scene = LoadModels(
        {folder.Write("shapes.off",
                      "OFF\n8 2 0\n0 0 0\n2 0 0\n3 1 0\n1 2 0\n-1 1 0\n5 0 0\n6 0 0\n5 1 0\n"
                      "5 0 1 2 3 4\n3 5 6 7\n")});
    ASSERT_EQ(scene.meshes.size(), 1u);
    // Four triangles of three indices each: a five-corner polygon gives 5 - 2 = 3, and the
    // triangle gives 1.
    EXPECT_EQ(scene.meshes[0].arrays.triangles.size(), 4u * 3);
    // The pentagon's area by the shoelace formula is 5, the triangle's 0.5.
    EXPECT_NEAR(TotalArea(scene.meshes[0].arrays), 5.5f, 1e-4f);
}

TEST(ModelLoader, KeepsTheFilesOwnNormals) {
    TempFolder folder;
    // Tilted normals that no generator would produce for this flat triangle.
    const LoadedScene scene = LoadModels({folder.Write(
        "tilted.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0.6 0 0.8\nf 1//1 2//1 3//1\n")});
    const host::MeshArrays& mesh = scene.meshes.at(0).arrays;
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    // (0.6, 0, 0.8) has length 1 and differs from the triangle's face normal (0, 0, 1). Matching
    // it at every vertex shows that the file's normal was used unchanged.
    for (uint32_t v = 0; v < 3; ++v) ExpectNear(At(mesh.normals, v), {0.6f, 0, 0.8f});
}

TEST(ModelLoader, TextureCoordinatesBringTangentFrames) {
    TempFolder folder;
    // u runs along -y and v along +x on a quad facing +z.
    const LoadedScene scene = LoadModels({folder.Write(
        "mapped.ply",
        "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
        "property float z\nproperty float s\nproperty float t\nelement face 1\n"
        "property list uchar int vertex_indices\nend_header\n"
        "0 1 0 0 0\n0 0 0 1 0\n1 0 0 1 1\n1 1 0 0 1\n4 0 1 2 3\n")});
    const host::MeshArrays& mesh = scene.meshes.at(0).arrays;
    // The vertex count comes from the loaded positions, and every other array is sized against it.
    const uint32_t vertices = uint32_t(mesh.positions.size() / 3);
    // Two floats per vertex for texture coordinates, and three each for tangents and binormals.
    ASSERT_EQ(mesh.texCoords.size(), vertices * 2u);
    ASSERT_EQ(mesh.tangents.size(), mesh.positions.size());
    ASSERT_EQ(mesh.binormals.size(), mesh.positions.size());
    for (uint32_t v = 0; v < vertices; ++v) {
        // Each position keeps its own texture coordinate: u = 1 - y, v = x.
        const Vec3 p = At(mesh.positions, v);
        EXPECT_NEAR(mesh.texCoords[v * 2], 1 - p.y, 1e-6f);
        EXPECT_NEAR(mesh.texCoords[v * 2 + 1], p.x, 1e-6f);
        ExpectNear(At(mesh.normals, v), {0, 0, 1});
        // The tangent follows the direction in which u grows, which is -y since u = 1 - y. The
        // binormal follows the direction in which v grows, which is +x.
        ExpectNear(At(mesh.tangents, v), {0, -1, 0});
        ExpectNear(At(mesh.binormals, v), {1, 0, 0});
    }
}

struct ColourCase {
    const char* name;
    const char* file;
    const char* contents;
    uint32_t first, last;  // packed ARGB of the first and last vertex
};

class VertexColours : public testing::TestWithParam<ColourCase> {};

TEST_P(VertexColours, ArePackedAsAlphaRedGreenBlue) {
    TempFolder folder;
    const LoadedScene scene = LoadModels({folder.Write(GetParam().file, GetParam().contents)});
    const host::MeshArrays& mesh = scene.meshes.at(0).arrays;
    // One packed 32-bit colour per vertex.
    ASSERT_EQ(mesh.colours.size(), mesh.positions.size() / 3);
    // Vertices may be reordered: find them by position.
    int found = 0;
    for (uint32_t v = 0; v < mesh.colours.size(); ++v) {
        const Vec3 p = At(mesh.positions, v);
        if (p.x == 0 && p.y == 0 && p.z == 0) {
            EXPECT_EQ(mesh.colours[v], GetParam().first);
            ++found;
        } else if (p.x == 0 && p.y == 1 && p.z == 0) {
            EXPECT_EQ(mesh.colours[v], GetParam().last);
            ++found;
        }
    }
    EXPECT_EQ(found, 2);
}

// In the OBJ case, 0.5 becomes 0x80 (127.5 of 255 rounded to 128), and 0.2, 0.4 and 0.6 become
// 0x33, 0x66 and 0x99 (51, 102 and 153), with alpha 0xFF because OBJ gives none. In the PLY case,
// the bytes 10, 20, 30 and alpha 128 pack to 0x800A141E.
INSTANTIATE_TEST_SUITE_P(
    Formats, VertexColours,
    testing::Values(
        ColourCase{
            "Obj", "c.obj",
            "v 0 0 0 1 0.5 0\nv 1 0 0 0 1 0\nv 1 1 0 0 0 1\nv 0 1 0 0.2 0.4 0.6\nf 1 2 3 4\n",
            0xFFFF8000, 0xFF336699},
        ColourCase{
            "PlyBytes", "c.ply",
            "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
            "property float z\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n"
            "property uchar alpha\nelement face 1\nproperty list uchar int vertex_indices\n"
            "end_header\n0 0 0 255 128 0 255\n1 0 0 0 0 0 255\n1 1 0 0 0 0 255\n"
            "0 1 0 10 20 30 128\n4 0 1 2 3\n",
            0xFFFF8000, 0x800A141E},
        ColourCase{"OffWithColours", "c.off",
                   "COFF\n4 1 0\n0 0 0 255 128 0 255\n1 0 0 0 0 0 255\n1 1 0 0 0 0 255\n"
                   "0 1 0 10 20 30 255\n4 0 1 2 3\n",
                   0xFFFF8000, 0xFF0A141E}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelLoader, SeveralMeshesWithTheirMaterialsTextures) {
    TempFolder folder;
    // Texture paths come in four spellings: forward slashes, a backslash, an absolute Windows
    // path, and a detour through ./ and ../ back to wood.ppm.
    folder.Write("materials.mtl",
                 "newmtl painted\nmap_Kd textures/wood.ppm\nmap_Ks textures\\shine.ppm\n"
                 "norm textures/bumps.ppm\n"
                 "newmtl plain\nKd 0 0 1\n"
                 "newmtl imported\nmap_Kd C:\\Users\\artist\\Desktop\\stone.ppm\n"
                 "newmtl sharing\nmap_Kd ./textures/../textures/wood.ppm\n");
    const auto model = folder.Write(
        "props.obj",
        "mtllib materials.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "o painted\nusemtl painted\nf 1/1 2/2 3/3\no plain\nusemtl plain\nf 1/1 3/3 4/4\n"
        "o imported\nusemtl imported\nf 1/1 2/2 4/4\no sharing\nusemtl sharing\nf 2/2 3/3 4/4\n");
    // Only stone.ppm exists, and it is empty, so the imported material has a file beside the model
    // to fall back on. The other textures are checked only as paths.
    folder.Write("stone.ppm", "");

    const LoadedScene scene = LoadModels({model});
    ASSERT_EQ(scene.meshes.size(), 4u);
    // Finds a mesh by its name, which is formed from the file name, a colon and the OBJ object
    // name. Throws if no mesh matches.
    auto mesh = [&](const std::string& name) -> const viewer::SceneMesh& {
        for (const viewer::SceneMesh& m : scene.meshes)
            if (m.name == "props.obj:" + name) return m;
        throw std::runtime_error("no mesh " + name);
    };
    // Turns a texture index into the path stored for it. .value() throws if the material has no
    // such texture, and std::get throws if the texture holds something other than a path.
    auto file = [&](std::optional<std::size_t> index) {
        return std::get<std::filesystem::path>(scene.textures.at(index.value()).data);
    };
    const viewer::MaterialTextures& painted = mesh("painted").textures;
    EXPECT_EQ(file(painted.diffuse), folder.path / "textures/wood.ppm");
    // The backslash in 'textures\shine.ppm' must come out as a path separator under the model's
    // folder.
    EXPECT_EQ(file(painted.specular), folder.path / "textures/shine.ppm");
    EXPECT_EQ(file(painted.normal), folder.path / "textures/bumps.ppm");
    const viewer::MaterialTextures& plain = mesh("plain").textures;
    // A material with only Kd refers to no texture at all.
    EXPECT_FALSE(plain.diffuse || plain.normal || plain.specular);
    // A path on the author's machine falls back to the file beside the model.
    EXPECT_EQ(file(mesh("imported").textures.diffuse), folder.path / "stone.ppm");
    // The same file, however it is spelt, is listed once for both meshes.
    EXPECT_EQ(mesh("sharing").textures.diffuse, painted.diffuse);
    // Four textures in all: wood, shine, bumps and stone; the second spelling of wood adds none.
    EXPECT_EQ(scene.textures.size(), 4u);
}

TEST(ModelLoader, SeveralFilesAddUp) {
    TempFolder folder;
    const auto first = folder.Write("one.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const auto second =
        folder.Write("two.off", "OFF\n4 1 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n");
    const LoadedScene scene = LoadModels({first, second});
    ASSERT_EQ(scene.meshes.size(), 2u);
    // Meshes keep the order of the files given, and each is named after its own file.
    EXPECT_EQ(scene.meshes[0].name.rfind("one.obj:", 0), 0u);
    EXPECT_EQ(scene.meshes[1].name.rfind("two.off:", 0), 0u);
    EXPECT_EQ(scene.meshes[0].arrays.triangles.size(), 3u);
    // The OFF quad splits into two triangles, six indices.
    EXPECT_EQ(scene.meshes[1].arrays.triangles.size(), 6u);
}

TEST(ModelLoader, EmbeddedTextureOfAGltfFile) {
    TempFolder folder;
    // One triangle whose base colour texture is a 2 x 1 BMP (red, green)
    // carried inside the file as base64 data.
    const std::string gltf =
        R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"material":0}]}],)"
        R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],)"
        R"("textures":[{"source":0}],)"
        R"("images":[{"uri":"data:image/bmp;base64,)"
        R"(Qk0+AAAAAAAAADYAAAAoAAAAAgAAAAEAAAABABgAAAAAAAgAAAATCwAAEwsAAAAAAAAAAAAAAAD/AP8AAAA="}],)"
        R"("buffers":[{"byteLength":60,"uri":"data:application/octet-stream;base64,)"
        R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/"}],)"
        R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},)"
        R"({"buffer":0,"byteOffset":36,"byteLength":24}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
        R"("min":[0,0,0],"max":[1,1,0]},)"
        R"({"bufferView":1,"componentType":5126,"count":3,"type":"VEC2"}]})";
    const LoadedScene scene = LoadModels({folder.Write("embedded.gltf", gltf)});
    ASSERT_EQ(scene.meshes.size(), 1u);
    ASSERT_TRUE(scene.meshes[0].textures.diffuse.has_value());
    // The image stays encoded in the scene under a name that includes the glTF file, and it is
    // decoded only on request.
    const viewer::TextureSource& source = scene.textures.at(*scene.meshes[0].textures.diffuse);
    ASSERT_TRUE(std::holds_alternative<viewer::EncodedImage>(source.data));
    EXPECT_NE(source.name.find("embedded.gltf"), std::string::npos);

    // DecodeTexture gives four floats per pixel: full red, then full green, each with alpha 1.
    host::Image image = viewer::DecodeTexture(source);
    ASSERT_EQ(image.GetWidth(), 2u);
    ASSERT_EQ(image.GetHeight(), 1u);
    const float* left = image.GetPixel(0, 0);
    const float* right = image.GetPixel(1, 0);
    EXPECT_EQ((std::vector<float>(left, left + 4)), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ((std::vector<float>(right, right + 4)), (std::vector<float>{0, 1, 0, 1}));
}

TEST(ModelLoader, HostMeshAnswersTheSlotsFromLoadedArrays) {
    TempFolder folder;
    const LoadedScene scene = LoadModels({folder.Write(
        "pair.obj", "v 0 0 0\nv 2 0 0\nv 2 3 0\nv 0 3 0\nv 5 5 5\nf 1 2 3\nf 1 3 4\n")});
    // The arrays are copied out of the scene, handed to host::Mesh, and then used as the expected
    // values.
    const host::MeshArrays arrays = scene.meshes.at(0).arrays;
    host::Mesh mesh(arrays);
    void* object = &mesh;
    // Slot 47 is expected to answer 2 for this file. The fifth vertex, (5, 5, 5), belongs to no
    // face.
    ASSERT_EQ(CallSlot<int32_t>(object, 47), 2);
    for (uint32_t t = 0; t < 2; ++t) {
        const uint32_t* corners = CallSlot<const uint32_t*>(object, 112, t);
        for (int k = 0; k < 3; ++k) {
            const uint32_t index = arrays.triangles[t * 3 + k];
            // Each corner that slot 112 returns is the loaded index shifted left by one. Shifting
            // it back right gives the index whose position slot 100 returns, equal with tolerance
            // 0.
            EXPECT_EQ(corners[k], index << 1);
            const float* position = CallSlot<const float*>(object, 100, corners[k] >> 1);
            ExpectNear(Vec3::Load(position), At(arrays.positions, index), 0);
        }
    }
    // The two triangles cover the 2 by 3 rectangle: 3 + 3 = 6.
    EXPECT_NEAR(TotalArea(arrays), 6.0f, 1e-5f);
}

struct MaterialCase {
    const char* name;
    const char* file;
    const char* contents;
    const char* mtl;  // written beside the model as look.mtl, or nullptr
    viewer::Rgb diffuse;
    // nullopt means the mesh must have no specular part at all; Specular{} means one with default
    // values, and the two do not compare alike.
    std::optional<viewer::Specular> specular;
};

class MaterialColours : public testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialColours, AreTakenFromTheFile) {
    TempFolder folder;
    // A null `mtl` writes no look.mtl file.
    if (GetParam().mtl != nullptr) folder.Write("look.mtl", GetParam().mtl);
    // wood.png exists, empty, so that map_Kd lines have a file to name.
    folder.Write("wood.png", "");
    const LoadedScene scene = LoadModels({folder.Write(GetParam().file, GetParam().contents)});
    ASSERT_EQ(scene.meshes.size(), 1u);
    const viewer::MaterialColours& colours = scene.meshes[0].colours;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(colours.diffuse[c], GetParam().diffuse[c], 1e-6f) << c;
    ASSERT_EQ(colours.specular.has_value(), GetParam().specular.has_value());
    // Without a specular part, the checks end after the diffuse colour.
    if (!colours.specular) return;
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(colours.specular->colour[c], GetParam().specular->colour[c], 1e-6f) << c;
    EXPECT_EQ(colours.specular->exponent, GetParam().specular->exponent);
}

// One triangle with a base-colour factor (0.2, 0.4, 0.8, 1) and no texture.
constexpr const char* kTintedGltf =
    R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
    R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],)"
    R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[0.2,0.4,0.8,1]}}],)"
    R"("buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)"
    R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],)"
    R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36}],)"
    R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
    R"("min":[0,0,0],"max":[1,1,0]}]})";

constexpr const char* kObjTriangle =
    "mtllib look.mtl\nusemtl look\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
    "f 1/1 2/2 3/3\n";

// ObjTextureWithoutKd and ObjGreyKd expect Specular{}, not nullopt: a material found in the
// library has a specular part even without Ks, while a file with no material, or one naming a
// material its library lacks, has none. A single Kd value such as 0.25 stands for all three
// channels.
INSTANTIATE_TEST_SUITE_P(
    Formats, MaterialColours,
    testing::Values(
        MaterialCase{"ObjKdKsNs", "red.obj", kObjTriangle,
                     "newmtl look\nKd 0.9 0.1 0.1\nKs 0.5 0.5 0.25\nNs 40\n",
                     {0.9f, 0.1f, 0.1f}, viewer::Specular{{0.5f, 0.5f, 0.25f}, 40}},
        // Kd tints map_Kd; the exponent is held to the driver's 255.
        MaterialCase{"ObjKdWithTexture", "tinted.obj", kObjTriangle,
                     "newmtl look\nKd 0.5 1 1\nmap_Kd wood.png\nKs 1 1 1\nNs 900\n",
                     {0.5f, 1, 1}, viewer::Specular{{1, 1, 1}, 255}},
        // A material without Kd leaves its texture untinted; one without Ks
        // has no highlight.
        MaterialCase{"ObjTextureWithoutKd", "textured.obj", kObjTriangle,
                     "newmtl look\nmap_Kd wood.png\n", {1, 1, 1}, viewer::Specular{}},
        MaterialCase{"ObjGreyKd", "grey.obj", kObjTriangle, "newmtl look\nKd 0.25\n",
                     {0.25f, 0.25f, 0.25f}, viewer::Specular{}},
        // A colour that is not a number sets nothing; one beyond 1 is held there.
        MaterialCase{"ObjBadNumbers", "bad.obj", kObjTriangle,
                     "newmtl look\nKd nan 0 0\nKs 5 5 5\nNs 1e30\n", {1, 1, 1},
                     viewer::Specular{{1, 1, 1}, 255}},
        MaterialCase{"ObjMaterialTheLibraryLacks", "lacking.obj", kObjTriangle,
                     "newmtl other\nKd 0.9 0.1 0.1\n", {1, 1, 1}, std::nullopt},
        // Without a material the file has no colour: assimp's stand-in grey
        // is not the model's.
        MaterialCase{"ObjWithoutMaterial", "plain.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
                     nullptr, {1, 1, 1}, std::nullopt},
        MaterialCase{"Stl", "plain.stl",
                     "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                     "vertex 0 1 0\nendloop\nendfacet\nendsolid s\n",
                     nullptr, {1, 1, 1}, std::nullopt},
        MaterialCase{"Off", "plain.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", nullptr,
                     {1, 1, 1}, std::nullopt},
        MaterialCase{"Ply", "plain.ply",
                     "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
                     "property float y\nproperty float z\nelement face 1\n"
                     "property list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n"
                     "3 0 1 2\n",
                     nullptr, {1, 1, 1}, std::nullopt},
        MaterialCase{"GltfBaseColourFactor", "tinted.gltf", kTintedGltf, nullptr,
                     {0.2f, 0.4f, 0.8f}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelLoader, APyramidWithoutNormalsKeepsFlatFaces) {
    TempFolder folder;
    const LoadedScene scene = LoadModels({folder.Write(
        "pyramid.obj",
        "v 0 1 0\nv -1 0 1\nv 1 0 1\nv 1 0 -1\nv -1 0 -1\n"
        "f 1 2 3\nf 1 3 4\nf 1 4 5\nf 1 5 2\nf 2 5 4 3\n")});
    const host::MeshArrays& mesh = scene.meshes.at(0).arrays;
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    // There are no separate normal indices, and each corner's normal must equal its own face's
    // normal. A corner shared by faces of different directions, such as the apex used by four
    // sides, must therefore appear once per face as its own vertex.
    EXPECT_TRUE(mesh.normalTriangles.empty());
    for (std::size_t t = 0; t < mesh.triangles.size() / 3; ++t)
        for (int k = 0; k < 3; ++k)
            ExpectNear(At(mesh.normals, mesh.triangles[t * 3 + k]), FaceNormal(mesh, t));
}

// Two facets meeting along an edge at about 11 degrees: the surface bends
// smoothly there, whatever the facet normals say.
TEST(ModelLoader, StlFacetNormalsGiveWayToCreaseNormals) {
    TempFolder folder;
    const LoadedScene scene = LoadModels({folder.Write(
        "fold.stl",
        "solid fold\nfacet normal 0 1 0\nouter loop\nvertex 0 0 0\nvertex 0 0 1\nvertex 1 0 0\n"
        "endloop\nendfacet\nfacet normal 0 1 0\nouter loop\nvertex 0 0 1\nvertex 0 0 0\n"
        "vertex -1 0.2 0.5\nendloop\nendfacet\nendsolid fold\n")});
    const host::MeshArrays& mesh = scene.meshes.at(0).arrays;
    ASSERT_EQ(mesh.positions.size(), 4u * 3);  // the edge's ends are shared
    for (uint32_t v = 0; v < 4; ++v) {
        const Vec3 p = At(mesh.positions, v), n = At(mesh.normals, v);
        // Only the two vertices on the shared edge, where x is 0, are checked. The second facet's
        // corners give the normal (0.2, 1, 0) scaled to length, about 11 degrees from the first
        // facet's (0, 1, 0). A blend of the two leans toward +x, which the file's stated (0, 1, 0)
        // would not.
        if (p.x == 0) {
            EXPECT_GT(n.x, 0.05f) << v;  // halfway between the facets
            EXPECT_GT(n.y, 0.9f) << v;
        }
    }
}

// A mast five units long along +z, in a file that says nothing of its up
// axis and in one whose format records z as up.
constexpr const char* kMastObj = "v 0 0 0\nv 1 0 0\nv 0 0 5\nf 1 2 3\n";
// The same three corners as FBX text, a format whose global settings record an up axis.
constexpr const char* kMastFbx =
    "; FBX 7.4.0 project file\nFBXHeaderExtension: {\nFBXHeaderVersion: 1003\n"
    "FBXVersion: 7400\n}\nGlobalSettings: {\nVersion: 1000\nProperties70: {\n"
    "P: \"UpAxis\", \"int\", \"Integer\", \"\",2\nP: \"UpAxisSign\", \"int\", \"Integer\", \"\",1\n"
    "}\n}\nObjects: {\nGeometry: 100, \"Geometry::mast\", \"Mesh\" {\n"
    "Vertices: *9 {\na: 0,0,0,1,0,0,0,0,5\n}\nPolygonVertexIndex: *3 {\na: 0,1,-3\n}\n"
    "GeometryVersion: 124\n}\nModel: 200, \"Model::mast\", \"Mesh\" {\nVersion: 232\n}\n}\n"
    "Connections: {\nC: \"OO\",100,200\nC: \"OO\",200,0\n}\n";

struct UpCase {
    const char* name;
    const char* file;
    const char* contents;
    std::optional<viewer::UpAxis> up;  // as --up gives it
    float height;                      // of the mast's top
};

class UpAxis : public testing::TestWithParam<UpCase> {};

TEST_P(UpAxis, TurnsTheModelUpright) {
    TempFolder folder;
    const host::MeshArrays mesh =
        LoadModels({folder.Write(GetParam().file, GetParam().contents)}, GetParam().up)
            .meshes.at(0)
            .arrays;
    // `top` starts at 0, so a mast whose every y is 0, as before turning, reads 0.
    float top = 0;
    for (uint32_t v = 0; v < mesh.positions.size() / 3; ++v)
        top = std::max(top, At(mesh.positions, v).y);
    // Compared exactly: turning z up into y must carry the value 5 over without rounding.
    EXPECT_EQ(top, GetParam().height);
    // The normals turn with the corners.
    ExpectNear(At(mesh.normals, 0), FaceNormal(mesh, 0));
}

constexpr viewer::UpAxis kUpY{viewer::UpAxis::Axis::Y}, kUpZ{viewer::UpAxis::Axis::Z};

// With --up z, the OBJ's z of 5 becomes the height. The FBX is turned by the axis it records
// unless --up y overrides it, which leaves every y at 0.
INSTANTIATE_TEST_SUITE_P(
    Files, UpAxis,
    testing::Values(UpCase{"ObjAsItIs", "mast.obj", kMastObj, std::nullopt, 0},
                    UpCase{"ObjZUp", "mast.obj", kMastObj, kUpZ, 5},
                    UpCase{"FbxRecordsZUp", "mast.fbx", kMastFbx, std::nullopt, 5},
                    UpCase{"FbxToldYUp", "mast.fbx", kMastFbx, kUpY, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Hears what the loader says of its reading; at the call numbered `stopAt`
// it throws something the loader has no reason to know.
struct StopReading {};
using Heard = std::pair<std::string, std::optional<uint32_t>>;  // file name, percent
// Each Reading call is recorded before the stop check, so after a throw `calls` holds exactly
// stopAt entries. The default SIZE_MAX is never reached.
struct RecordingWatcher final : viewer::ReadingWatcher {
    std::vector<Heard> calls;
    std::vector<std::string> completing;  // after the calls counted here
    std::size_t stopAt = SIZE_MAX;
    void Reading(const std::filesystem::path& file, std::optional<uint32_t> percent) override {
        calls.emplace_back(file.filename().string(), percent);
        if (calls.size() == stopAt) throw StopReading{};
    }
    // Stores the file, the step's words and how many Reading calls came before, so a test can tell
    // where in the reading each step fell.
    void Completing(const std::filesystem::path& file, viewer::CompletionStep step) override {
        completing.push_back(file.filename().string() + " " + viewer::StepWords(step) + " after " +
                             std::to_string(calls.size()));
    }
};

// Enough lines that the reader reports on its way, and one triangle.
std::string LongObj() {
    // Builds 300000 vertex lines in memory, then one face line that uses the first three vertices.
    std::string text;
    for (int i = 0; i < 300000; ++i)
        text += "v " + std::to_string(i) + " 0 " + std::to_string(i % 7) + "\n";
    return text + "f 1 2 3\n";
}

TEST(ModelLoader, TheWatcherHearsEachFileFromItsStartOnward) {
    TempFolder folder;
    RecordingWatcher watcher;
    LoadedScene scene;
    // AppendModel adds one file to an existing scene, so both files' calls reach the same watcher
    // in order.
    viewer::AppendModel(scene, folder.Write("long.obj", LongObj()), std::nullopt, &watcher);
    viewer::AppendModel(scene, folder.Write("tri.gltf", kTintedGltf), std::nullopt, &watcher);
    ASSERT_EQ(scene.meshes.size(), 2u);

    // At least the opening 0, two shares in between, and the glTF's one call.
    ASSERT_GE(watcher.calls.size(), 4u);
    EXPECT_EQ(watcher.calls.front(), Heard("long.obj", 0));
    // Every call from index 1 to the second-to-last belongs to long.obj, rises strictly from the
    // one before (starting from the opening 0) and never passes 100. The last call is left to the
    // glTF check.
    for (std::size_t i = 1; i + 1 < watcher.calls.size(); ++i) {
        EXPECT_EQ(watcher.calls[i].first, "long.obj");
        ASSERT_TRUE(watcher.calls[i].second.has_value());
        EXPECT_GT(*watcher.calls[i].second, *watcher.calls[i - 1].second);
        EXPECT_LE(*watcher.calls[i].second, 100u);
    }
    // assimp's formats tell no share.
    EXPECT_EQ(watcher.calls.back(), Heard("tri.gltf", std::nullopt));
    // The viewer's own reader goes on to mend the faces and make the normals,
    // a step at a time, after its last share of the file.
    const std::string after = " after " + std::to_string(watcher.calls.size() - 1);
    EXPECT_EQ(watcher.completing,
              (std::vector<std::string>{"long.obj checking vertices" + after,
                                        "long.obj orienting faces" + after,
                                        "long.obj making normals" + after}));
}

// However many meshes a file holds, each step is told once, and only the
// steps with work to do: no turning with --keep-winding, tangent frames
// where there are texture coordinates, no normals where the file has them.
TEST(ModelLoader, TheWatcherHearsEachStepOnceForAllTheMeshes) {
    TempFolder folder;
    const auto parts = folder.Write(
        "parts.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
                     "o a\nf 1 2 3\no b\nf 1 3 2\no c\nf 1/1 2/1 3/1\no d\nf 1//1 2//1 3//1\n");
    // Every corner here has a normal and there is no vt, so neither normals nor tangent frames are
    // made.
    const auto normals = folder.Write("normals.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n"
                                                     "f 1//1 2//1 3//1\nf 1//1 3//1 2//1\n");
    struct Case {
        std::filesystem::path file;
        bool keepWinding;
        std::vector<std::string> steps;
    };
    // With keepWinding set, 'orienting faces' drops out and the other steps keep their order.
    for (const Case& c :
         {Case{parts, false, {"checking vertices", "orienting faces", "making normals",
                              "making tangent frames"}},
          Case{parts, true, {"checking vertices", "making normals", "making tangent frames"}},
          Case{normals, false, {"checking vertices", "orienting faces"}}}) {
        LoadedScene scene;
        scene.repairs.keepWinding = c.keepWinding;
        RecordingWatcher watcher;
        viewer::AppendModel(scene, c.file, std::nullopt, &watcher);
        std::vector<std::string> expected;
        for (const std::string& step : c.steps)
            expected.push_back(c.file.filename().string() + " " + step + " after 1");
        EXPECT_EQ(watcher.completing, expected) << c.file << " " << c.keepWinding;
    }
}

TEST(ModelLoader, AStopFromTheWatcherPassesThroughAndTheSceneStaysAsItWas) {
    TempFolder folder;
    const std::filesystem::path longObj = folder.Write("long.obj", LongObj()),
                                gltf = folder.Write("tri.gltf", kTintedGltf);
    // Stops at the first call, at the third call in the middle of long.obj's progress, and at the
    // glTF's only call.
    for (const auto& [file, stopAt] :
         {std::pair{longObj, 1u}, std::pair{longObj, 3u}, std::pair{gltf, 1u}}) {
        LoadedScene scene =
            LoadModels({folder.Write("good.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")});
        RecordingWatcher watcher;
        watcher.stopAt = stopAt;
        // StopReading is not a runtime_error, and it must come out as itself rather than wrapped
        // in the loader's message.
        EXPECT_THROW(viewer::AppendModel(scene, file, std::nullopt, &watcher), StopReading)
            << file << " at call " << stopAt;
        // good.obj's mesh is still the only one, and no Reading call follows the one that threw.
        EXPECT_EQ(scene.meshes.size(), 1u);
        EXPECT_EQ(watcher.calls.size(), stopAt);
    }
}

// Marks a case whose path is made a folder. It is recognised by its address, compared as a
// pointer, not by its text.
constexpr char kFolder[] = "(a folder)";

struct BrokenFile {
    const char* name;
    const char* file;
    const char* contents;  // nullptr: nothing there; kFolder: a folder of that name
    const char* reason;    // the cause named after the file, or nullptr for the reader's own words
};

class BrokenModel : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenModel, ThrowsOneLineNamingTheFile) {
    TempFolder folder;
    const char* contents = GetParam().contents;
    // Only real contents are written. A null `contents` leaves nothing at the path, and kFolder
    // makes a directory there.
    const auto path = contents != nullptr && contents != kFolder
                          ? folder.Write(GetParam().file, contents)
                          : folder.path / GetParam().file;
    if (contents == kFolder) std::filesystem::create_directory(path);
    // The scene already holds good.obj's mesh, so a failed append can be seen to change nothing.
    LoadedScene scene =
        LoadModels({folder.Write("good.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")});
    try {
        viewer::AppendModel(scene, path);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        const std::string start = "cannot load model '" + path.string() + "': ";
        EXPECT_EQ(message.rfind(start, 0), 0u) << message;
        // The cause after the prefix must be longer than three characters, so even a reader's own
        // words cannot be empty.
        EXPECT_GT(message.size(), start.size() + 3) << message;
        if (GetParam().reason != nullptr) {
            // Where the case gives a reason, the whole rest of the message must equal it.
            EXPECT_EQ(message.substr(start.size()), GetParam().reason);
        }
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    EXPECT_EQ(scene.meshes.size(), 1u);  // what was loaded before stays
}

// A null reason leaves the wording to each reader and requires only one non-empty line. OnlyPoints
// and OnlyLines parse but yield no triangle, which has its own fixed reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenModel,
    testing::Values(
        BrokenFile{"Missing", "missing.obj", nullptr, "no such file"},
        BrokenFile{"Folder", "folder.obj", kFolder, "it is a folder"},
        BrokenFile{"Empty", "empty.obj", "", nullptr},
        BrokenFile{"NotAPly", "text.ply", "hello world\n", nullptr},
        BrokenFile{"UnknownFormat", "noise.xyzzy", "\x01\x02\x03garbage\xff\xfe", nullptr},
        BrokenFile{"TruncatedOff", "cut.off", "OFF\n4 1 0\n0 0 0\n1 0 0\n", nullptr},
        BrokenFile{"BinaryNoiseStl", "noise.stl", "\x13\x37\x01\x42 random bytes \x99\x98",
                   nullptr},
        BrokenFile{"OnlyPoints", "points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n",
                   "it has no triangles"},
        BrokenFile{"OnlyLines", "lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n", "it has no triangles"},
        BrokenFile{"OffWithoutFaces", "nofaces.off", "OFF\n3 0 0\n0 0 0\n1 0 0\n0 1 0\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
