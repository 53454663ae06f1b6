#pragma once
// The machine's vector units. The heavy loops (the batched ray tracer, the PSF sum) are compiled
// once for each x86-64 level and run on the widest the machine has. They use only additions,
// multiplications, divisions and square roots, rounded one by one (no contraction into fused
// multiply-adds, no reassociation), so every level gives the same results.
#include <cstdint>

namespace kv {

enum class VectorUnits : std::uint8_t {
    Baseline, // x86-64: two doubles per register
    Avx2,     // x86-64-v3: four
    Avx512,   // x86-64-v4: eight
};

// The widest level this machine and its operating system run.
VectorUnits widestVectorUnits();

// Whether this machine runs code built for `units`.
bool runs(VectorUnits units);

} // namespace kv

// Attributes that compile one function, and everything it calls, for a level. Only GCC on
// x86-64 builds the wider levels; elsewhere the heavy loops run at the baseline.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KV_WIDE_UNITS 1
#define KV_FOR_AVX2 __attribute__((target("arch=x86-64-v3"), flatten))
#define KV_FOR_AVX512 __attribute__((target("arch=x86-64-v4,prefer-vector-width=512"), flatten))
#define KV_FOR_BASELINE __attribute__((flatten))
#else
#define KV_WIDE_UNITS 0
#define KV_FOR_BASELINE
#endif
