#include "windows/main/tolerance_box.h"

#include "engine/base/errors.h"
#include "engine/base/field_refusal.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/typed_number.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kv {

namespace {

// Window text, and red for a text the tolerances do not take.
constexpr QColor kFeldText = palette::black, kNichtUebernommen = palette::red;

} // namespace

ToleranceBox::ToleranceBox(const MainWindowContext& context, QWidget* client)
    : QObject(context.window), c_(context), f_(context.f), client_(client)
{
    connectGuarded(c_.window, c_.guard, f_.oleranzanalyse1, &QAction::triggered, [this] { oleranzanalyse1Click(); });
    const std::pair<QLineEdit*, ToleranceField> fields[] = {{f_.dxEdit, ToleranceField::Dx},
                                                            {f_.dyEdit, ToleranceField::Dy},
                                                            {f_.dzEdit, ToleranceField::Dz},
                                                            {f_.dwEdit, ToleranceField::Dw}};
    for (const auto& [field, which] : fields)
        connectGuarded(c_.window, c_.guard, field, &QLineEdit::textChanged,
                       [this, field, which] { fieldChanged(field, which); });
}

void ToleranceBox::oleranzanalyse1Click()
{
    QGroupBox* box = f_.TolBox;
    box->move(box->x(), client_->height() - box->height() - 5);
    c_.session.layout().resetTolerances();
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
    const bool shown = box->isHidden();
    box->setVisible(shown);
    f_.oleranzanalyse1->setChecked(shown);
    c_.session.layout().toleranceBoxShown(shown);
}

void ToleranceBox::showTarget(bool gruppe, int nummer)
{
    f_.GruppLabel->setText(gruppe ? QStringLiteral("Gruppe") : QStringLiteral("Fläche"));
    f_.GruppLabel->adjustSize();
    f_.GruppCheck->setText(gruppe ? QStringLiteral("nur Gruppe") : QStringLiteral("nur Fläche"));
    f_.GruppEdit->setText(QString::number(nummer));
}

void ToleranceBox::fieldChanged(QLineEdit* field, ToleranceField which)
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
        c_.session.layout().setTolerance(which, value);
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
}

} // namespace kv
