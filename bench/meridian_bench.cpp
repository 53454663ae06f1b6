// The meridional fans are traced on every repaint of the main window: 3·(AnzZonen + 3) rays,
// 48 on the default grid and 588 on the densest one.
#include "bench/bench_systems.h"
#include "engine/trace/meridian.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Args: grid (0 default, 1 densest).
void MeridianZehnFlaechen(benchmark::State& state)
{
    const auto m = kv::bench::gestartet(true, state.range(0) == 1);
    for (auto _ : state) {
        kv::Meridian(*m);
        benchmark::DoNotOptimize(m->Merid.MeridQuer[0][3]);
    }
    const double strahlen = 3.0 * (m->Raster.AnzZonen + 3);
    state.counters["rays/s"] =
        benchmark::Counter(strahlen * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["zones"] = m->Raster.AnzZonen;
}
BENCHMARK(MeridianZehnFlaechen)->ArgNames({"dense"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
