#pragma once
// The system-data editor, created fifteenth at start-up; shown by "Systemdaten" and "Neu". It
// edits private buffers (engine/editing) and commits them to the model only on OK.
#include "engine/editing/editor_fields.h"
#include "engine/editing/focal_length_update.h"
#include "engine/files/glass_catalog.h"
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"
#include "forms/data_form.h"
#include "platform/error_guard.h"
#include "session/system_probe.h"

#include <QWidget>

class QPlainTextEdit;

namespace kv {

class SchottWindow;

class DataWindow : public QWidget {
    Q_OBJECT
public:
    // What the editor reaches outside itself.
    struct Umgebung {
        SettingsSource& settings; // the design mode, and the settings of Start
        UiHooks& mainWindow;      // Start's window effects and the main window's repaint
        QWidget& descrWindow;     // the description window, whose memo is the edited description
        QPlainTextEdit& descrMemo;
        SchottWindow& schott;     // the glass catalogue
        Systemprobe& probe;       // the check that an OK's system computes, paints and saves
    };
    DataWindow(Model& model, ErrorGuard& guard, const Umgebung& umgebung);

    // Creation: the window stands at the right screen edge, centred in height.
    void FormCreate();
    // Each activation: "Akt. möglich" unticked, the update's results emptied.
    void FormActivate();

    // The buffers reloaded from the model (the loader, "Neu", "Normieren"); a visible editor
    // shows the reloaded system at once.
    void DataToBuf();
    // An "n/L" glass of row `row` has its own wavelength `lambda` (µm) for colour `farbe` (1 red,
    // 2 blue, 3 green): the row keeps it and the colour's wavelength field turns red.
    void markWavelengthDeviation(int row, int farbe, double lambda);

    // The glass chosen in the catalogue: into the current row, its fields and the wavelength
    // fields' colours. Nothing changes when its indices cannot be formed.
    void glasUebernehmen(const GlasEintrag& glas);

    const forms::DataForm& controls() const { return f_; }
    const EditorPuffer& puffer() const { return p_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool normiert();
    char separator() const;

    // Display.
    void FormShow();
    void ladePuffer();
    EditorFelder felder() const;
    void zeige(const EditorFelder& f);
    void zeigeTabs(int current);
    void zeigeWellenlaengenFarben();

    // Commands (data_window_commands.cpp).
    void SurfaceControlChange(int tab);
    void SurfKindClick();
    void InsButtonClick();
    void DelButtonClick();
    void AktButtonClick();
    void MediaButtonClick();
    void okBtnClick();
    void CancelBtnClick();
    // Tells the user when the update that ran last did not reach the typed focal length.
    void meldeNichtErreicht(const Aktualisierung& a);

    Model& m_;
    ErrorGuard& guard_;
    Umgebung u_;
    EditorPuffer p_;
    forms::DataForm f_;
};

} // namespace kv
