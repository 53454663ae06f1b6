// The main window's check of a system that a window is about to take: on a copy, what the paint
// of the client area computes, the full recomputation, the paint after it and the save's
// check, with the settings only read and no window touched.
#include "windows/main/main_window.h"

#include "engine/files/system_file.h"
#include "engine/layout/data_box_texts.h"
#include "engine/layout/layout_stages.h"
#include "engine/model/settings.h"
#include "engine/start.h"
#include "platform/typed_number.h"

#include <QRadioButton>

#include <memory>

namespace kv {

namespace {

// The main window as the computations of the check see it: its client height and decimal
// separator, and no effect on any window.
class OhneWirkung final : public UiHooks {
public:
    OhneWirkung(int clientHeight, char separator) : clientHeight_(clientHeight), separator_(separator) {}
    int clientHeight() override { return clientHeight_; }
    char decimalSeparator() override { return separator_; }

private:
    int clientHeight_;
    char separator_;
};

} // namespace

void MainWindow::pruefe(const Model& m, SettingsSource& einstellungen, Art art)
{
    const auto probe = std::make_unique<Model>(m);
    PruefEinstellungen settings(einstellungen);
    OhneWirkung ui(clientHeight(), decimalSeparator());
    // What FormPaint computes before it draws.
    const auto zeichne = [&] {
        const Einstellungen& e = settings.einstellungen();
        SetzeNormFaktor(*probe, e.NormCheck);
        const LayoutBedienung bedienung{e.ZoneDirGroup, f_.MessButton->isChecked(), decimalSeparator()};
        const LayoutVorlauf r =
            RechneLayoutVorlauf(*probe, LayoutZiel::Bildschirm, bedienung, client_->height(), ui);
        if (r.fehler) std::rethrow_exception(r.fehler);
        RechneDatenboxTexte(*probe, decimalSeparator());
    };
    if (art == Art::Neuzeichnen) zeichne();
    Start(*probe, settings, ui);
    // In design mode a paint writes the system it normalised back into the model, so the
    // repaint after it works on another system: both are painted.
    zeichne();
    zeichne();
    // The check writes no file; its message names none.
    probe->DateiName = "The system file";
    SpeicherInhalt(*probe, settings);
}

} // namespace kv
