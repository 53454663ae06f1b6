// The main window's check of a system that a window is about to take: on a copy, the paint as
// the client area would show it, the full recomputation, the paint after it and the save's
// check, with the settings only read and no window touched.
#include "mainwindow/main_window.h"

#include "engine/files/system_file.h"
#include "engine/layout/data_box_texts.h"
#include "engine/start.h"
#include "mainwindow/layout_painter.h"

#include <QRadioButton>

#include <memory>

namespace kv {

namespace {

// The settings as `quelle` holds them; the recomputation's write of the zone direction stays
// here instead of reaching the settings dialog.
class NurLesend final : public SettingsSource {
public:
    explicit NurLesend(SettingsSource& quelle) : q_(quelle), zoneDir_(quelle.zoneDirItem()) {}

    void setZoneDirItem(int item) override { zoneDir_ = item; }
    int spotDensPosition() override { return q_.spotDensPosition(); }
    int ordPosition() override { return q_.ordPosition(); }
    int contrPosition() override { return q_.contrPosition(); }
    int diamPosition() override { return q_.diamPosition(); }
    int massPosition() override { return q_.massPosition(); }
    int apodPosition() override { return q_.apodPosition(); }
    double zoomPercent() override { return q_.zoomPercent(); }
    double radStep() override { return q_.radStep(); }
    double distStep() override { return q_.distStep(); }
    double angleStep() override { return q_.angleStep(); }
    double bendStep() override { return q_.bendStep(); }
    double systemScale() override { return q_.systemScale(); }
    int zoneDirItem() override { return zoneDir_; }
    bool normChecked() override { return q_.normChecked(); }

private:
    SettingsSource& q_;
    int zoneDir_;
};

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
    NurLesend settings(einstellungen);
    OhneWirkung ui(clientHeight(), decimalSeparator());
    // What FormPaint computes, drawn into a picture nobody sees.
    const auto zeichne = [&] {
        probe->NormFaktor = settings.normChecked() ? 1 : probe->Brennweite0;
        RecordedPicture picture(client_->size());
        RecordingCanvas canvas(picture);
        const LayoutBedienung bedienung{settings.zoneDirItem(), f_.MessButton->isChecked(), decimalSeparator()};
        const LayoutErgebnis r = ZeichneLayout(*probe, canvas, client_->size(), bedienung, LayoutZiel::Bildschirm, ui);
        if (r.fehler) std::rethrow_exception(r.fehler);
        RechneDatenboxTexte(*probe, decimalSeparator());
    };
    if (art == Art::Neuzeichnen) zeichne();
    Start(*probe, settings, ui);
    // In design mode a paint writes the system it normalised back into the model, so the
    // repaint after it works on another system: both are painted.
    zeichne();
    zeichne();
    // The save names its file in its messages.
    if (probe->DateiName.empty()) probe->DateiName = "The system";
    SpeicherInhalt(*probe, settings);
}

} // namespace kv
