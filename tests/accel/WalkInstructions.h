// Every instruction set the walk can test boxes with on this processor, so
// that the tests check each walk the processor runs.
#pragma once

#include <vector>

#include "accel/BoxInstructions.h"

namespace rt {

inline std::vector<BoxInstructions> InstructionSetsHere() {
    std::vector<BoxInstructions> sets{BoxInstructions::Sse};
    if (FastestBoxInstructions() == BoxInstructions::Avx2) sets.push_back(BoxInstructions::Avx2);
    return sets;
}

inline const char* NameOf(BoxInstructions set) {
    return set == BoxInstructions::Avx2 ? "boxes tested with AVX2" : "boxes tested with SSE";
}

} // namespace rt
