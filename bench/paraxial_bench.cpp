// The paraxial computation runs on every repaint and millions of times inside the design
// assistants' iterations.
#include "engine/initialize.h"
#include "engine/optics/paraxial.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A cemented doublet followed by a field flattener: five surfaces with glass in every colour.
std::unique_ptr<kv::Model> doublet()
{
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    struct Row {
        double r, d, nr, nb, ng;
    } rows[] = {{1e12, 0, 1, 1, 1},          {0.62, 0.02, 1.514, 1.526, 1.519}, {-0.45, 0.01, 1.612, 1.635, 1.620},
                {-1.9, 0.9, 1, 1, 1},        {0.4, 0.005, 1.514, 1.526, 1.519}, {1e12, 0.1, 1, 1, 1}};
    int i = 0;
    for (const Row& row : rows) {
        m->Radius[i] = row.r;
        m->Abstand[i] = row.d;
        m->Brechz[i][1] = row.nr;
        m->Brechz[i][2] = row.nb;
        m->Brechz[i][3] = row.ng;
        m->Richtung[i] = 1;
        ++i;
    }
    m->AnzFl = i - 1;
    return m;
}

void RechneParaxialDefaultMirror(benchmark::State& state)
{
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    for (auto _ : state) {
        kv::RechneParaxial(*m);
        benchmark::DoNotOptimize(m->SeidelOeffn);
    }
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RechneParaxialDefaultMirror);

void RechneParaxialFiveSurfaces(benchmark::State& state)
{
    auto m = doublet();
    for (auto _ : state) {
        kv::RechneParaxial(*m);
        benchmark::DoNotOptimize(m->SeidelOeffn);
    }
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RechneParaxialFiveSurfaces);

} // namespace
