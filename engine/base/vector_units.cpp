/*
 * Asks the processor at run time which x86-64 level it can run; where the wide builds are compiled
 * out, only Baseline passes.
 */
#include "engine/base/vector_units.h"

namespace kv {

bool runs(VectorUnits units)
{
#if KV_WIDE_UNITS
    __builtin_cpu_init();
    switch (units) {
    case VectorUnits::Baseline: return true;
    case VectorUnits::Avx2: return __builtin_cpu_supports("x86-64-v3");
    case VectorUnits::Avx512: return __builtin_cpu_supports("x86-64-v4");
    }
    return false;
#else
    return units == VectorUnits::Baseline;
#endif
}

VectorUnits widestVectorUnits()
{
    // Tested from the widest down; the static makes the tests run once, on the first call.
    static const VectorUnits widest = runs(VectorUnits::Avx512) ? VectorUnits::Avx512
                                      : runs(VectorUnits::Avx2) ? VectorUnits::Avx2
                                                                : VectorUnits::Baseline;
    return widest;
}

} // namespace kv
