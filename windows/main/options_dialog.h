#pragma once
// The settings dialog: its controls hold the settings, and the full recomputation reads them
// through SettingsSource. Every edit of a control raises the edit flags of its group; the close
// copies the controls into the model's settings when something was edited.
#include "engine/model/model.h"
#include "engine/model/settings_source.h"
#include "forms/options_form.h"
#include "windows/main/window_set.h"
#include "platform/error_guard.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QLineEdit;

namespace kv {

class OptionsDialog : public QWidget, public SettingsSource {
    Q_OBJECT
public:
    OptionsDialog(Model& model, ErrorGuard& guard, const WindowSet& windows);

    // Creation: the fields' start texts, the model's step sizes and layout scale, the wavelength
    // lists. Its writes count as edits, so the first close copies every setting.
    void FormCreate();

    // The controls, which other windows read and write directly.
    const forms::OptionsForm& controls() const { return f_; }

    // The close: when something was edited, every field is read and checked first, and only
    // when all are good are the settings copied into the model. A bad field raises its error,
    // named by its caption, and nothing is applied. The main window is invalidated after a
    // good close.
    void FormClose();
    void okBtnClick();
    // Clears the edit flags, so that the close copies nothing, and closes. The controls keep
    // what was typed or moved, except a typed field whose text does not convert: it gets back
    // the text it had when the dialog was shown.
    void CancelBtnClick();

    void setZoneDirItem(int item) override;
    int spotDensPosition() override;
    int ordPosition() override;
    int contrPosition() override;
    int diamPosition() override;
    int massPosition() override;
    int apodPosition() override;
    double zoomPercent() override;
    double radStep() override;
    double distStep() override;
    double angleStep() override;
    double bendStep() override;
    double systemScale() override;
    // The number in StepFaktEdit, named as the others.
    double stepFactor();
    int zoneDirItem() override;
    bool normChecked() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing by either button or the close box runs FormClose; a bad field keeps the dialog open.
    void closeEvent(QCloseEvent* event) override;

private:
    // What the close takes from the fields, read and checked.
    struct Fields {
        double layoutMass, stepFactor, rad, dist, angle, bend;
        std::array<double, 3> lambda; // indexed as Model::Lambda: 0 red, 1 blue, 2 green
        std::uint8_t vanes;
    };
    Fields readFields() const;
    // The vane count in SpiderEdit's text: a whole number the model's byte holds.
    std::uint8_t vaneCount(const QString& text) const;
    // The typed fields that other commands read as well, and whether a field's text converts
    // to the number its field holds.
    std::array<QLineEdit*, 7> typedFields() const;
    bool converts(const QLineEdit* field) const;
    // The values of these fields that the model holds now.
    Fields fieldsOfModel() const;
    // Copies the fields and the other controls into the settings of `m`.
    void applyTo(Model& m, const Fields& fields) const;
    // Has the main window check that the model with `fields` applied still paints, computes and
    // saves; the field to blame is named, among those whose values differ from the model's.
    void check(const Fields& fields);
    // The number in a field, its error named by the field's caption.
    double number(const QWidget* field, const QString& text) const;
    QString captionOf(const QWidget* field) const;

    void connectHandlers();
    // Connects a control's change to the edit flags it raises and to a further effect.
    template <class Sender, class Signal>
    void onEdit(Sender* sender, Signal signal, bool Model::*group, void (OptionsDialog::*effect)() = nullptr);
    void FormShow();
    void startNow();

    Model& m_;
    ErrorGuard& guard_;
    const WindowSet& w_;
    forms::OptionsForm f_;
    std::array<QString, 7> shownTexts_; // the typed fields' texts when the dialog was shown
};

// The PSF colour number (1 red, 2 blue, 3 green) of an item of the PSF colour group (0 "rot",
// 1 "grün", 2 "blau"), and back; 0 and -1 for anything else.
int psfFarbNrOfItem(int item);
int psfColorItemOf(int psfFarbNr);

} // namespace kv
