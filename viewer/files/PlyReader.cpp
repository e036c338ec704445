// PLY files: ASCII and binary in either byte order. The vertex element gives
// positions, normals, colours and texture coordinates; the face element gives
// polygons, and per-corner texture coordinates where MeshLab writes them.
// Other elements are stepped over.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "viewer/files/ColourPacking.h"
#include "viewer/files/FastMeshReaders.h"
#include "viewer/files/PolygonFan.h"
#include "viewer/files/TextScanner.h"
#include "viewer/files/TextureFile.h"

namespace viewer {

namespace {

// How the body after the header is stored: as text or as binary in one of the two byte orders.
enum class Encoding { Ascii, LittleEndian, BigEndian };

enum class Type { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };

// Each PLY scalar type with its two accepted spellings and its size in binary bodies.
struct TypeInfo {
    const char* names[2];
    Type type;
    std::size_t size;
    // For example, a uchar colour of 200 becomes 200 × 1/255, about 0.78, while float colours are
    // taken as they are.
    double colourScale;  // integer colours run up to the type's largest value
};

// TypeNamed searches this table, and Property keeps pointers into it, so they stay valid for the
// program's life.
constexpr TypeInfo kTypes[] = {
    {{"char", "int8"}, Type::Int8, 1, 1 / 127.0},
    {{"uchar", "uint8"}, Type::UInt8, 1, 1 / 255.0},
    {{"short", "int16"}, Type::Int16, 2, 1 / 32767.0},
    {{"ushort", "uint16"}, Type::UInt16, 2, 1 / 65535.0},
    {{"int", "int32"}, Type::Int32, 4, 1 / 2147483647.0},
    {{"uint", "uint32"}, Type::UInt32, 4, 1 / 4294967295.0},
    {{"float", "float32"}, Type::Float32, 4, 1},
    {{"double", "float64"}, Type::Float64, 8, 1},
};

struct Property {
    std::string name;
    const TypeInfo* type = nullptr;
    const TypeInfo* countType = nullptr;  // set for a list
};

struct Element {
    std::string name;
    uint64_t count = 0;
    std::vector<Property> properties;

    // Names are tried in the order given, and the first one present wins even if a later name sits
    // at an earlier property. A vertex with both "r" and "red" uses "red".
    std::optional<std::size_t> Find(std::initializer_list<const char*> names) const {
        for (const char* name : names)
            for (std::size_t i = 0; i < properties.size(); ++i)
                if (properties[i].name == name) return i;
        return std::nullopt;
    }
};

struct Header {
    Encoding encoding = Encoding::Ascii;
    std::vector<Element> elements;
    std::string textureFile;  // from a "comment TextureFile" line
    // The offset into the file's bytes where the body begins, just past the line that holds
    // end_header.
    std::size_t bodyStart = 0;
};

const TypeInfo& TypeNamed(std::string_view word, const TextScanner& scanner) {
    for (const TypeInfo& info : kTypes)
        if (word == info.names[0] || word == info.names[1]) return info;
    scanner.Fail("unknown property type " + Quoted(word));
}

// Only the bytes before the first "end_header" are scanned as header. If no newline follows it,
// the body is empty.
Header ParseHeader(std::string_view bytes) {
    constexpr std::string_view kEnd = "end_header";
    const std::size_t end = bytes.find(kEnd);
    if (bytes.substr(0, 3) != "ply" || end == std::string_view::npos)
        throw std::runtime_error("not a PLY file (no 'ply' ... 'end_header' header)");
    Header header;
    const std::size_t lineEnd = bytes.find('\n', end);
    header.bodyStart = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
    TextScanner scanner(bytes.substr(0, end));
    // The first line is the "ply" magic already checked.
    scanner.NextLine();
    bool formatSeen = false;
    while (!scanner.AtEnd()) {
        const std::string_view keyword = scanner.Word(false);
        if (keyword == "format") {
            const std::string_view format = scanner.Word(false);
            if (format == "ascii")
                header.encoding = Encoding::Ascii;
            else if (format == "binary_little_endian")
                header.encoding = Encoding::LittleEndian;
            else if (format == "binary_big_endian")
                header.encoding = Encoding::BigEndian;
            else
                scanner.Fail("unknown PLY format " + Quoted(format));
            formatSeen = true;
        } else if (keyword == "element") {
            Element element;
            element.name = scanner.Word(false);
            // The count is read signed so that a negative one can be refused rather than wrap
            // around in the unsigned field.
            const int64_t count = scanner.Integer("the element's count");
            if (count < 0) scanner.Fail("a negative element count");
            element.count = uint64_t(count);
            header.elements.push_back(std::move(element));
        } else if (keyword == "property") {
            if (header.elements.empty()) scanner.Fail("a property before any element");
            Property property;
            const std::string_view type = scanner.Word(false);
            if (type == "list") {
                property.countType = &TypeNamed(scanner.Word(false), scanner);
                // A fractional count has no meaning, and a float one would
                // have to be cast to a length.
                if (property.countType->type == Type::Float32 ||
                    property.countType->type == Type::Float64)
                    scanner.Fail("a list whose length is a floating-point number");
                property.type = &TypeNamed(scanner.Word(false), scanner);
            } else {
                property.type = &TypeNamed(type, scanner);
            }
            property.name = scanner.Word(false);
            // A property always belongs to the element most recently declared above it.
            header.elements.back().properties.push_back(std::move(property));
        } else if (keyword == "comment") {
            const std::string_view rest = scanner.RestOfLine();
            // rfind at position 0 is a starts-with test; substr(11) drops the eleven letters of
            // "TextureFile" and keeps the rest of the line as the file name.
            if (rest.rfind("TextureFile", 0) == 0) {
                TextScanner words(rest.substr(11));
                header.textureFile = words.RestOfLine();
            }
        }
        // Other lines (obj_info, and words some exporters add) say nothing
        // the reader needs, and assimp passes over them too.
        scanner.NextLine();
    }
    // Without a format line the encoding would default to ASCII unasked, so the file is refused.
    if (!formatSeen) throw std::runtime_error("the PLY header has no format line");
    return header;
}

// Reverses the byte order of a 2-, 4- or 8-byte unsigned value. Other sizes pass through
// unchanged.
template <typename Unsigned>
Unsigned Swapped(Unsigned value) {
    if constexpr (sizeof(Unsigned) == 2) return __builtin_bswap16(value);
    if constexpr (sizeof(Unsigned) == 4) return __builtin_bswap32(value);
    if constexpr (sizeof(Unsigned) == 8) return __builtin_bswap64(value);
    return value;
}

// The bytes are copied into an unsigned integer, since a body offers no alignment, swapped there
// if asked, and only then reinterpreted. A big-endian float is swapped as a uint32 and then
// bit_cast to float.
template <typename Value, typename Unsigned>
double Load(const char* at, bool swap) {
    Unsigned bits;
    std::memcpy(&bits, at, sizeof bits);
    if (swap) bits = Swapped(bits);
    return double(std::bit_cast<Value>(bits));
}

// Values of a binary body; the caller checks that they are there.
class BinaryValues {
public:
    // swap asks each multi-byte value to have its bytes reversed; ReadPly sets it for big-endian
    // bodies.
    BinaryValues(std::string_view body, bool swap)
        : at(body.data()), end(body.data() + body.size()), swap(swap) {}

    const char* Position() const { return at; }
    bool Swap() const { return swap; }
    // Skip and Read move the position without checking it; Require is the only bounds test.
    void Skip(std::size_t bytes) { at += bytes; }
    void Require(std::size_t bytes, const char* what) const {
        if (std::size_t(end - at) < bytes)
            throw std::runtime_error("the file ends in the middle of its " + std::string(what));
    }
    // Advances by the type's size before decoding, so the position always moves past the value
    // whatever its type.
    double Read(const TypeInfo& type) {
        const char* value = at;
        at += type.size;
        switch (type.type) {
        case Type::Int8: return double(int8_t(*value));
        case Type::UInt8: return double(uint8_t(*value));
        case Type::Int16: return Load<int16_t, uint16_t>(value, swap);
        case Type::UInt16: return Load<uint16_t, uint16_t>(value, swap);
        case Type::Int32: return Load<int32_t, uint32_t>(value, swap);
        case Type::UInt32: return Load<uint32_t, uint32_t>(value, swap);
        case Type::Float32: return Load<float, uint32_t>(value, swap);
        case Type::Float64: return Load<double, uint64_t>(value, swap);
        }
        return 0;
    }

private:
    const char* at;
    const char* end;
    bool swap;
};

class AsciiValues {
public:
    // The scanner covers the whole file and starts at bodyStart, so Position points into the same
    // bytes that progress reports use.
    AsciiValues(std::string_view file, std::size_t bodyStart) : scanner(file, bodyStart) {}

    const char* Position() const { return scanner.Position(); }
    // ASCII values have no fixed width, so nothing can be checked ahead of reading them.
    void Require(std::size_t, const char*) const {}
    double Read(const TypeInfo&) { return scanner.Double("a property value"); }

private:
    TextScanner scanner;
};

// The bytes a record of the element needs at least: an element claiming more
// records than the file could hold is refused before memory is set aside.
std::size_t SmallestRecord(const Element& element, Encoding encoding) {
    // In ASCII a value takes at least a digit and a separator, two bytes. In binary a list
    // contributes at least its count field.
    std::size_t bytes = 0;
    for (const Property& property : element.properties)
        bytes += encoding == Encoding::Ascii
                     ? 2
                     : (property.countType ? property.countType : property.type)->size;
    // At least one byte, so that the division in BodyReader::Read never divides by zero, even for
    // an element without properties.
    return std::max<std::size_t>(bytes, 1);
}

// A value read from the file, for messages: whole numbers as such, any other
// (fractions, infinities, NaN) as it was read, never cast to an integer.
std::string Number(double value) {
    // The 1e15 bound keeps the cast to int64_t in range. A value of 3.0 prints as "3", 2.5 as
    // "2.5", and NaN fails the floor comparison and is streamed as is.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(int64_t(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

// Vertex attributes are single values: one declared as a list would leave
// its array unfilled.
void RequireScalars(const Element& element,
                    std::initializer_list<std::optional<std::size_t>> found) {
    // Properties that were not found, given as empty optionals, are passed over.
    for (const auto& p : found)
        if (p && element.properties[*p].countType)
            throw std::runtime_error("the vertex property " + Quoted(element.properties[*p].name) +
                                     " is a list");
}

// Values is BinaryValues or AsciiValues; both offer Position, Require and Read, and only the
// binary one adds the Swap and Skip used by the fast face path.
template <typename Values>
class BodyReader {
public:
    BodyReader(const Header& header, Values values, ModelFile& file)
        : header(header), values(std::move(values)), file(file) {}

    // The elements' claims together must fit in the file, so that the work
    // of reading them, records without properties included, is bounded by
    // its size. A second vertex or face element would leave the attributes
    // of one beside the positions or triangles of both.
    SceneMesh Read() {
        std::size_t unclaimed = file.Bytes().size() + 1;
        bool verticesSeen = false, facesSeen = false;
        for (const Element& element : header.elements) {
            const std::size_t smallest = SmallestRecord(element, header.encoding);
            // Comparing the count with unclaimed / smallest avoids multiplying a huge count. For a
            // 1000-byte file and vertices of three float32 values (12 bytes), 1001 / 12 is 83, so
            // a claim of 84 vertices is refused.
            if (element.count > unclaimed / smallest)
                throw std::runtime_error("the file is too short for its " +
                                         std::to_string(element.count) + " " + element.name +
                                         " records");
            unclaimed -= element.count * smallest;
            // For elements other than vertex and face, the reference is never used, because the &&
            // below stops before std::exchange.
            bool& seen = element.name == "vertex" ? verticesSeen : facesSeen;
            // std::exchange marks the name as seen and returns whether it already was, so the
            // second vertex or face element throws.
            if ((element.name == "vertex" || element.name == "face") && std::exchange(seen, true))
                throw std::runtime_error("a second " + element.name + " element");
            if (element.name == "vertex")
                Vertices(element);
            else if (element.name == "face")
                Faces(element);
            else
                Skip(element);
        }
        return std::move(mesh);
    }

private:
    // Only the scalar properties, whose bytes are known before a record is read; lists check their
    // own lengths in ListLength.
    std::size_t FixedBytes(const Element& element) const {
        std::size_t bytes = 0;
        for (const Property& property : element.properties)
            if (!property.countType) bytes += property.type->size;
        return bytes;
    }

    // A list's length, read from the file; one the rest of the file cannot
    // hold is refused before its values are read.
    std::size_t ListLength(const Property& list, const char* what) {
        values.Require(list.countType->size, what);
        const double count = values.Read(*list.countType);
        // Written as a negated conjunction so that NaN fails too. A length no larger than the
        // file's byte count cannot overflow the multiplication below.
        if (!(count >= 0 && count <= double(file.Bytes().size()) && count == std::floor(count)))
            throw std::runtime_error("a list of " + Number(count) + " values in the " +
                                     std::string(what));
        const auto length = std::size_t(count);
        values.Require(length * list.type->size, what);
        return length;
    }

    // Reads one record's values into `record`, lists skipped.
    void Record(const Element& element, std::size_t fixedBytes, const char* what) {
        // record must already hold one slot per property; Skip and Vertices size it before their
        // loops.
        values.Require(fixedBytes, what);
        for (std::size_t p = 0; p < element.properties.size(); ++p) {
            const Property& property = element.properties[p];
            if (!property.countType) {
                record[p] = values.Read(*property.type);
                continue;
            }
            const std::size_t count = ListLength(property, what);
            // List values are read only to move past them.
            for (std::size_t i = 0; i < count; ++i) values.Read(*property.type);
        }
    }

    void Skip(const Element& element) {
        record.resize(element.properties.size());
        const std::size_t fixedBytes = FixedBytes(element);
        for (uint64_t r = 0; r < element.count; ++r) {
            Record(element, fixedBytes, "records");
            // Progress is reported on the first record and then every kReportEvery records.
            if (r % kReportEvery == 0) file.Passed(values.Position());
        }
    }

    void Vertices(const Element& element) {
        const auto x = element.Find({"x"}), y = element.Find({"y"}), z = element.Find({"z"});
        if (!x || !y || !z) throw std::runtime_error("the vertices have no x, y and z");
        const auto nx = element.Find({"nx"}), ny = element.Find({"ny"}), nz = element.Find({"nz"});
        const auto red = element.Find({"red", "r", "diffuse_red"});
        const auto green = element.Find({"green", "g", "diffuse_green"});
        const auto blue = element.Find({"blue", "b", "diffuse_blue"});
        const auto alpha = element.Find({"alpha", "a", "diffuse_alpha"});
        const auto u = element.Find({"s", "u", "texture_u", "texture_s", "tx"});
        const auto v = element.Find({"t", "v", "texture_v", "texture_t", "ty"});
        // Checked before any record is read, so a list in one of these places fails at once.
        RequireScalars(element, {x, y, z, nx, ny, nz, red, green, blue, alpha, u, v});
        // Each attribute is taken only when all of its parts are present. Alpha alone is optional
        // and defaults to 1.
        const bool normals = nx && ny && nz, colours = red && green && blue, uvs = u && v;

        host::MeshArrays& arrays = mesh.arrays;
        // The reserves are bounded, because the count has already passed the file-size check in
        // Read.
        arrays.positions.reserve(element.count * 3);
        if (normals) arrays.normals.reserve(element.count * 3);
        if (colours) arrays.colours.reserve(element.count);
        if (uvs) arrays.texCoords.reserve(element.count * 2);
        // Faces check their indices against this number, so a face element declared before the
        // vertex element has none to refer to and every index is refused.
        vertexCount = element.count;
        record.resize(element.properties.size());
        const std::size_t fixedBytes = FixedBytes(element);
        // Applies the property's own type scale, so a uchar 255 and a float 1.0 both give full
        // intensity.
        const auto scale = [&](std::size_t p) {
            return float(record[p] * element.properties[p].type->colourScale);
        };
        for (uint64_t r = 0; r < element.count; ++r) {
            Record(element, fixedBytes, "vertices");
            arrays.positions.insert(arrays.positions.end(),
                                    {float(record[*x]), float(record[*y]), float(record[*z])});
            if (normals)
                arrays.normals.insert(arrays.normals.end(),
                                      {float(record[*nx]), float(record[*ny]), float(record[*nz])});
            if (colours)
                arrays.colours.push_back(PackArgb(scale(*red), scale(*green), scale(*blue),
                                                  alpha ? scale(*alpha) : 1.0f));
            if (uvs)
                arrays.texCoords.insert(arrays.texCoords.end(),
                                        {float(record[*u]), float(record[*v])});
            if (r % kReportEvery == 0) file.Passed(values.Position());
        }
    }

    void Faces(const Element& element) {
        const auto indexList = element.Find({"vertex_indices", "vertex_index"});
        if (!indexList || !element.properties[*indexList].countType)
            throw std::runtime_error("the faces have no vertex_indices list");
        const auto uvList = element.Find({"texcoord"});
        // A texcoord property counts only as a list; a scalar one is read and dropped like any
        // other.
        const bool uvs = uvList && element.properties[*uvList].countType;
        host::MeshArrays& arrays = mesh.arrays;
        arrays.triangles.reserve(element.count * 3);
        // The fast path needs the index list to be the only property, with a uchar count and
        // 4-byte integer indices (int32 or uint32). A triangle then is 13 bytes: a count of 3
        // followed by three indices.
        if constexpr (std::is_same_v<Values, BinaryValues>) {
            const Property& list = element.properties[0];
            if (element.properties.size() == 1 && list.countType->type == Type::UInt8 &&
                list.type->size == 4 && list.type->type != Type::Float32)
                return IndexListsOnly(element.count, list.type->type == Type::Int32);
        }
        // Texture coordinates per corner replace any per vertex.
        if (uvs) arrays.texCoords.clear();
        const std::size_t fixedBytes = FixedBytes(element);
        for (uint64_t r = 0; r < element.count; ++r) {
            values.Require(fixedBytes, "faces");
            // corners and cornerUvs are members, cleared for each face, so their storage is reused
            // rather than reallocated.
            corners.clear();
            cornerUvs.clear();
            for (std::size_t p = 0; p < element.properties.size(); ++p) {
                const Property& property = element.properties[p];
                if (!property.countType) {
                    values.Read(*property.type);
                    continue;
                }
                const std::size_t count = ListLength(property, "faces");
                for (std::size_t i = 0; i < count; ++i) {
                    const double value = values.Read(*property.type);
                    if (p == *indexList)
                        corners.push_back(VertexIndex(value, r));
                    else if (uvs && p == *uvList)
                        cornerUvs.push_back(float(value));
                }
            }
            // Pads or cuts to two values per corner. A quad with six texcoord values gets two
            // zeros added; extra values are dropped.
            if (uvs) cornerUvs.resize(corners.size() * 2, 0.0f);
            AddPolygon(uvs);
            if (r % kReportEvery == 0) file.Passed(values.Position());
        }
    }

    // The face records nearly every binary PLY has, a byte count and 32-bit
    // indices, read without going through doubles: most of a highpoly file.
    void IndexListsOnly(uint64_t count, bool signedIndices) {
        for (uint64_t r = 0; r < count; ++r) {
            values.Require(1, "faces");
            // The count byte is read in place and only passed by Skip below, once the whole record
            // has been added.
            const std::size_t corners = uint8_t(*values.Position());
            // Covers the count byte and all of the indices, so the memcpy below stays inside the
            // body.
            values.Require(1 + corners * 4, "faces");
            const char* at = values.Position() + 1;
            PolygonFan fan(mesh.arrays.triangles);
            for (std::size_t k = 0; k < corners; ++k, at += 4) {
                uint32_t index;
                std::memcpy(&index, at, 4);
                if (values.Swap()) index = __builtin_bswap32(index);
                // A negative int32 index is a huge unsigned one.
                if (index >= vertexCount)
                    VertexIndex(signedIndices ? double(int32_t(index)) : double(index), r);
                fan.Add(index);
            }
            values.Skip(1 + corners * 4);
            if (r % kReportEvery == 0) file.Passed(values.Position());
        }
    }

    // Only a whole number in range names a vertex: a fractional one would be
    // cut to a vertex the file never meant.
    uint32_t VertexIndex(double value, uint64_t face) const {
        // NaN fails this test as well, because every comparison with it is false.
        if (!(value >= 0 && value < double(vertexCount) && value == std::floor(value)))
            throw std::runtime_error("face " + std::to_string(face) + " refers to vertex " +
                                     Number(value) + " of " + std::to_string(vertexCount));
        return uint32_t(value);
    }

    // Texture coordinates per corner are a polygon's own, fanned like its
    // vertices; a polygon of fewer than three corners leaves none behind.
    void AddPolygon(bool withUvs) {
        // Points and edges add neither triangles nor texture coordinates, so the two arrays cannot
        // drift apart.
        if (corners.size() < 3) return;
        host::MeshArrays& arrays = mesh.arrays;
        PolygonFan fan(arrays.triangles);
        for (uint32_t corner : corners) fan.Add(corner);
        if (!withUvs) return;
        // Each corner gets a new texture-coordinate entry, and the two fans run in step. If
        // texCoords holds 10 floats (5 pairs), the first corner's uv index is 5.
        PolygonFan uvFan(arrays.texCoordTriangles);
        for (std::size_t k = 0; k < corners.size(); ++k) {
            uvFan.Add(uint32_t(arrays.texCoords.size() / 2));
            arrays.texCoords.insert(arrays.texCoords.end(),
                                    {cornerUvs[2 * k], cornerUvs[2 * k + 1]});
        }
    }

    const Header& header;
    Values values;
    ModelFile& file;
    SceneMesh mesh;
    // Zero until a vertex element has been read.
    uint64_t vertexCount = 0;
    // One value per property, at the property's index, refilled by each Record call.
    std::vector<double> record;
    std::vector<uint32_t> corners;
    std::vector<float> cornerUvs;
};

} // namespace

std::vector<SceneMesh> ReadPly(ModelFile& file, std::vector<TextureSource>& textures) {
    const Header header = ParseHeader(file.Bytes());
    // Only the binary reader uses this slice. The ASCII reader gets the whole file and the offset,
    // for the sake of its positions.
    const std::string_view body = file.Bytes().substr(header.bodyStart);
    std::vector<SceneMesh> meshes;
    if (header.encoding == Encoding::Ascii)
        meshes.push_back(
            BodyReader(header, AsciiValues(file.Bytes(), header.bodyStart), file).Read());
    else
        meshes.push_back(
            BodyReader(header, BinaryValues(body, header.encoding == Encoding::BigEndian), file)
                .Read());
    SceneMesh& mesh = meshes.front();
    // A texture is attached only if the mesh has coordinates for it, per vertex or per corner.
    if (!header.textureFile.empty() && !mesh.arrays.texCoords.empty()) {
        const std::filesystem::path path =
            ResolveTextureFile(file.Path().parent_path(), header.textureFile);
        // A new entry is appended and the mesh records its index as its diffuse texture.
        textures.push_back({path.string(), path});
        mesh.textures.diffuse = textures.size() - 1;
    }
    return meshes;
}

} // namespace viewer
