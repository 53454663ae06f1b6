#include "windows/editors/data_window.h"

#include "engine/base/number_format.h"
#include "forms/form_parts.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/model_text.h"
#include "platform/placement.h"
#include "platform/radio_group.h"
#include "platform/transient_window.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <utility>

namespace kv {

namespace {

void setRed(QLineEdit* edit, bool red)
{
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, red ? palette::red : palette::white);
    edit->setPalette(colours);
}

// The edit fields and their members in the field texts.
struct Feld {
    QLineEdit* forms::DataForm::*edit;
    std::string EditorFelder::*text;
};
constexpr Feld kFelder[] = {
    {&forms::DataForm::rEdit, &EditorFelder::rEdit},
    {&forms::DataForm::kEdit, &EditorFelder::kEdit},
    {&forms::DataForm::SchmidtEdit, &EditorFelder::SchmidtEdit},
    {&forms::DataForm::NZEdit, &EditorFelder::NZEdit},
    {&forms::DataForm::A2Edit, &EditorFelder::A2Edit},
    {&forms::DataForm::A4Edit, &EditorFelder::A4Edit},
    {&forms::DataForm::A6Edit, &EditorFelder::A6Edit},
    {&forms::DataForm::A8Edit, &EditorFelder::A8Edit},
    {&forms::DataForm::uEdit, &EditorFelder::uEdit},
    {&forms::DataForm::hEdit, &EditorFelder::hEdit},
    {&forms::DataForm::eEdit, &EditorFelder::eEdit},
    {&forms::DataForm::MediumEdit, &EditorFelder::MediumEdit},
    {&forms::DataForm::nRedEdit, &EditorFelder::nRedEdit},
    {&forms::DataForm::nGreenEdit, &EditorFelder::nGreenEdit},
    {&forms::DataForm::nBlueEdit, &EditorFelder::nBlueEdit},
    {&forms::DataForm::LlongEdit, &EditorFelder::LlongEdit},
    {&forms::DataForm::LmeanEdit, &EditorFelder::LmeanEdit},
    {&forms::DataForm::LshortEdit, &EditorFelder::LshortEdit},
    {&forms::DataForm::KopfEdit, &EditorFelder::KopfEdit},
    {&forms::DataForm::AutorEdit, &EditorFelder::AutorEdit},
    {&forms::DataForm::BrwEdit, &EditorFelder::BrwEdit},
    {&forms::DataForm::BlendeEdit, &EditorFelder::BlendeEdit},
    {&forms::DataForm::wmaxEdit, &EditorFelder::wmaxEdit},
    {&forms::DataForm::s0Edit, &EditorFelder::s0Edit},
    {&forms::DataForm::epEdit, &EditorFelder::epEdit},
    {&forms::DataForm::flzEdit, &EditorFelder::flzEdit},
    {&forms::DataForm::InsAbstEdit, &EditorFelder::InsAbstEdit},
    {&forms::DataForm::AktBrennEdit, &EditorFelder::AktBrennEdit},
    {&forms::DataForm::BlEdit, &EditorFelder::BlEdit},
};

} // namespace

DataWindow::DataWindow(Session& session, ErrorGuard& guard) : s_(session), guard_(guard)
{
    forms::setupDataForm(*this, f_);
    // A medium typed by the user fits a system file; a longer one from elsewhere is kept whole.
    f_.MediumEdit->setMaxLength(kMediumEingabe);
    connectGuarded(this, guard_, f_.SurfaceTabs, &QTabBar::currentChanged,
                   [this](int tab) { SurfaceControlChange(tab); });
    connectGuarded(this, guard_, f_.SurfKind, &RadioGroup::clicked, [this] { SurfKindClick(); });
    connectGuarded(this, guard_, f_.InsButton, &QPushButton::clicked, [this] { InsButtonClick(); });
    connectGuarded(this, guard_, f_.DelButton, &QPushButton::clicked, [this] { DelButtonClick(); });
    connectGuarded(this, guard_, f_.AktButton, &QPushButton::clicked, [this] { AktButtonClick(); });
    connect(f_.AktCheck, &QCheckBox::toggled, f_.AktButton, &QPushButton::setEnabled);
    connectGuarded(this, guard_, f_.MediaButton, &QPushButton::clicked, [this] { MediaButtonClick(); });
    connectGuarded(this, guard_, f_.DescrButton, &QPushButton::clicked, [this] { s_.editor().showDescription(); });
    connectGuarded(this, guard_, f_.okBtn, &QPushButton::clicked, [this] { okBtnClick(); });
    connectGuarded(this, guard_, f_.CancelBtn, &QPushButton::clicked, [this] { CancelBtnClick(); });
}

void DataWindow::FormCreate()
{
    placeFrame(*this, atRightEdgeCentred);
    f_.InsAbstEdit->setText(fixedText(1.0, 4, 1));
    s_.editor().create();
}

char DataWindow::separator() const
{
    return decimalSeparator();
}

// --- Show and activation ------------------------------------------------------------------------

void DataWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) guard_.run(this, [this] { s_.editor().shown(); });
}

void DataWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) guard_.run(this, [this] { FormActivate(); });
}

void DataWindow::FormActivate()
{
    f_.AktCheck->setChecked(false);
    f_.AktBrennEdit->clear();
    f_.BlEdit->clear();
    f_.flzEdit->setEnabled(false);
}

bool DataWindow::isOpen()
{
    return isVisible();
}

void DataWindow::bringToFront()
{
    showWindow(*this);
}

void DataWindow::markWavelength(int farbe, std::optional<double> lambda)
{
    const struct {
        int farbe;
        QLineEdit* forms::DataForm::*field;
    } colours[] = {{1, &forms::DataForm::LlongEdit},
                   {3, &forms::DataForm::LmeanEdit},
                   {2, &forms::DataForm::LshortEdit}};
    for (const auto& c : colours) {
        if (c.farbe != farbe) continue;
        setRed(f_.*c.field, true);
        if (lambda) showFieldText(f_.*c.field, fromModelText(formatFixed(*lambda * 1000, 7, 2, separator())));
    }
}

void DataWindow::showWavelengthColours(const Wellenlaengenmarken& red)
{
    setRed(f_.LlongEdit, red.rot);
    setRed(f_.LmeanEdit, red.gruen);
    setRed(f_.LshortEdit, red.blau);
}

// --- Fields ------------------------------------------------------------------------------------

EditorFelder DataWindow::fields()
{
    EditorFelder f;
    // A pasted line feed or other control character becomes a blank: a title, an author or a
    // medium stays one line in the file.
    for (const Feld& feld : kFelder) f.*feld.text = toModelLine((f_.*feld.edit)->text());
    f.SurfKind = f_.SurfKind->itemIndex();
    f.DirCheck = f_.DirCheck->isChecked();
    f.BrwEnabled = f_.BrwEdit->isEnabled();
    return f;
}

void DataWindow::showFields(const EditorFelder& f)
{
    for (const Feld& feld : kFelder) {
        QLineEdit* edit = f_.*feld.edit;
        // A longer medium from an assistant or the catalogue stays whole in its field.
        if (edit == f_.MediumEdit)
            edit->setMaxLength(std::max<int>(kMediumEingabe, static_cast<int>(f.MediumEdit.size())));
        showFieldText(edit, fromModelText(f.*feld.text));
    }
    {
        // Set from code: the item shows the row's kind and changes nothing.
        const QSignalBlocker block(f_.SurfKind);
        f_.SurfKind->setItemIndex(f.SurfKind);
    }
    f_.DirCheck->setChecked(f.DirCheck);
    f_.BrwEdit->setEnabled(f.BrwEnabled);
}

void DataWindow::showTabs(int lastRow, int current)
{
    const QSignalBlocker block(f_.SurfaceTabs);
    QTabBar* tabs = f_.SurfaceTabs;
    while (tabs->count() > lastRow + 1) tabs->removeTab(tabs->count() - 1);
    for (int i = 0; i <= lastRow; ++i) {
        const QString text = fromModelText(TabText(i));
        if (i < tabs->count())
            tabs->setTabText(i, text);
        else
            tabs->addTab(text);
    }
    tabs->setCurrentIndex(current);
}

} // namespace kv
