// The spot window's redraw at a new focus, as a held arrow key asks for it on every step: the
// focus step, then the whole back buffer drawn again through the canvas (only the spots while
// the key is held; everything at its release). On the densest grid (193 zones × 288 azimuths)
// and the default one, on Qt's offscreen platform.
#include "windows/evaluation/spot_window.h"
#include "forms/options_form.h"
#include "forms/spot_form.h"
#include "windows/main/main_window.h"
#include "windows/main/options_dialog.h"
#include "windows/main/workbench.h"
#include "platform/application_look.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QSlider>

#include <benchmark/benchmark.h>

namespace {

// Args: dense (0 the default grid, 1 the densest), held (1 an arrow key is held).
void SpotFensterNeuZeichnenBench(benchmark::State& state)
{
    kv::QtDialogs dialogs;
    kv::Workbench bench(dialogs);
    const kv::WindowSet& w = bench.windows();
    w.Kestrovalin->controls().Neu1->trigger();
    kv::SpotWindow& spot = *w.SpotForm;
    if (state.range(0) == 1) {
        w.Options->controls().SpotDensBar->setValue(5);
        spot.controls().CheckRes->setChecked(true); // the resolution box runs Start
    }
    spot.FormActivate();
    spot.berechnen();
    const bool held = state.range(1) == 1;

    QImage bild(spot.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(&spot, &press);
        if (!held) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
            QCoreApplication::sendEvent(&spot, &release);
        }
        kv::ImageCanvas canvas(bild);
        spot.zeichne(canvas);
        benchmark::DoNotOptimize(bild.constBits());
    }
    const kv::PupillenRaster& r = spot.strahlen().Raster;
    state.counters["rays"] = 6.0 * (r.AnzZonen + 1) * (r.AnzAzimut + 1);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SpotFensterNeuZeichnenBench)
    ->ArgNames({"dense", "held"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kv::applyApplicationLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
