// The spot computation traces every ray of the pupil grid for two field points in three colours:
// 3,024 spot rays on the default grid, 335,232 on the densest one.
#include "bench/bench_systems.h"
#include "engine/base/parallel.h"
#include "engine/evaluation/spot.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Args: system (0 the default mirror, 1 ten surfaces), grid (0 default, 1 densest),
// threads (0 one, 1 all cores).
void BerechneSpotBench(benchmark::State& state)
{
    const auto m = kv::bench::gestartet(state.range(0) == 1, state.range(1) == 1);
    kv::UiHooks ui;
    const unsigned threads = state.range(2) == 1 ? kv::hardwareThreads() : 1;

    auto strahlen = std::make_unique<kv::SpotStrahlen>();
    kv::SpotFiguren figuren;
    kv::SpotZeichnung zeichnung;
    const kv::SpotPick pick;
    for (auto _ : state) {
        kv::BerechneSpot(*m, *strahlen, figuren, pick, zeichnung, ui, threads);
        benchmark::DoNotOptimize(figuren.LichtSumme);
    }
    // Spot rays, the fit rays of the fit ring (two passes, three points) and the two chief rays.
    const double na = m->Raster.AnzAzimut + 1;
    const double strahlenJeLauf = 6 * (m->Raster.AnzZonen + 1) * na + 6 * na + 2;
    state.counters["rays/s"] =
        benchmark::Counter(strahlenJeLauf * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
    state.counters["zones"] = m->Raster.AnzZonen;
    state.counters["azimuths"] = na;
}
BENCHMARK(BerechneSpotBench)
    ->ArgNames({"system", "dense", "allCores"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
