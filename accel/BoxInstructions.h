// The instruction sets a walk may test a wide node's boxes with: four at a
// time with SSE, which every x86-64 processor has, or all eight at once with
// AVX2, where the processor has it. Both answer the same.
#pragma once

namespace rt {

enum class BoxInstructions { Sse, Avx2 };

// The fastest this processor offers.
inline BoxInstructions FastestBoxInstructions() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? BoxInstructions::Avx2 : BoxInstructions::Sse;
}

} // namespace rt
