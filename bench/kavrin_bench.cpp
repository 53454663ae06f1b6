// One OK of each Kavrin assistant: the thin design and its correction, which runs the paraxial
// computation thousands of times by default and some two million times when every loop runs to
// its bound.
#include "engine/synthesis/kavrin.h"

#include <benchmark/benchmark.h>

namespace {

// N-BK7 at 656.27, 435.83 and 546.07 nm, as the glass catalogue fills a Kavrin slot.
const kv::GlasSlot kGlas{"S N-BK7  Sel", {1.51432, 1.52668, 1.51872}, {}};

kv::KavTriEingabe triplet()
{
    return {{1000, 3, 4, 500}, kGlas, {0.032, 0.032, 0.015}, {}, 1.05, 0, -1};
}

kv::KavCasEingabe cassegrain()
{
    return {{1000, 3, 3, 800}, kGlas, {0.027, 0.027, 0.011}, {}, 0.77, 1.1, -3.3, true, 0.12, 0, 1};
}

// Every loop to its bound: goals that cannot be met (strict tolerances of 0, a coma target the
// design never crosses) and colour errors that stay inside the failure bound.
kv::KavrinGrenzen erschoepft()
{
    kv::KavrinGrenzen g;
    g.farbToleranz = 0;
    g.bildToleranz = 0;
    return g;
}

template <class Entwurf>
void lauf(benchmark::State& state, Entwurf entwirf)
{
    std::int64_t rechnungen = 0;
    for (auto _ : state) {
        const kv::KavrinErgebnis r = entwirf();
        benchmark::DoNotOptimize(r.koma);
        rechnungen = r.rechnungen;
    }
    state.counters["paraxial"] = static_cast<double>(rechnungen);
    state.counters["paraxial/s"] =
        benchmark::Counter(static_cast<double>(rechnungen) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void KavrinTripletDefault(benchmark::State& state)
{
    lauf(state, [] { return kv::EntwirfKavrinTriplet(triplet()); });
}
BENCHMARK(KavrinTripletDefault)->Unit(benchmark::kMillisecond);

void KavrinCassegrainDefault(benchmark::State& state)
{
    lauf(state, [] { return kv::EntwirfKavrinCassegrain(cassegrain()); });
}
BENCHMARK(KavrinCassegrainDefault)->Unit(benchmark::kMillisecond);

void KavrinTripletWorstCase(benchmark::State& state)
{
    auto in = triplet();
    in.ziele.koma = 1;
    lauf(state, [&] { return kv::EntwirfKavrinTriplet(in, erschoepft()); });
}
BENCHMARK(KavrinTripletWorstCase)->Unit(benchmark::kMillisecond)->Iterations(1);

void KavrinCassegrainWorstCase(benchmark::State& state)
{
    auto in = cassegrain();
    in.ziele.koma = -1;
    lauf(state, [&] { return kv::EntwirfKavrinCassegrain(in, erschoepft()); });
}
BENCHMARK(KavrinCassegrainWorstCase)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
