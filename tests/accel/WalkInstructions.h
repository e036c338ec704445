// Every instruction set the walk can run on with this processor, so that
// the tests check each walk the processor runs.
#pragma once

#include <vector>

#include "accel/InstructionSet.h"

namespace rt {

inline std::vector<InstructionSet> InstructionSetsHere() {
    std::vector<InstructionSet> sets{InstructionSet::Sse};
    if (FastestInstructionSet() == InstructionSet::Avx2) sets.push_back(InstructionSet::Avx2);
    return sets;
}

inline const char* NameOf(InstructionSet set) {
    return set == InstructionSet::Avx2 ? "walked with AVX2" : "walked with SSE";
}

} // namespace rt
