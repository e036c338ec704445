// The host's highpoly mesh over plain arrays, one attribute index per
// vertex for every attribute. Corner values carry the host's own low bit.
// Read-only after construction, so the driver's workers may read it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "UnusedSlot.h"

namespace hostile {

// Flat per-vertex arrays: vertex i has its position at positions[3i..3i+2], its normal at the same
// offsets, its texture coordinate at texCoords[2i..2i+1] and its colour at colours[i]. The three
// flags only tell the mesh's getters what to answer; the arrays may be full even when a flag says
// an attribute is absent.
struct MeshData {
    std::vector<float> positions;   // x, y, z per vertex
    std::vector<float> normals;     // x, y, z per vertex
    std::vector<float> texCoords;   // u, v per vertex
    std::vector<uint32_t> colours;  // packed ARGB per vertex
    std::vector<uint32_t> corners;  // three corner values per triangle
    bool tangentFrame = false;      // normals stand in for binormals and tangents
    bool hasTexCoords = false;
    bool hasColours = false;
};

// Each virtual method sits at the slot number in its trailing comment, and the unused-slot macros
// hold the places in between, so a driver calling by slot reaches the right method. Every corner
// getter returns the same corner values, so one index per corner serves all attributes.
class ForeignMesh final {
public:
    // The data is taken by value and moved in, so the caller's arrays are left behind and the mesh
    // owns its own copy.
    explicit ForeignMesh(MeshData data) : data(std::move(data)) {}

    HOSTILE_UNUSED_SLOT(0) HOSTILE_UNUSED_SLOT(1) HOSTILE_UNUSED_SLOT(2) HOSTILE_UNUSED_SLOT(3)
    HOSTILE_UNUSED_SLOT(4)
    virtual uintptr_t Forwarded(uintptr_t a, uintptr_t b, uintptr_t c) { return a ^ b ^ c; }  // 5
    HOSTILE_UNUSED_SLOT(6) HOSTILE_UNUSED_SLOT(7) HOSTILE_UNUSED_SLOT(8) HOSTILE_UNUSED_SLOT(9)
    HOSTILE_UNUSED_SLOT(10) HOSTILE_UNUSED_SLOT(11)
    virtual int32_t TangentFrame12() { return data.tangentFrame; }      // 12
    HOSTILE_UNUSED_SLOT(13) HOSTILE_UNUSED_SLOT(14) HOSTILE_UNUSED_SLOT(15) HOSTILE_UNUSED_SLOT(16)
    HOSTILE_UNUSED_SLOT(17) HOSTILE_UNUSED_SLOT(18)
    virtual int32_t TangentFrame19() { return data.tangentFrame; }      // 19
    HOSTILE_UNUSED_SLOT(20) HOSTILE_UNUSED_SLOT(21) HOSTILE_UNUSED_SLOT(22) HOSTILE_UNUSED_SLOT(23)
    HOSTILE_UNUSED_SLOT(24) HOSTILE_UNUSED_SLOT(25)
    virtual int32_t TangentFrame26() { return data.tangentFrame; }      // 26
    HOSTILE_UNUSED_SLOT(27) HOSTILE_UNUSED_SLOT(28) HOSTILE_UNUSED_SLOT(29) HOSTILE_UNUSED_SLOT(30)
    HOSTILE_UNUSED_SLOT(31) HOSTILE_UNUSED_SLOT(32)
    virtual int32_t TexCoords33() { return data.hasTexCoords; }         // 33
    HOSTILE_UNUSED_SLOT(34) HOSTILE_UNUSED_SLOT(35) HOSTILE_UNUSED_SLOT(36) HOSTILE_UNUSED_SLOT(37)
    HOSTILE_UNUSED_SLOT(38) HOSTILE_UNUSED_SLOT(39)
    virtual int32_t Colours() { return data.hasColours; }               // 40
    HOSTILE_UNUSED_SLOT(41) HOSTILE_UNUSED_SLOT(42) HOSTILE_UNUSED_SLOT(43) HOSTILE_UNUSED_SLOT(44)
    HOSTILE_UNUSED_SLOT(45) HOSTILE_UNUSED_SLOT(46)
    virtual int32_t TriangleCount() { return int32_t(data.corners.size() / 3); }  // 47
    HOSTILE_UNUSED_SLOT(48) HOSTILE_UNUSED_SLOT(49) HOSTILE_UNUSED_SLOT(50) HOSTILE_UNUSED_SLOT(51)
    HOSTILE_UNUSED_SLOT(52) HOSTILE_UNUSED_SLOT(53)
    virtual int32_t SeparateNormalCorners() { return 0; }               // 54
    HOSTILE_UNUSED_SLOT(55) HOSTILE_UNUSED_SLOT(56) HOSTILE_UNUSED_SLOT(57) HOSTILE_UNUSED_SLOT(58)
    HOSTILE_UNUSED_SLOT(59) HOSTILE_UNUSED_SLOT(60)
    virtual int32_t TangentFrame61() { return data.tangentFrame; }      // 61
    HOSTILE_UNUSED_SLOT(62) HOSTILE_UNUSED_SLOT(63) HOSTILE_UNUSED_SLOT(64) HOSTILE_UNUSED_SLOT(65)
    HOSTILE_UNUSED_SLOT(66) HOSTILE_UNUSED_SLOT(67)
    virtual int32_t TangentFrame68() { return data.tangentFrame; }      // 68
    HOSTILE_UNUSED_SLOT(69) HOSTILE_UNUSED_SLOT(70) HOSTILE_UNUSED_SLOT(71) HOSTILE_UNUSED_SLOT(72)
    HOSTILE_UNUSED_SLOT(73) HOSTILE_UNUSED_SLOT(74)
    virtual int32_t TexCoords75() { return data.hasTexCoords; }         // 75
    HOSTILE_UNUSED_SLOT(76) HOSTILE_UNUSED_SLOT(77) HOSTILE_UNUSED_SLOT(78) HOSTILE_UNUSED_SLOT(79)
    HOSTILE_UNUSED_SLOT(80) HOSTILE_UNUSED_SLOT(81) HOSTILE_UNUSED_SLOT(82) HOSTILE_UNUSED_SLOT(83)
    HOSTILE_UNUSED_SLOT(84) HOSTILE_UNUSED_SLOT(85) HOSTILE_UNUSED_SLOT(86) HOSTILE_UNUSED_SLOT(87)
    HOSTILE_UNUSED_SLOT(88) HOSTILE_UNUSED_SLOT(89) HOSTILE_UNUSED_SLOT(90) HOSTILE_UNUSED_SLOT(91)
    HOSTILE_UNUSED_SLOT(92) HOSTILE_UNUSED_SLOT(93) HOSTILE_UNUSED_SLOT(94) HOSTILE_UNUSED_SLOT(95)
    HOSTILE_UNUSED_SLOT(96) HOSTILE_UNUSED_SLOT(97) HOSTILE_UNUSED_SLOT(98) HOSTILE_UNUSED_SLOT(99)
    virtual const float* Position(uint32_t i) { return &data.positions.at(size_t(i) * 3); }  // 100
    HOSTILE_UNUSED_SLOT(101)
    virtual const float* Normal(uint32_t i) { return &data.normals.at(size_t(i) * 3); }      // 102
    HOSTILE_UNUSED_SLOT(103)
    virtual const float* Binormal(uint32_t i) { return &data.normals.at(size_t(i) * 3); }    // 104
    HOSTILE_UNUSED_SLOT(105)
    virtual const float* Tangent(uint32_t i) { return &data.normals.at(size_t(i) * 3); }     // 106
    HOSTILE_UNUSED_SLOT(107)
    virtual const float* TexCoord(uint32_t i) { return &data.texCoords.at(size_t(i) * 2); }  // 108
    HOSTILE_UNUSED_SLOT(109)
    virtual uint32_t Colour(uint32_t i) { return data.colours.at(i); }                       // 110
    HOSTILE_UNUSED_SLOT(111)
    virtual const uint32_t* Corners(uint32_t t) { return &data.corners.at(size_t(t) * 3); }  // 112
    HOSTILE_UNUSED_SLOT(113)
    virtual const uint32_t* NormalCorners(uint32_t t) { return Corners(t); }                 // 114
    HOSTILE_UNUSED_SLOT(115)
    virtual const uint32_t* BinormalCorners(uint32_t t) { return Corners(t); }               // 116
    HOSTILE_UNUSED_SLOT(117)
    virtual const uint32_t* TangentCorners(uint32_t t) { return Corners(t); }                // 118
    HOSTILE_UNUSED_SLOT(119)
    virtual const uint32_t* TexCoordCorners(uint32_t t) { return Corners(t); }               // 120

    // Because data is const, its vectors never reallocate, so the pointers that Position, Corners
    // and the other getters hand out stay valid for as long as the mesh lives.
    const MeshData data;
};

} // namespace hostile
