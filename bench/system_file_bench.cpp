// Reading a system file checks a copy of only what the file holds before the model changes;
// saving forms the bytes and reads them back before anything is written.
#include "engine/files/system_file.h"
#include "engine/initialize.h"
#include "tests/engine/test_settings.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Five surfaces: a power-series crown, a Sellmeier flint, an "n/L" plate, a corrector and a
// free surface, and a description of four lines.
std::string lensSystemFile()
{
    std::ifstream in(std::string(KV_TEST_DATA) + "/lens_system.opt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LadeTextLensSystem(benchmark::State& state)
{
    const std::string bytes = lensSystemFile();
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    m->DateiName = "lens_system.opt";
    kv::UiHooks hooks;
    for (auto _ : state) {
        kv::LadeText(*m, hooks, bytes);
        benchmark::DoNotOptimize(m->Brechz[1][3]);
    }
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LadeTextLensSystem);

void SpeicherInhaltLensSystem(benchmark::State& state)
{
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    m->DateiName = "lens_system.opt";
    kv::UiHooks hooks;
    kv::LadeText(*m, hooks, lensSystemFile());
    kv::test::FixedSettings settings;
    settings.scale = m->GrafMass;
    for (auto _ : state) benchmark::DoNotOptimize(kv::SpeicherInhalt(*m, settings));
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SpeicherInhaltLensSystem);

} // namespace
