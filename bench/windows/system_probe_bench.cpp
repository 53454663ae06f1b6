// The check an OK or a tolerance keystroke makes before a system is taken: on a copy, the full
// recomputation, two paints and the save's check, and before them a paint as the system
// stands where the system is taken without a recomputation (the tolerance box, the settings
// dialog's close). On the default mirror and the five-surface lens system, on Qt's offscreen
// platform.
#include "windows/main/main_window.h"
#include "windows/main/options_dialog.h"
#include "windows/main/workbench.h"
#include "platform/dialogs.h"

#include <QAction>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

// Dialogs that answer the open request with one file and nothing else.
class OpenOne final : public kv::Dialogs {
public:
    explicit OpenOne(QString file) : file_(std::move(file)) {}
    QString openFileName(QWidget*, const kv::FileDialogRequest&) override { return file_; }
    QString saveFileName(QWidget*, const kv::FileDialogRequest&) override { return {}; }
    void showMessage(QWidget*, const QString&) override {}
    bool confirmPrint(QWidget*, QPrinter&) override { return false; }

private:
    QString file_;
};

// Args: lens (0 the default mirror, 1 the lens system), repaint (1 the paint as it stands first).
void SystemprobeBench(benchmark::State& state)
{
    OpenOne dialogs(QStringLiteral(KV_TEST_DATA "/lens_system.opt"));
    kv::Workbench bench(dialogs);
    const kv::WindowSet& w = bench.windows();
    w.Kestrovalin->controls().Neu1->trigger();
    if (state.range(0) == 1) w.Kestrovalin->controls().ffnen1->trigger();
    const auto art = state.range(1) == 1 ? kv::Systemprobe::Art::Neuzeichnen : kv::Systemprobe::Art::NachStart;
    for (auto _ : state) w.Kestrovalin->pruefe(bench.model(), bench.session().settingsSource(), art);
    state.counters["surfaces"] = bench.model().AnzFl;
}
BENCHMARK(SystemprobeBench)
    ->ArgNames({"lens", "repaint"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
