#include "forms/schott_form.h"

#include "forms/form_parts.h"
#include "platform/application_look.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <initializer_list>

namespace kv::forms {

namespace {

// Editable mode comes first because the steps after it depend on it: setEditText has no effect
// without it, and the caller's lineEdit() would return null.
QComboBox* listBox(QWidget& window, const char* name, int left, int top, int width, const QString& text)
{
    auto* c = new QComboBox(&window);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // The catalogue keeps its entries sorted; a typed text adds none.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(30);
    c->setGeometry(left, top, width, 21);
    c->setEditText(text);
    return c;
}

} // namespace

void setupSchottForm(QWidget& window, SchottForm& f)
{
    setupWindow(window, "SchottForm", QStringLiteral("Glass Choice"), QSize(425, 436), true);
    label(&window, QStringLiteral("Code.Dense Source Type  Calc         ne           ve             PF'e"), 24, 16,
          "GlasLabel");
    f.SchottBox = listBox(window, "SchottBox", 20, 28, 373, QStringLiteral("Glass Type"));
    // The user types at most 10 characters; a chosen entry's text shows whole.
    f.SchottBox->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,10}")), f.SchottBox));

    QGroupBox* source = groupBox(&window, "SourceBox", QStringLiteral("Source/Calc"), 32, 56, 345, 49);
    label(source, QStringLiteral("L: Literature     S: Schott    O: Ohara    H: Hoya     C: Corning"), 16, 16,
          "SourceLabel");
    label(source, QStringLiteral("Sel: Sellmeier   Cau:  Cauchy   n/L: n(Lambda)"), 16, 32, "CalcLabel");

    QGroupBox* data = groupBox(&window, "NewGlassBox", QStringLiteral("Glass Data"), 32, 112, 345, 193);
    label(data, QStringLiteral("Code.Dense"), 24, 28);
    f.EditCode = edit(data, "EditCode", 132, 24, 65);
    f.EditCode->setAccessibleName(QStringLiteral("Code"));
    label(data, QStringLiteral("Source Type Calc"), 24, 56);
    f.EditType = edit(data, "EditType", 120, 52, 93);
    f.EditType->setAccessibleName(QStringLiteral("Source Type Calc"));
    const struct {
        QLineEdit* SchottForm::*edit;
        const char* name;
        const char* caption;
        int left, top;
    } fields[] = {{&SchottForm::neEdit, "neEdit", "ne", 24, 96},   {&SchottForm::veEdit, "veEdit", "ve", 128, 96},
                  {&SchottForm::PFeEdit, "PFeEdit", "PF'e", 232, 96}, {&SchottForm::B1Edit, "B1Edit", "B1", 24, 128},
                  {&SchottForm::B2Edit, "B2Edit", "B2", 128, 128}, {&SchottForm::B3Edit, "B3Edit", "B3", 232, 128},
                  {&SchottForm::C1Edit, "C1Edit", "C1", 24, 160},  {&SchottForm::C2Edit, "C2Edit", "C2", 128, 160},
                  {&SchottForm::C3Edit, "C3Edit", "C3", 232, 160}};
    // The rows stand 11 pixels apart, too close for a caption above a field: each caption
    // stands right-aligned in the 20 pixels before its field.
    for (const auto& e : fields) {
        QLabel* caption = label(data, QString::fromLatin1(e.caption), e.left - 22, e.top);
        caption->setGeometry(e.left - 22, e.top, 20, 21);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f.*e.edit = edit(data, e.name, e.left, e.top, 73);
        (f.*e.edit)->setAccessibleName(QString::fromLatin1(e.caption));
    }
    for (QLineEdit* e : {f.EditCode, f.EditType, f.neEdit, f.veEdit, f.PFeEdit, f.B1Edit, f.B2Edit, f.B3Edit, f.C1Edit,
                         f.C2Edit, f.C3Edit})
        e->setEnabled(false);

    f.NeuButton = button(&window, "NeuButton", QStringLiteral("Neu"), 160, 320, 81, 33);
    f.ChangeButton = button(&window, "ChangeButton", QStringLiteral("Übernehmen"), 160, 376, 81, 41);
    f.NeuButton->hide();
    f.ChangeButton->hide();
    QStyle* style = QApplication::style();
    f.GlassCancel = button(&window, "GlassCancel", QStringLiteral("Cancel"), 36, 376, 75, 41);
    f.GlassCancel->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
    f.GlassOk = button(&window, "GlassOk", QStringLiteral("ok"), 292, 376, 85, 41);
    f.GlassOk->setIcon(style->standardIcon(QStyle::SP_DialogOkButton));
    // The entries' fixed columns in the narrow glyphs, so that a whole display text fits.
    for (QWidget* w : std::initializer_list<QWidget*>{f.SchottBox, f.EditCode, f.EditType, f.neEdit, f.veEdit,
                                                      f.PFeEdit, f.B1Edit, f.B2Edit, f.B3Edit, f.C1Edit, f.C2Edit,
                                                      f.C3Edit})
        w->setFont(numberFieldFont());
}

} // namespace kv::forms
