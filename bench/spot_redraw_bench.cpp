// Every focus step of a held arrow key redraws the spots from the stored rays at the new focus:
// one pass over the rays of both field points in three colours, no tracing. 3,024 rays on the
// default grid, 335,232 on the densest one.
#include "bench/bench_systems.h"
#include "engine/evaluation/spot.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The window's pixels, as the back buffer keeps them.
struct Puffer final : kv::SpotZeichnung {
    static constexpr int kBreite = 652, kHoehe = 446;
    std::vector<std::uint32_t> bild = std::vector<std::uint32_t>(kBreite * kHoehe);
    void spotPixel(int, std::int32_t x, std::int32_t y, int farbe) override
    {
        if (x >= 0 && y >= 0 && x < kBreite && y < kHoehe) bild[static_cast<std::size_t>(y) * kBreite + x] = farbe;
    }
};

// Args: system (0 the default mirror, 1 ten surfaces), grid (0 default, 1 densest).
void SpotNeuZeichnenBench(benchmark::State& state)
{
    const auto m = kv::bench::gestartet(state.range(0) == 1, state.range(1) == 1);
    kv::UiHooks ui;
    auto strahlen = std::make_unique<kv::SpotStrahlen>();
    kv::SpotFiguren figuren;
    kv::SpotZeichnung still;
    kv::BerechneSpot(*m, *strahlen, figuren, {}, still, ui);

    Puffer puffer;
    for (auto _ : state) {
        m->Fokus *= 1 + 1e-5; // one step of the default focus step
        kv::ZeichneSpots(*m, *strahlen, m->Fokus, puffer);
        benchmark::DoNotOptimize(puffer.bild.data());
    }
    const double strahlenJeBild = 6.0 * (m->Raster.AnzZonen + 1) * (m->Raster.AnzAzimut + 1);
    state.counters["rays/s"] =
        benchmark::Counter(strahlenJeBild * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SpotNeuZeichnenBench)
    ->ArgNames({"system", "dense"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
