// One step of the held-key focus stepping, without the drawing calls: the focus moved by one
// focus step, the PSF computed anew, and everything the window's paint reads off the grid
// (encircled energies, peak, dark-ring walk, reference and actual MTF and PTF, Ssym). The
// default mirror at its full field of 0.25° after Start, spherical aberration and coma.
// items_per_second counts steps.
#include "engine/base/parallel.h"
#include "engine/evaluation/psf.h"
#include "engine/evaluation/psf_figures.h"
#include "engine/evaluation/spot.h"
#include "engine/evaluation/transfer_curves.h"
#include "engine/initialize.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Schritt {
    std::unique_ptr<kv::Model> m = std::make_unique<kv::Model>();
    std::unique_ptr<kv::SpotStrahlen> strahlen = std::make_unique<kv::SpotStrahlen>();
    std::unique_ptr<kv::PSFRaster> psf = std::make_unique<kv::PSFRaster>();
    kv::PSFAnzeige anzeige;

    explicit Schritt(int dichte)
    {
        kv::Initialize(*m);
        kv::test::FixedSettings settings;
        settings.spotDens = dichte;
        kv::test::RecordingUi ui;
        kv::Start(*m, settings, ui);
        kv::SpotFiguren figuren;
        kv::SpotZeichnung zeichnung;
        kv::UiHooks hooks;
        kv::BerechneSpot(*m, *strahlen, figuren, kv::SpotPick{}, zeichnung, hooks);
    }

    // The figures and curves of one paint.
    double zahlen()
    {
        const float radius = kv::PSFRadius(*m, psf->PSFOrdnung);
        const float skala = kv::FrequenzSkala(*m, psf->FarbNr);
        const kv::ReferenzFiguren ref = kv::BerechneReferenzFiguren(*psf, radius);
        const kv::Kurve soll = kv::ReferenzMTF(*psf, ref.Energie, radius, skala);
        const double energie = kv::IstEnergie(*psf);
        const kv::PSFSpitze spitze = kv::SucheSpitze(*psf, true);
        const kv::DunkelringLauf lauf = kv::LaufeDunkelringe(*psf, spitze, energie, radius);
        const kv::IstKurven ist = kv::IstMTF(*psf, energie, radius, skala, 0);
        return lauf.figuren.E0 + kv::Ssym(ist.MTF, soll);
    }
};

// threads kThreadsByWork (the all-core cases): as many of the cores as the sums are worth.
void BM_PSFFokusSchritt(benchmark::State& state, int dichte, unsigned threads)
{
    Schritt s(dichte);
    for (auto _ : state) {
        s.m->Fokus /= 1 + s.m->FokusSchritt;
        if (kv::BerechnePSF(*s.m, *s.strahlen, *s.psf, s.anzeige, threads) != kv::PSFErgebnis::Berechnet)
            state.SkipWithError("no PSF");
        benchmark::DoNotOptimize(s.zahlen());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["threads"] = threads; // 0: chosen by the work
}

void BM_PSFBildZahlen(benchmark::State& state, int dichte)
{
    Schritt s(dichte);
    kv::BerechnePSF(*s.m, *s.strahlen, *s.psf, s.anzeige);
    for (auto _ : state) benchmark::DoNotOptimize(s.zahlen());
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_PSFFokusSchritt, default_grid_all_cores, 2, kv::kThreadsByWork)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PSFFokusSchritt, default_grid_one_thread, 2, 1u)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PSFFokusSchritt, densest_grid_all_cores, 5, kv::kThreadsByWork)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PSFBildZahlen, default_grid, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PSFBildZahlen, densest_grid, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
