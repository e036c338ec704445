// The instruction sets a walk may run on: four lanes at a time with SSE,
// which every x86-64 processor has, or eight with AVX2, where the processor
// has it. Both answer the same.
#pragma once

namespace rt {

enum class InstructionSet { Sse, Avx2 };

// The fastest this processor offers.
inline InstructionSet FastestInstructionSet() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? InstructionSet::Avx2 : InstructionSet::Sse;
}

} // namespace rt
