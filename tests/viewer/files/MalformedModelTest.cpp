// Broken PLY, STL, OBJ and OFF files: each is refused with one line that
// names the file and the fault, by the loader and by rtview (exit code 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/common/TempFolder.h"
#include "tests/host/RecordingPlugin.h"
#include "tests/viewer/RunProgram.h"
#include "viewer/files/ModelLoader.h"

namespace {

constexpr char kAsciiPly[] =
    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
    "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";

// A binary PLY of one triangle: 15 bytes of header data per vertex... cut
// anywhere in its body.
std::string BinaryPlyTriangle() {
    // Header and body form one string. The 36 bytes of nine floats follow end_header directly,
    // then 13 face bytes: one count byte and three 4-byte indices, as 'list uchar int' declares.
    // The body is therefore 49 bytes, and PlyBinaryBodyCut's cut of the last 5 bytes ends the file
    // inside the face.
    std::string ply =
        "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
        "property float y\nproperty float z\nelement face 1\n"
        "property list uchar int vertex_indices\nend_header\n";
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The floats go in as their raw in-memory bytes, directly after the newline of end_header.
    ply.append(reinterpret_cast<const char*>(positions), sizeof positions);
    const char face[13] = {3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    return ply.append(face, sizeof face);
}

// Builds a binary STL: an 80-byte header of spaces, a four-byte triangle count that says
// `claimed`, then `written` records of 50 bytes each. The two counts may differ. BinaryStl(1, 2)
// is 84 + 100 bytes against a count of one, which is 50 bytes too many. BinaryStl(3, 2) ends one
// record short of its count.
std::string BinaryStl(uint32_t claimed, uint32_t written) {
    std::string stl(80, ' ');
    stl.append(reinterpret_cast<const char*>(&claimed), 4);
    for (uint32_t t = 0; t < written; ++t) {
        const float record[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
        // Each record is twelve floats (48 bytes) followed by two zero bytes, 50 bytes in all,
        // which is the size the 'has 50 bytes more' case expects.
        stl.append(reinterpret_cast<const char*>(record), sizeof record).append(2, '\0');
    }
    return stl;
}

// A binary PLY of one triangle whose face list has the given count and index
// types, with the indices given.
std::string BinaryPlyFace(const char* countType, const char* indexType, const std::string& face) {
    // The count and index types go into the header as plain text, so a case can declare types a
    // face list should not have, such as a float count. `face` is appended raw after the 36
    // position bytes and must already be laid out in the declared types.
    std::string ply = std::string("ply\nformat binary_little_endian 1.0\nelement vertex 3\n") +
                      "property float x\nproperty float y\nproperty float z\nelement face 1\n" +
                      "property list " + countType + " " + indexType +
                      " vertex_indices\nend_header\n";
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    ply.append(reinterpret_cast<const char*>(positions), sizeof positions);
    return ply + face;
}

// Concatenates the raw bytes of each argument in order, each taking sizeof of its deduced type.
// Untyped literals deduce as int, so Bytes(3.0f, 0, 1, 2) is a float count followed by three int
// indices, 16 bytes where int is four bytes. Bytes(uint8_t(3), 0.0f, 1.0f, nan) is 1 + 12 bytes.
template <typename... Values>
std::string Bytes(Values... values) {
    std::string bytes;
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    return bytes;
}

// An ASCII PLY whose vertex element has the given properties after x, y, z.
std::string AsciiPly(const std::string& moreVertexProperties, const std::string& moreElements,
                     const std::string& body) {
    // The body follows end_header unchanged and has to match every declared property. With two
    // extra vertex properties, each vertex line carries five numbers.
    return "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
           "property float z\n" +
           moreVertexProperties +
           "element face 1\nproperty list uchar int vertex_indices\n" + moreElements +
           "end_header\n" + body;
}

struct MalformedCase {
    const char* name;
    const char* file;
    std::string contents;
    const char* mentions;  // words the reason must hold
};

// Each entry becomes one MalformedModel test under its `name`. MalformedModelRun picks four
// entries by position, so inserting or reordering entries before index 15 changes which cases
// rtview is run on.
const MalformedCase kCases[] = {
    {"PlyWithoutEndOfHeader", "h.ply", "ply\nformat ascii 1.0\nelement vertex 3\n", "end_header"},
    {"PlyUnknownFormat", "f.ply", "ply\nformat binary_middle_endian 1.0\nend_header\n",
     "unknown PLY format 'binary_middle_endian'"},
    {"PlyIndexOutOfRange", "i.ply", std::string(kAsciiPly) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 7\n",
     "face 0 refers to vertex 7 of 3"},
    {"PlyMoreVerticesThanTheFileHolds", "c.ply",
     "ply\nformat ascii 1.0\nelement vertex 1000000\nproperty float x\nproperty float y\n"
     "property float z\nend_header\n0 0 0\n",
     "too short for its 1000000 vertex records"},
    {"PlyNaNCoordinate", "n.ply", std::string(kAsciiPly) + "0 0 0\nnan 0 0\n0 1 0\n3 0 1 2\n",
     "no face is left: every face uses a vertex with a coordinate that is not a finite number"},
    {"PlyAsciiWordForANumber", "w.ply", std::string(kAsciiPly) + "0 0 0\n1 zero 0\n",
     "line 11: 'zero' is not a number"},
    {"PlyBinaryBodyCut", "t.ply", BinaryPlyTriangle().substr(0, BinaryPlyTriangle().size() - 5),
     "the file ends in the middle of its faces"},
    {"StlBinaryCut", "t.stl", BinaryStl(3, 2), "says it holds 3 triangles but ends after 2"},
    {"StlTooShort", "s.stl", "\x13\x37 noise", "too short for a binary STL"},
    {"StlAsciiWordForANumber", "w.stl", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 zz\n",
     "line 4: 'zz' is not a number"},
    {"StlAsciiCutInsideAFacet", "c.stl",
     "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n",
     "ends inside a facet"},
    {"ObjIndexOutOfRange", "i.obj", "v 0 0 0\nv 1 0 0\nf 1 2 3\n",
     "line 3: a face refers to vertex 3 but 2 are defined"},
    {"ObjNegativeIndexBeforeTheStart", "n.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 -2 -1\n",
     "a face refers to vertex -4 but 3 are defined"},
    {"ObjNaNCoordinate", "nan.obj", "v 0 0 0\nv 1 NaN 0\nv 0 1 0\nf 1 2 3\n",
     "not a finite number"},
    {"ObjShortVertex", "s.obj", "v 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
     "line 1: a vertex with fewer than three coordinates"},
    {"OffFewerFacesThanCounted", "f.off", "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
     "the file ends where a face's corner count should be"},
    {"OffIndexOutOfRange", "i.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n",
     "a face refers to vertex 3 of 3"},
    {"OffHugeCount", "h.off", "OFF\n999999999 1 0\n0 0 0\n", "count out of range"},
    {"OffWithoutKeyword", "k.off", "3 1 0\n0 0 0\n", "not an OFF file"},
    // Attribute arrays of one element beside the positions of two.
    {"PlySecondVertexElement", "v2.ply",
     AsciiPly("property float s\nproperty float t\n",
              "element vertex 1\nproperty float x\nproperty float y\nproperty float z\n",
              "0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n3 0 1 2\n0 0 1\n"),
     "a second vertex element"},
    {"PlySecondFaceElement", "f2.ply",
     AsciiPly("", "element face 1\nproperty list uchar int vertex_indices\n"
                  "property list uchar float texcoord\n",
              "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n3 0 1 2 6 0 0 1 0 0 1\n"),
     "a second face element"},
    // A float count times the value size would wrap to nothing.
    {"PlyFloatListLength", "fl.ply",
     BinaryPlyFace("float", "int", Bytes(3.0f, 0, 1, 2)),
     "a list whose length is a floating-point number"},
    {"PlyListLengthBeyondTheFile", "ll.ply",
     BinaryPlyFace("uint", "int", Bytes(4000000000u, 0, 1, 2)),
     "a list of 4000000000 values in the faces"},
    // Indices that are not whole numbers are named as read, never cast.
    {"PlyNaNIndex", "ni.ply",
     BinaryPlyFace("uchar", "float", Bytes(uint8_t(3), 0.0f, 1.0f, std::nanf(""))),
     "face 0 refers to vertex nan of 3"},
    {"PlyHugeIndex", "hi.ply", std::string(kAsciiPly) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 1e300\n",
     "face 0 refers to vertex 1e+300 of 3"},
    {"PlyFractionalIndex", "fi.ply",
     std::string(kAsciiPly) + "0 0 0\n1 0 0\n0 1 0\n3 0.2 1.9 2.5\n",
     "face 0 refers to vertex 0.2 of 3"},
    {"PlyFractionalListLength", "fc.ply",
     std::string(kAsciiPly) + "0 0 0\n1 0 0\n0 1 0\n2.5 0 1 2\n",
     "a list of 2.5 values in the faces"},
    // Records without properties claim the file's bytes like any other, so
    // that the elements together cannot make more work than it holds.
    {"PlyElementsWithoutPropertiesBeyondTheFile", "np.ply",
     AsciiPly("", "element a 120\nelement b 120\n", "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"),
     "too short for its 120 b records"},
    {"PlyCoordinateAsList", "cl.ply",
     "ply\nformat ascii 1.0\nelement vertex 3\nproperty list uchar float x\nproperty float y\n"
     "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
     "1 0 0 0\n1 1 0 0\n1 0 1 0\n3 0 1 2\n",
     "the vertex property 'x' is a list"},
    {"StlBinaryMoreTrianglesThanCounted", "m.stl", BinaryStl(1, 2),
     "says it holds 1 triangles but has 50 bytes more"},
    {"OffFractionalIndex", "fi.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0.2 1.9 2.5\n",
     "'0.2' is not a whole number (a vertex index)"},
    {"OffFractionalCount", "fc.off", "OFF\n3.5 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
     "'3.5' is not a whole number (the vertex count)"},
    {"ObjFractionalIndex", "fi.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1.2 2 3\n",
     "'1.2' is not a vertex index"},
    {"ObjNaNTextureCoordinate", "nt.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt nan 0\nf 1/1 2/1 3/1\n",
     "a texture coordinate is not a finite number"},
    {"PlyInfiniteTextureCoordinate", "it.ply",
     AsciiPly("property float s\nproperty float t\n", "",
              "0 0 0 0 0\n1 0 0 inf 0\n0 1 0 0 1\n3 0 1 2\n"),
     "a texture coordinate is not a finite number"},
};

class MalformedModel : public testing::TestWithParam<MalformedCase> {};

// The error must start with the loader's prefix quoting the full path, contain the case's words,
// and hold no newline. rfind(x, 0) == 0 tests that the message begins with x. An exception of any
// other type escapes the catch and fails the test.
TEST_P(MalformedModel, IsRefusedWithOneLineNamingFileAndFault) {
    TempFolder folder;
    const auto path = folder.Write(GetParam().file, GetParam().contents);
    try {
        // A load that succeeds reaches FAIL, so every case in the table must be rejected.
        viewer::LoadModels({path});
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("cannot load model '" + path.string() + "': ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// The name generator returns each case's `name`, so names must be unique and valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedModel, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every prefix of a good file is either read or refused with one line; none
// crashes or throws anything else.
TEST(MalformedModel, EveryCutOfAGoodFileIsReadOrRefused) {
    // One good file per reader and encoding: binary and ASCII PLY, binary and ASCII STL, OBJ with
    // texture coordinates and normals, and coloured OFF.
    const std::pair<const char*, std::string> files[] = {
        {"binary.ply", BinaryPlyTriangle()},
        {"ascii.ply", std::string(kAsciiPly) + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
        {"binary.stl", BinaryStl(2, 2)},
        {"ascii.stl", "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                      "vertex 0 1 0\nendloop\nendfacet\nendsolid x\n"},
        {"model.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n"},
        {"model.off", "COFF\n3 1 0\n0 0 0 255 0 0 255\n1 0 0 0 255 0 255\n0 1 0 0 0 255 255\n"
                      "3 0 1 2\n"},
    };
    TempFolder folder;
    // Lengths run from 0, an empty file, up to the whole file inclusive. Each prefix overwrites
    // the same file name.
    for (const auto& [name, contents] : files)
        for (std::size_t length = 0; length <= contents.size(); ++length) {
            const auto path = folder.Write(name, contents.substr(0, length));
            try {
                // A prefix may load without error; only the form of a refusal is checked. An
                // exception that is not a runtime_error leaves the loop and fails the test.
                viewer::LoadModels({path});
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
            }
        }
}

// rtview itself: one line on standard error and exit code 1.
class MalformedModelRun : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedModelRun, EndsTheProgramWithOneLineAndFailure) {
    TempFolder folder;
    const auto path = folder.Write(GetParam().file, GetParam().contents);
    // RTVIEW_PATH and RECORDING_PLUGIN_PATH come from the build. The program is pointed at the
    // temporary folder for its output and renders a single frame.
    const ProgramResult result = RunProgram(RTVIEW_PATH,
                                            {"--plugin", RECORDING_PLUGIN_PATH, "--frames", "1",
                                             "--out", folder.path.string(), path.string()},
                                            folder.path);
    EXPECT_EQ(result.exitCode, 1);
    // The program's own prefix 'rtview: ' comes before the loader's message on the same line.
    EXPECT_EQ(result.err.rfind("rtview: cannot load model", 0), 0u) << result.err;
    // Exactly one newline in all of standard error: the message line and nothing else.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
}

// Indices 6, 7, 11 and 15 are PlyBinaryBodyCut, StlBinaryCut, ObjIndexOutOfRange and
// OffFewerFacesThanCounted, one case each for PLY, STL, OBJ and OFF.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedModelRun,
                         testing::Values(kCases[6], kCases[7], kCases[11], kCases[15]),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
