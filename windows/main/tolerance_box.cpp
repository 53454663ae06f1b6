#include "windows/main/tolerance_box.h"

#include "engine/base/errors.h"
#include "engine/base/field_refusal.h"
#include "engine/editing/tolerances.h"
#include "windows/evaluation/spot_window.h"
#include "platform/controls.h"
#include "platform/typed_number.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

namespace kv {

namespace {

// Window text, and red for a text the tolerances do not take.
constexpr std::uint32_t kFeldText = 0x000000, kNichtUebernommen = 0x0000FF;

} // namespace

ToleranceBox::ToleranceBox(const MainWindowContext& context, QWidget* client)
    : QObject(context.window), c_(context), m_(context.m), f_(context.f), client_(client)
{
    connect(f_.oleranzanalyse1, &QAction::triggered, this,
            c_.guard.guarded(c_.window, [this] { oleranzanalyse1Click(); }));
    for (QLineEdit* field : {f_.dxEdit, f_.dyEdit, f_.dzEdit, f_.dwEdit})
        connect(field, &QLineEdit::textChanged, this,
                c_.guard.guarded(c_.window, [this, field] { fieldChanged(field); }));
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
    refused_ = nullptr;
    f_.GruppEdit->clear();
    f_.GruppLabel->setText(QStringLiteral("Fläche"));
    f_.GruppLabel->adjustSize();
    f_.GruppCheck->setText(QStringLiteral("nur Fläche"));
    if (!box->isHidden()) {
        box->hide();
        m_.TolAnalyse = false;
        f_.oleranzanalyse1->setChecked(false);
        m_.SystemGeaendert = true;
        // What the fields' handlers would do for the zeros: the spot window shows the
        // unshifted system too.
        systemChanged();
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

void ToleranceBox::fieldChanged(QLineEdit* field)
{
    double value = 0;
    try {
        value = parseTyped(field->text());
    } catch (const ConversionError&) {
        // An empty field or a lone sign while typing: the tolerances stay as they are.
        setFontColour(field, kNichtUebernommen);
        return;
    }
    try {
        const auto probe = std::make_unique<Model>(m_);
        apply(*probe, field, value);
        c_.session.views().probe->pruefe(*probe, c_.session.settingsSource(), Systemprobe::Art::Neuzeichnen);
    } catch (const std::exception& e) {
        // The tolerances stay as they are; the message is not repeated at every further
        // keystroke that the system cannot take either.
        setFontColour(field, kNichtUebernommen);
        if (refused_ == field) return;
        refused_ = field;
        throw FeldAbgelehnt(field->accessibleName().toStdString(), field->text().toStdString(), e.what());
    }
    refused_ = nullptr;
    setFontColour(field, kFeldText);
    apply(m_, field, value);
    systemChanged();
}

void ToleranceBox::apply(Model& m, QLineEdit* field, double value) const
{
    if (field == f_.dwEdit) {
        SetzeKippung(m, value);
        return;
    }
    const Verschiebung v = field == f_.dxEdit ? Verschiebung::Dx : field == f_.dyEdit ? Verschiebung::Dy : Verschiebung::Dz;
    SetzeVerschiebung(m, v, value);
}

void ToleranceBox::systemChanged()
{
    c_.invalidate();
    c_.w.SpotForm->update();
}

} // namespace kv
