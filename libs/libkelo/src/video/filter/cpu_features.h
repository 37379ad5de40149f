// What the processor offers beyond the x86-64 baseline the program is built
// for: the byte shuffle (SSSE3) and 32-byte integer vectors (AVX2). Code for
// them sits in functions of their own, compiled for that instruction set and
// called only where these say yes.
#pragma once

#include <atomic>

namespace filter {

// The instruction sets in the order each adds to the one before.
enum class InstructionSet { Baseline = 0, ByteShuffle = 1, WideVectors = 2 };

// The widest set the code may use (the processor's, unless lowered): tests
// lower it to run every path on one machine.
inline std::atomic<InstructionSet>& instructionCeiling()
{
    static std::atomic<InstructionSet> ceiling { InstructionSet::WideVectors };
    return ceiling;
}

inline bool allowed(InstructionSet set) { return instructionCeiling().load(std::memory_order_relaxed) >= set; }

#if defined(__x86_64__)
inline bool hasByteShuffle()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has && allowed(InstructionSet::ByteShuffle);
}

inline bool hasWideVectors()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has && allowed(InstructionSet::WideVectors);
}
#endif

} // namespace filter
