// The host's highpoly mesh, read by the driver through these slots only.
//
// A corner value names an attribute index shifted left by one bit (the low bit
// is the host's). Attribute pointers stay valid while the mesh is unchanged;
// every slot is called concurrently by the driver's worker threads.
#pragma once

#include "Abi.h"

namespace CorvaneC_SDK_105 {

// Declares only the slots the driver reads; every other position is a CORVANE_RESERVED_SLOT whose
// empty body keeps the numbering, so adding or dropping any line moves every later slot the host
// fills.
class HostMesh {
public:
    // Slots 0 to 4 precede the first used one; the queries that follow sit seven slots apart, at
    // 5, 12, 19 and so on up to 75, each behind six reserved slots.
    CORVANE_RESERVED_SLOT(0) CORVANE_RESERVED_SLOT(1) CORVANE_RESERVED_SLOT(2) CORVANE_RESERVED_SLOT(3)
    CORVANE_RESERVED_SLOT(4)
    virtual uintptr_t Slot5(uintptr_t a, uintptr_t b, uintptr_t c) = 0;// 5
    // Reserved 6 to 11; the blocks of six below repeat this spacing up to slot 74.
    CORVANE_RESERVED_SLOT(6) CORVANE_RESERVED_SLOT(7) CORVANE_RESERVED_SLOT(8) CORVANE_RESERVED_SLOT(9)
    CORVANE_RESERVED_SLOT(10) CORVANE_RESERVED_SLOT(11)
    virtual int32_t HasTangentFrame12() = 0;                    // 12
    CORVANE_RESERVED_SLOT(13) CORVANE_RESERVED_SLOT(14) CORVANE_RESERVED_SLOT(15) CORVANE_RESERVED_SLOT(16)
    CORVANE_RESERVED_SLOT(17) CORVANE_RESERVED_SLOT(18)
    virtual int32_t HasTangentFrame19() = 0;                    // 19
    CORVANE_RESERVED_SLOT(20) CORVANE_RESERVED_SLOT(21) CORVANE_RESERVED_SLOT(22) CORVANE_RESERVED_SLOT(23)
    CORVANE_RESERVED_SLOT(24) CORVANE_RESERVED_SLOT(25)
    virtual int32_t HasTangentFrame26() = 0;                    // 26
    CORVANE_RESERVED_SLOT(27) CORVANE_RESERVED_SLOT(28) CORVANE_RESERVED_SLOT(29) CORVANE_RESERVED_SLOT(30)
    CORVANE_RESERVED_SLOT(31) CORVANE_RESERVED_SLOT(32)
    virtual int32_t HasTexCoords33() = 0;                       // 33
    // Like the other queries this answers a signed 32-bit value; the colours themselves come back
    // as one uint32_t each from slot 110.
    CORVANE_RESERVED_SLOT(34) CORVANE_RESERVED_SLOT(35) CORVANE_RESERVED_SLOT(36) CORVANE_RESERVED_SLOT(37)
    CORVANE_RESERVED_SLOT(38) CORVANE_RESERVED_SLOT(39)
    virtual int32_t HasVertexColours() = 0;                     // 40
    CORVANE_RESERVED_SLOT(41) CORVANE_RESERVED_SLOT(42) CORVANE_RESERVED_SLOT(43) CORVANE_RESERVED_SLOT(44)
    CORVANE_RESERVED_SLOT(45) CORVANE_RESERVED_SLOT(46)
    virtual int32_t GetTriangleCount() = 0;                     // 47
    CORVANE_RESERVED_SLOT(48) CORVANE_RESERVED_SLOT(49) CORVANE_RESERVED_SLOT(50) CORVANE_RESERVED_SLOT(51)
    CORVANE_RESERVED_SLOT(52) CORVANE_RESERVED_SLOT(53)
    virtual int32_t HasSeparateNormalCorners() = 0;             // 54
    CORVANE_RESERVED_SLOT(55) CORVANE_RESERVED_SLOT(56) CORVANE_RESERVED_SLOT(57) CORVANE_RESERVED_SLOT(58)
    CORVANE_RESERVED_SLOT(59) CORVANE_RESERVED_SLOT(60)
    virtual int32_t HasTangentFrame61() = 0;                    // 61
    CORVANE_RESERVED_SLOT(62) CORVANE_RESERVED_SLOT(63) CORVANE_RESERVED_SLOT(64) CORVANE_RESERVED_SLOT(65)
    CORVANE_RESERVED_SLOT(66) CORVANE_RESERVED_SLOT(67)
    virtual int32_t HasTangentFrame68() = 0;                    // 68
    CORVANE_RESERVED_SLOT(69) CORVANE_RESERVED_SLOT(70) CORVANE_RESERVED_SLOT(71) CORVANE_RESERVED_SLOT(72)
    CORVANE_RESERVED_SLOT(73) CORVANE_RESERVED_SLOT(74)
    virtual int32_t HasTexCoords75() = 0;                       // 75
    // Twenty-four reserved slots, 76 to 99, separate the queries from the attribute getters, which
    // take the even slots 100 to 120 with one reserved odd slot between each.
    CORVANE_RESERVED_SLOT(76) CORVANE_RESERVED_SLOT(77) CORVANE_RESERVED_SLOT(78) CORVANE_RESERVED_SLOT(79)
    CORVANE_RESERVED_SLOT(80) CORVANE_RESERVED_SLOT(81) CORVANE_RESERVED_SLOT(82) CORVANE_RESERVED_SLOT(83)
    CORVANE_RESERVED_SLOT(84) CORVANE_RESERVED_SLOT(85) CORVANE_RESERVED_SLOT(86) CORVANE_RESERVED_SLOT(87)
    CORVANE_RESERVED_SLOT(88) CORVANE_RESERVED_SLOT(89) CORVANE_RESERVED_SLOT(90) CORVANE_RESERVED_SLOT(91)
    CORVANE_RESERVED_SLOT(92) CORVANE_RESERVED_SLOT(93) CORVANE_RESERVED_SLOT(94) CORVANE_RESERVED_SLOT(95)
    CORVANE_RESERVED_SLOT(96) CORVANE_RESERVED_SLOT(97) CORVANE_RESERVED_SLOT(98) CORVANE_RESERVED_SLOT(99)
    virtual const float* GetPosition(uint32_t index) = 0;       // 100
    // Getters take an attribute index, not a corner value: a corner of 14 reads index 7 after
    // shifting right by one, which drops the host's low bit.
    CORVANE_RESERVED_SLOT(101)
    virtual const float* GetNormal(uint32_t index) = 0;         // 102
    CORVANE_RESERVED_SLOT(103)
    virtual const float* GetBinormal(uint32_t index) = 0;       // 104
    CORVANE_RESERVED_SLOT(105)
    virtual const float* GetTangent(uint32_t index) = 0;        // 106
    CORVANE_RESERVED_SLOT(107)
    virtual const float* GetTexCoord(uint32_t index) = 0;       // 108
    CORVANE_RESERVED_SLOT(109)
    virtual uint32_t GetVertexColour(uint32_t index) = 0;       // 110
    // The corner slots answer a pointer to one triangle's corner values, still shifted; they reach
    // the getters above only after that shift.
    CORVANE_RESERVED_SLOT(111)
    virtual const uint32_t* GetPositionCorners(uint32_t triangle) = 0;// 112
    CORVANE_RESERVED_SLOT(113)
    virtual const uint32_t* GetNormalCorners(uint32_t triangle) = 0;// 114
    CORVANE_RESERVED_SLOT(115)
    virtual const uint32_t* GetBinormalCorners(uint32_t triangle) = 0;// 116
    CORVANE_RESERVED_SLOT(117)
    virtual const uint32_t* GetTangentCorners(uint32_t triangle) = 0;// 118
    CORVANE_RESERVED_SLOT(119)
    virtual const uint32_t* GetTexCoordCorners(uint32_t triangle) = 0;// 120

protected:
    // Protected and non-virtual, so the driver cannot destroy a host mesh through this pointer;
    // its lifetime stays with the host.
    ~HostMesh() = default;
};

} // namespace CorvaneC_SDK_105
