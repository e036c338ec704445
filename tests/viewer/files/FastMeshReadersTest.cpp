// The viewer's own readers for PLY, STL, OBJ and OFF against assimp on the
// same small files: the same triangles over the same positions, with the
// same texture coordinates and colours at their corners.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/Vec3.h"
#include "tests/common/TempFolder.h"
#include "viewer/files/ColourPacking.h"
#include "viewer/files/FastMeshReaders.h"
#include "viewer/files/ModelLoader.h"

using namespace rt;

namespace {

using viewer::LoadedScene;

// One triangle corner with everything a file can give it.
struct Corner {
    float x, y, z, u = 0, v = 0;
    uint32_t colour = 0;

    auto Tied() const { return std::tie(x, y, z, u, v, colour); }
    bool operator<(const Corner& other) const { return Tied() < other.Tied(); }
    bool operator==(const Corner& other) const { return Tied() == other.Tied(); }
};

using Triangle = std::array<Corner, 3>;

// Turned to start at its smallest corner, which keeps its winding, and
// listed in order, so that two readers' lists compare however they number
// their vertices.
std::vector<Triangle> Canonical(std::vector<Triangle> triangles) {
    for (Triangle& t : triangles)
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

std::vector<Triangle> ViewerTriangles(const LoadedScene& scene) {
    std::vector<Triangle> triangles;
    for (const viewer::SceneMesh& mesh : scene.meshes) {
        const host::MeshArrays& a = mesh.arrays;
        for (std::size_t t = 0; t < a.triangles.size(); t += 3) {
            Triangle triangle;
            for (int k = 0; k < 3; ++k) {
                const uint32_t i = a.triangles[t + k];
                Corner& c = triangle[k];
                c = {a.positions[i * 3], a.positions[i * 3 + 1], a.positions[i * 3 + 2]};
                if (!a.texCoords.empty()) {
                    const uint32_t uv =
                        a.texCoordTriangles.empty() ? i : a.texCoordTriangles[t + k];
                    c.u = a.texCoords[uv * 2];
                    c.v = a.texCoords[uv * 2 + 1];
                }
                if (!a.colours.empty()) c.colour = a.colours[i];
            }
            triangles.push_back(triangle);
        }
    }
    return Canonical(triangles);
}

std::vector<Triangle> AssimpTriangles(const std::filesystem::path& file, float colourScale) {
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_SortByPType |
                                             aiProcess_PreTransformVertices);
    if (scene == nullptr) throw std::runtime_error(importer.GetErrorString());
    std::vector<Triangle> triangles;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            if (mesh.mFaces[f].mNumIndices != 3) continue;
            Triangle triangle;
            for (int k = 0; k < 3; ++k) {
                const unsigned i = mesh.mFaces[f].mIndices[k];
                Corner& c = triangle[k];
                c = {mesh.mVertices[i].x, mesh.mVertices[i].y, mesh.mVertices[i].z};
                if (mesh.HasTextureCoords(0)) {
                    c.u = mesh.mTextureCoords[0][i].x;
                    c.v = mesh.mTextureCoords[0][i].y;
                }
                if (mesh.HasVertexColors(0)) {
                    const aiColor4D& colour = mesh.mColors[0][i];
                    c.colour = viewer::PackArgb(colour.r * colourScale, colour.g * colourScale,
                                                colour.b * colourScale, colour.a * colourScale);
                }
            }
            triangles.push_back(triangle);
        }
    }
    return Canonical(triangles);
}

// Little- or big-endian binary file contents, built value by value.
class Binary {
public:
    explicit Binary(std::string text = {}, bool bigEndian = false)
        : bytes(std::move(text)), bigEndian(bigEndian) {}

    template <typename Value>
    Binary& Put(Value value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        if (bigEndian) std::reverse(raw, raw + sizeof value);
        bytes.append(raw, sizeof value);
        return *this;
    }
    Binary& Floats(std::initializer_list<float> values) {
        for (float v : values) Put(v);
        return *this;
    }

    std::string bytes;

private:
    bool bigEndian;
};

// A binary PLY of two triangles and a quad over five coloured vertices; the
// faces may carry a byte of flags after their corners.
std::string BinaryPly(bool bigEndian, bool flags = true) {
    Binary ply(std::string("ply\nformat binary_") + (bigEndian ? "big" : "little") +
                   "_endian 1.0\ncomment made by hand\nelement vertex 5\nproperty float x\n"
                   "property float y\nproperty float z\nproperty uchar red\nproperty uchar green\n"
                   "property uchar blue\nelement face 3\nproperty list uchar int vertex_indices\n" +
                   (flags ? "property uchar flags\n" : "") + "end_header\n",
               bigEndian);
    const float positions[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5f}, {-1, 0.25f, 2}};
    for (int v = 0; v < 5; ++v)
        ply.Floats({positions[v][0], positions[v][1], positions[v][2]})
            .Put(uint8_t(v * 50))
            .Put(uint8_t(255 - v * 40))
            .Put(uint8_t(7));
    const std::vector<std::vector<int32_t>> faces = {{0, 1, 2}, {0, 2, 4}, {1, 4, 3, 2}};
    for (const std::vector<int32_t>& face : faces) {
        ply.Put(uint8_t(face.size()));
        for (int32_t index : face) ply.Put(index);
        if (flags) ply.Put(uint8_t(9));
    }
    return ply.bytes;
}

constexpr float kStlCorners[3][9] = {
    {0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0, -0.5f, 0.5f, 2}};

std::string BinaryStl() {
    Binary stl(std::string(80, ' '));
    stl.Put(uint32_t(3));
    for (const auto& corners : kStlCorners) {
        stl.Floats({0, 0, 1});
        for (float value : corners) stl.Put(value);
        stl.Put(uint16_t(0));
    }
    return stl.bytes;
}

std::string AsciiStl() {
    std::string text = "solid parts\n";
    for (const auto& c : kStlCorners) {
        text += "  facet normal 0 0 1\n    outer loop\n";
        for (int k = 0; k < 3; ++k)
            text += "      vertex " + std::to_string(c[3 * k]) + " " +
                    std::to_string(c[3 * k + 1]) + " " + std::to_string(c[3 * k + 2]) + "\n";
        text += "    endloop\n  endfacet\n";
    }
    return text + "endsolid parts\n";
}

struct FileCase {
    const char* name;
    const char* file;
    std::string contents;
    float assimpColourScale = 1;  // assimp's OFF reader keeps colours in 0..255
};

class SameAsAssimp : public testing::TestWithParam<FileCase> {};

TEST_P(SameAsAssimp, SameTrianglesPositionsAndCornerAttributes) {
    TempFolder folder;
    const auto file = folder.Write(GetParam().file, GetParam().contents);
    const std::vector<Triangle> ours = ViewerTriangles(viewer::LoadModels({file}));
    const std::vector<Triangle> theirs = AssimpTriangles(file, GetParam().assimpColourScale);
    ASSERT_FALSE(theirs.empty());
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t t = 0; t < ours.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            const Corner &a = ours[t][k], &b = theirs[t][k];
            EXPECT_FLOAT_EQ(a.x, b.x) << t << "/" << k;
            EXPECT_FLOAT_EQ(a.y, b.y) << t << "/" << k;
            EXPECT_FLOAT_EQ(a.z, b.z) << t << "/" << k;
            EXPECT_FLOAT_EQ(a.u, b.u) << t << "/" << k;
            EXPECT_FLOAT_EQ(a.v, b.v) << t << "/" << k;
            EXPECT_EQ(a.colour, b.colour) << t << "/" << k;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SameAsAssimp,
    testing::Values(
        FileCase{"PlyAscii", "a.ply",
                 "ply\nformat ascii 1.0\nelement vertex 5\nproperty float x\nproperty float y\n"
                 "property float z\nproperty float s\nproperty float t\nelement face 2\n"
                 "property list uchar int vertex_indices\nend_header\n"
                 "0 0 0 0 0\n1 0 0 1 0\n1 1 0 1 1\n0 1 0.5 0 1\n-1 0.25 2 0.5 0.5\n"
                 "4 0 1 2 3\n3 0 3 4\n"},
        FileCase{"PlyBinaryLittleEndian", "le.ply", BinaryPly(false)},
        FileCase{"PlyBinaryBigEndian", "be.ply", BinaryPly(true)},
        FileCase{"PlyBinaryFacesOnlyCorners", "c.ply", BinaryPly(false, false)},
        FileCase{"PlyBinaryBigEndianFacesOnlyCorners", "cbe.ply", BinaryPly(true, false)},
        FileCase{"StlBinary", "b.stl", BinaryStl()}, FileCase{"StlAscii", "a.stl", AsciiStl()},
        FileCase{"ObjWithTexturesAndNormals", "t.obj",
                 "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                 "o first\nf 1/1/1 2/2/1 3/3/1 4/4/1\no second\nf 1/4 3/2 4/1\n"},
        FileCase{"ObjNegativeIndicesAndColours", "n.obj",
                 "v 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 1 1 0 0 0 1\nf -3 -2 -1\n"
                 "v 0 1 1 0.5 0.5 0.5\nf -4 -2 -1\n"},
        FileCase{"ObjQuads", "q.obj",
                 "v 0 0 0\nv 2 0 0\nv 3 1 0\nv 1 2 0\nv -1 1 0\nf 1 2 3 4\nf 5 1 4 3\n"},
        FileCase{"Off", "a.off",
                 "OFF\n# a comment\n5 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0.5\n-1 0.25 2\n"
                 "4 0 1 2 3\n3 0 3 4 0.1 0.2 0.3\n"},
        FileCase{"OffWithColours", "c.off",
                 "COFF\n4 1 0\n0 0 0 255 128 0 255\n1 0 0 0 0 0 255\n1 1 0 0 0 0 255\n"
                 "0 1 0 10 20 30 255\n4 0 1 2 3\n",
                 1.0f / 255}),
    [](const auto& info) { return std::string(info.param.name); });

// The two encodings of one STL part read alike.
TEST(FastMeshReaders, StlAsciiAndBinaryGiveTheSameMesh) {
    TempFolder folder;
    const LoadedScene ascii = viewer::LoadModels({folder.Write("a.stl", AsciiStl())});
    const LoadedScene binary = viewer::LoadModels({folder.Write("b.stl", BinaryStl())});
    ASSERT_EQ(ascii.meshes.size(), 1u);
    ASSERT_EQ(binary.meshes.size(), 1u);
    EXPECT_EQ(ViewerTriangles(ascii), ViewerTriangles(binary));
    EXPECT_EQ(ascii.meshes[0].arrays.positions, binary.meshes[0].arrays.positions);
    // Shared corners are one vertex as read: five, not nine.
    viewer::ModelFile read(folder.path / "b.stl");
    EXPECT_EQ(viewer::ReadStl(read).at(0).arrays.positions.size(), 5u * 3);
}

float Area(const std::vector<Triangle>& triangles) {
    float area = 0;
    for (const Triangle& t : triangles) {
        const Vec3 a{t[0].x, t[0].y, t[0].z}, b{t[1].x, t[1].y, t[1].z},
            c{t[2].x, t[2].y, t[2].z};
        area += 0.5f * Length(Cross(b - a, c - a));
    }
    return area;
}

// Polygons of five and more corners become fans around their first corner;
// assimp clips ears instead, which gives other triangles over the same area.
TEST(FastMeshReaders, ObjPolygonsCoverWhatAssimpsTrianglesCover) {
    TempFolder folder;
    const auto file = folder.Write(
        "polygons.obj",
        "v 0 0 0\nv 2 0 0\nv 3 1 0\nv 1 2 0\nv -1 1 0\nf 1 2 3 4 5\n"
        "v 0 0 1\nv 1 0 1\nv 2 0.5 1\nv 2 1.5 1\nv 1 2 1\nv 0 2 1\nf -6 -5 -4 -3 -2 -1\n");
    const std::vector<Triangle> ours = ViewerTriangles(viewer::LoadModels({file}));
    const std::vector<Triangle> theirs = AssimpTriangles(file, 1);
    ASSERT_EQ(ours.size(), 3u + 4u);
    EXPECT_EQ(ours.size(), theirs.size());
    EXPECT_NEAR(Area(ours), Area(theirs), 1e-5f);
    EXPECT_NEAR(Area(ours), 5.0f + 3.5f, 1e-5f);  // shoelace areas of the two polygons
}

// A binary STL's facet normals give way to crease normals: the two flat
// triangles share smooth ones, and the third, which leans about 76 degrees
// away from them, keeps its shared corners' own copies.
TEST(FastMeshReaders, BinaryStlGetsCreaseNormals) {
    TempFolder folder;
    const LoadedScene scene = viewer::LoadModels({folder.Write("b.stl", BinaryStl())});
    const host::MeshArrays& mesh = scene.meshes.at(0).arrays;
    ASSERT_TRUE(mesh.normalTriangles.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_EQ(mesh.positions.size(), (5u + 2u) * 3);  // the crease's two corners copied
    for (std::size_t t = 0; t < mesh.triangles.size() / 3; ++t) {
        const uint32_t* corner = &mesh.triangles[t * 3];
        const Vec3 a = Vec3::Load(&mesh.positions[corner[0] * 3]);
        const Vec3 face = Cross(Vec3::Load(&mesh.positions[corner[1] * 3]) - a,
                                      Vec3::Load(&mesh.positions[corner[2] * 3]) - a);
        for (int k = 0; k < 3; ++k) {
            const Vec3 normal = Vec3::Load(&mesh.normals[corner[k] * 3]);
            EXPECT_NEAR(Dot(normal, face * (1 / Length(face))), 1.0f, 1e-5f) << t << "/" << k;
        }
    }
}

// MeshLab writes texture coordinates per face corner: a vertex shared by
// two faces may have one in each (assimp keeps only the last).
TEST(FastMeshReaders, PlyTextureCoordinatesStayPerCorner) {
    TempFolder folder;
    const LoadedScene scene = viewer::LoadModels({folder.Write(
        "corners.ply",
        "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
        "property float z\nelement face 2\nproperty list uchar int vertex_indices\n"
        "property list uchar float texcoord\nend_header\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n"
        "3 0 1 2 6 0 0 0.5 0 0 0.5\n3 1 3 2 6 0.5 0.5 1 1 0.5 1\n")});
    std::vector<std::pair<float, float>> atOneZero;  // the uvs of corners at (1, 0, 0)
    for (const Triangle& triangle : ViewerTriangles(scene))
        for (const Corner& c : triangle)
            if (c.x == 1 && c.y == 0) atOneZero.emplace_back(c.u, c.v);
    std::sort(atOneZero.begin(), atOneZero.end());
    EXPECT_EQ(atOneZero, (std::vector<std::pair<float, float>>{{0.5f, 0}, {0.5f, 0.5f}}));
}

// MeshLab names the texture its per-corner coordinates map in a comment.
TEST(FastMeshReaders, PlyTextureFileComment) {
    TempFolder folder;
    const LoadedScene scene = viewer::LoadModels({folder.Write(
        "scan.ply",
        "ply\nformat ascii 1.0\ncomment TextureFile maps\\skin.png\nelement vertex 3\n"
        "property float x\nproperty float y\nproperty float z\nproperty float s\n"
        "property float t\nelement face 1\nproperty list uchar int vertex_indices\n"
        "end_header\n0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n3 0 1 2\n")});
    ASSERT_TRUE(scene.meshes.at(0).textures.diffuse.has_value());
    EXPECT_EQ(
        std::get<std::filesystem::path>(scene.textures.at(*scene.meshes[0].textures.diffuse).data),
        folder.path / "maps/skin.png");
}

// The values as read, before crease normals copy vertices.
TEST(FastMeshReaders, BigEndianPlyValues) {
    TempFolder folder;
    viewer::ModelFile file(folder.Write("be.ply", BinaryPly(true)));
    std::vector<viewer::TextureSource> textures;
    const std::vector<viewer::SceneMesh> meshes = viewer::ReadPly(file, textures);
    const host::MeshArrays& mesh = meshes.at(0).arrays;
    ASSERT_EQ(mesh.positions.size(), 5u * 3);
    EXPECT_EQ((std::vector<float>(mesh.positions.end() - 3, mesh.positions.end())),
              (std::vector<float>{-1, 0.25f, 2}));
    EXPECT_EQ(mesh.colours.back(), 0xFFC85F07u);  // red 200, green 95, blue 7
    EXPECT_EQ(mesh.triangles.size(), 4u * 3);
}

} // namespace

namespace {

// Normals that are not numbers are treated as absent and made again.
TEST(FastMeshReaders, NonFiniteNormalsAreMadeAgain) {
    const std::pair<const char*, const char*> files[] = {
        {"n.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn nan 0 1\nf 1//1 2//2 3//1\n"},
        {"n.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                  "property float z\nproperty float nx\nproperty float ny\nproperty float nz\n"
                  "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                  "0 0 0 0 0 1\n1 0 0 inf 0 1\n0 1 0 0 0 1\n3 0 1 2\n"},
    };
    for (const auto& [name, contents] : files) {
        TempFolder folder;
        const LoadedScene scene = viewer::LoadModels({folder.Write(name, contents)});
        const host::MeshArrays& mesh = scene.meshes.at(0).arrays;
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << name;
        for (std::size_t v = 0; v < mesh.normals.size() / 3; ++v)
            EXPECT_EQ(Vec3::Load(&mesh.normals[v * 3]), (Vec3{0, 0, 1})) << name << " " << v;
    }
}

// A material library that is not a regular file (a device that never ends,
// a pipe nobody writes, a folder) is passed over with a warning, and the
// model loads without it.
TEST(FastMeshReaders, MaterialLibrariesThatAreNotFilesArePassedOver) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path / "folder.mtl");
    ASSERT_EQ(mkfifo((folder.path / "pipe.mtl").c_str(), 0600), 0);
    for (const char* library : {"/dev/zero", "folder.mtl", "pipe.mtl"}) {
        const auto model = folder.Write(
            "m.obj", std::string("mtllib ") + library + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
        testing::internal::CaptureStderr();
        const LoadedScene scene = viewer::LoadModels({model});
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(scene.meshes.size(), 1u) << library;
        EXPECT_NE(warning.find("is not a regular file; the model loads without it"),
                  std::string::npos)
            << library << ": " << warning;
    }
}

// A library named again and again is read on its first naming only; its
// materials apply to every face after it.
TEST(FastMeshReaders, AMaterialLibraryNamedOnEveryLineGivesItsMaterials) {
    TempFolder folder;
    folder.Write("m.mtl", "newmtl red\nKd 1 0 0\n");
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\n";
    for (int i = 0; i < 1000; ++i) obj += "mtllib m.mtl\nf 1 2 3\n";
    const LoadedScene scene = viewer::LoadModels({folder.Write("m.obj", obj)});
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.meshes[0].colours.diffuse, (viewer::Rgb{1, 0, 0}));
}

} // namespace

// A one-triangle file for every format with a reader of its own, written so
// that each of the other readers finds no triangle in it: loaded, it shows
// which reader it reached.
const std::map<std::string, std::string> kOneTriangle = {
    {".ply",
     "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
     "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
     "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
    {".stl", "solid one\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
             "vertex 0 1 0\nendloop\nendfacet\nendsolid one\n"},
    {".obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
    {".off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
};

std::size_t TrianglesFrom(const viewer::FastReader& reader, const std::filesystem::path& file) {
    try {
        viewer::ModelFile model(file);
        std::vector<viewer::TextureSource> textures;
        std::size_t triangles = 0;
        for (const viewer::SceneMesh& mesh : reader.read(model, textures))
            triangles += mesh.arrays.triangles.size() / 3;
        return triangles;
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// However its name is written, a file of each format the viewer reads itself
// reaches that format's reader, and no other could have read it.
TEST(FastMeshReaders, EveryExtensionReachesItsOwnReader) {
    TempFolder folder;
    ASSERT_FALSE(viewer::FastReaders().empty());
    for (const viewer::FastReader& reader : viewer::FastReaders()) {
        const std::string extension(reader.extension);
        ASSERT_TRUE(kOneTriangle.contains(extension)) << "no file to try " << extension << " with";
        for (const std::string name : {"model", "MODEL"}) {
            std::string upper = extension;
            if (name == "MODEL")
                std::transform(upper.begin(), upper.end(), upper.begin(),
                               [](unsigned char c) { return char(std::toupper(c)); });
            const auto file = folder.Write(name + upper, kOneTriangle.at(extension));
            EXPECT_EQ(viewer::FindFastReader(file), &reader) << file;
            for (const viewer::FastReader& other : viewer::FastReaders()) {
                if (&other == &reader) continue;
                EXPECT_EQ(TrianglesFrom(other, file), 0u) << file << " by " << other.extension;
            }
            LoadedScene scene;
            viewer::AppendWithFastReader(scene, file, viewer::UpAxis{});
            ASSERT_EQ(scene.meshes.size(), 1u) << file;
            EXPECT_EQ(scene.meshes[0].arrays.triangles.size(), 3u) << file;
        }
    }
}

// Every other format goes to assimp; the fast path refuses it rather than
// guess a reader.
TEST(FastMeshReaders, OtherExtensionsHaveNoReaderOfTheirOwn) {
    TempFolder folder;
    for (const char* name : {"model.gltf", "model.fbx", "model", "model.ply.gz", "ply"}) {
        const auto file = folder.Write(name, kOneTriangle.at(".off"));
        EXPECT_EQ(viewer::FindFastReader(file), nullptr) << name;
        LoadedScene scene;
        EXPECT_THROW(viewer::AppendWithFastReader(scene, file, viewer::UpAxis{}),
                     std::runtime_error)
            << name;
        EXPECT_TRUE(scene.meshes.empty()) << name;
    }
}

// The triangles of one file's polygons as its reader lists them, before any
// completion.
std::vector<uint32_t> ReadTriangles(const std::filesystem::path& file) {
    viewer::ModelFile model(file);
    std::vector<viewer::TextureSource> textures;
    return viewer::FindFastReader(file)->read(model, textures).at(0).arrays.triangles;
}

// PLY's polygons become the same triangles, in the same order, as the other
// readers' polygons, whether its faces are the common binary records, any
// other records, or carry texture coordinates per corner; and each corner
// keeps its own texture coordinates.
TEST(FastMeshReaders, PlyPolygonsFanAsTheOtherReadersDo) {
    TempFolder folder;
    const std::vector<uint32_t> off = ReadTriangles(folder.Write(
        "fans.off", "OFF\n5 3 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0.5\n-1 0.25 2\n"
                    "3 0 1 2\n3 0 2 4\n4 1 4 3 2\n"));
    ASSERT_EQ(off.size(), 4u * 3);
    const std::string header =
        "ply\nformat ascii 1.0\nelement vertex 5\nproperty float x\nproperty float y\n"
        "property float z\nelement face 3\nproperty list uchar int vertex_indices\n";
    const std::string vertices = "0 0 0\n1 0 0\n1 1 0\n0 1 0.5\n-1 0.25 2\n";
    const auto uvs = folder.Write(
        "uvs.ply", header + "property list uchar float texcoord\nend_header\n" + vertices +
                       "3 0 1 2 6 0 0 1 0 1 1\n3 0 2 4 6 0 0 1 1 0.5 0.5\n"
                       "4 1 4 3 2 8 0.1 0 0.2 0 0.3 0 0.4 0\n");
    for (const auto& file :
         {folder.Write("records.ply", BinaryPly(false, false)),
          folder.Write("flagged.ply", BinaryPly(true, true)),
          folder.Write("ascii.ply", header + "end_header\n" + vertices +
                                        "3 0 1 2\n3 0 2 4\n4 1 4 3 2\n"),
          uvs})
        EXPECT_EQ(ReadTriangles(file), off) << file;

    viewer::ModelFile model(uvs);
    std::vector<viewer::TextureSource> textures;
    const host::MeshArrays mesh = viewer::ReadPly(model, textures).at(0).arrays;
    ASSERT_EQ(mesh.texCoordTriangles.size(), mesh.triangles.size());
    // The quad's corners 1, 4, 3, 2 carry u = 0.1, 0.2, 0.3, 0.4.
    const float quadU[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.3f, 0.4f};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(mesh.texCoords.at(2 * mesh.texCoordTriangles[6 + k]), quadU[k]) << k;
}
