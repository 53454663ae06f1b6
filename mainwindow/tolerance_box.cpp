#include "mainwindow/tolerance_box.h"

#include "engine/base/errors.h"
#include "evaluation/spot_window.h"
#include "platform/controls.h"
#include "platform/typed_number.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace kv {

namespace {

// The red part is the low byte here, so 0x0000FF is red and not blue.
constexpr std::uint32_t kFeldText = 0x000000, kKeineZahl = 0x0000FF; // window text, red

} // namespace

ToleranceBox::ToleranceBox(Model& model, const forms::MainForm& form, ErrorGuard& guard, QWidget* window,
                           QWidget* client, const WindowSet& windows, std::function<void()> invalidate)
    : QObject(window), m_(model), f_(form), guard_(guard), window_(window), client_(client), w_(windows),
      invalidate_(std::move(invalidate))
{
    connect(f_.oleranzanalyse1, &QAction::triggered, this, guard_.guarded(window_, [this] { oleranzanalyse1Click(); }));
    for (QLineEdit* field : {f_.dxEdit, f_.dyEdit, f_.dzEdit, f_.dwEdit})
        connect(field, &QLineEdit::textChanged, this, guard_.guarded(window_, [this, field] { fieldChanged(field); }));
}

void ToleranceBox::oleranzanalyse1Click()
{
    QGroupBox* box = f_.TolBox;
    box->move(box->x(), client_->height() - box->height() - 5);
    ToleranzenZuruecksetzen(m_);
    // The fields show what the tolerances now hold; their change handlers would store the same
    // zeros again.
    const QString zero = forms::zeroToleranceText();
    for (QLineEdit* field : {f_.dxEdit, f_.dyEdit, f_.dzEdit, f_.dwEdit}) {
        const QSignalBlocker quiet(field);
        field->setText(zero);
        setFontColour(field, kFeldText);
    }
    f_.GruppEdit->clear();
    f_.GruppLabel->setText(QStringLiteral("Fläche"));
    f_.GruppLabel->adjustSize();
    f_.GruppCheck->setText(QStringLiteral("nur Fläche"));
    if (!box->isHidden()) {
        box->hide();
        m_.TolAnalyse = false;
        f_.oleranzanalyse1->setChecked(false);
        m_.SystemGeaendert = true;
        invalidate_();
    } else {
        box->show();
        m_.TolAnalyse = true;
        f_.oleranzanalyse1->setChecked(true);
    }
}

void ToleranceBox::showTarget(bool gruppe, int nummer)
{
    f_.GruppLabel->setText(gruppe ? QStringLiteral("Gruppe") : QStringLiteral("Fläche"));
    f_.GruppLabel->adjustSize();
    f_.GruppCheck->setText(gruppe ? QStringLiteral("nur Gruppe") : QStringLiteral("nur Fläche"));
    f_.GruppEdit->setText(QString::number(nummer));
}

// Runs on each keystroke: while typing -25, the lone sign only turns the field red, then -2 and
// -25 are stored in turn. Errors other than a failed conversion pass on to the guard.
void ToleranceBox::fieldChanged(QLineEdit* field)
{
    double value = 0;
    try {
        value = parseTyped(field->text());
    } catch (const ConversionError&) {
        // An empty field or a lone sign while typing: the tolerances stay as they are.
        setFontColour(field, kKeineZahl);
        return;
    }
    setFontColour(field, kFeldText);
    apply(field, value);
    systemChanged();
}

void ToleranceBox::apply(QLineEdit* field, double value)
{
    if (field == f_.dwEdit)
        SetzeKippung(m_, value);
    else
        SetzeVerschiebung(m_, field == f_.dxEdit ? Verschiebung::Dx : field == f_.dyEdit ? Verschiebung::Dy : Verschiebung::Dz,
                          value);
}

void ToleranceBox::systemChanged()
{
    invalidate_();
    w_.SpotForm->update();
}

} // namespace kv
