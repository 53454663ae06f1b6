// The spot computation traces every ray of the pupil grid for two field points in three colours:
// 3,024 spot rays on the default grid, 335,232 on the densest one.
#include "engine/initialize.h"
#include "engine/base/parallel.h"
#include "engine/evaluation/spot.h"
#include "engine/start.h"
#include "engine/model/settings_source.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The settings dialog at its start values, with the grid density of the run.
struct BenchSettings : kv::SettingsSource {
    int dichte = 2;
    int item = 1;
    void setZoneDirItem(int i) override { item = i; }
    int spotDensPosition() override { return dichte; }
    int ordPosition() override { return 2; }
    int contrPosition() override { return 45; }
    int diamPosition() override { return 20; }
    int massPosition() override { return 80; }
    int apodPosition() override { return 0; }
    double zoomPercent() override { return 100; }
    double radStep() override { return 0.1; }
    double distStep() override { return 0.1; }
    double angleStep() override { return 0.1; }
    double bendStep() override { return 0.5; }
    double systemScale() override { return 1000; }
    int zoneDirItem() override { return item; }
    bool normChecked() override { return false; }
};

// Five weak crown lenses in a row, ten surfaces with dispersion, focal length about 1.
void zehnFlaechen(kv::Model& m)
{
    m.Radius[0] = kv::kInfinite;
    m.Abstand[0] = 0;
    m.Brechz[0] = {0, 1, 1, 1};
    for (int lens = 0; lens < 5; ++lens) {
        const int vorn = 2 * lens + 1, hinten = vorn + 1;
        m.Radius[vorn] = 5.19;
        m.Abstand[vorn] = 0.01;
        m.Brechz[vorn] = {0, 1.514, 1.526, 1.519};
        m.Radius[hinten] = -5.19;
        m.Abstand[hinten] = 0.02;
        m.Brechz[hinten] = {0, 1, 1, 1};
        for (const int i : {vorn, hinten}) {
            m.Richtung[i] = 1;
            m.Deform[i] = 0;
            m.Winkel[i] = 0;
            m.Grenz[i] = 1.05;
            m.Medium[i] = "";
        }
    }
    m.AnzFl = 10;
}

// Args: system (0 the default mirror, 1 ten surfaces), grid (0 default, 1 densest),
// threads (0 one, 1 all cores).
void BerechneSpotBench(benchmark::State& state)
{
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    if (state.range(0) == 1) zehnFlaechen(*m);
    BenchSettings settings;
    if (state.range(1) == 1) {
        m->Aufloesung = 2;
        settings.dichte = 5;
    }
    kv::UiHooks ui;
    kv::Start(*m, settings, ui);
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
