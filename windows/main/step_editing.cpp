#include "windows/main/step_editing.h"

#include "engine/editing/step_edits.h"
#include "engine/layout/selection_box_texts.h"
#include "windows/main/layout_selection.h"
#include "windows/main/tolerance_box.h"
#include "platform/typed_number.h"

#include <QAction>


namespace kv {

StepEditing::StepEditing(const MainWindowContext& context, ToleranceBox& tolerances, UiHooks& ui)
    : QObject(context.window), c_(context), m_(context.m), f_(context.f), tolerances_(tolerances), ui_(ui)
{
    connect(f_.ValueChange, &UpDown::clicked, this,
            [this](UpDown::Button b) { c_.guard.run(c_.window, [&] { ValueChangeClick(b); }); });
    connect(f_.PosTab, &UpDown::clicked, this,
            [this](UpDown::Button b) { c_.guard.run(c_.window, [&] { PosTabClick(b); }); });
    connect(f_.Normieren1, &QAction::triggered, this, c_.guard.guarded(c_.window, [this] { NormClick(); }));
}

void StepEditing::ValueChangeClick(UpDown::Button button)
{
    WertSchritt(m_, button == UpDown::Button::Up, c_.session.einstellungen().NormCheck);
    showValue();
    c_.invalidate();
}

void StepEditing::PosTabClick(UpDown::Button button)
{
    if (PositionsSchritt(m_, button == UpDown::Button::Up ? 1 : -1, c_.session.einstellungen().NormCheck))
        tolerances_.showTarget(false, m_.SelFlaeche);
    showValue();
    c_.invalidate();
}

void StepEditing::NormClick()
{
    Normieren(m_, ui_);
}

void StepEditing::showValue()
{
    if (!HatAuswahlWert(m_)) return;
    if (const auto texte = AuswahlAnzeige(m_, decimalSeparator())) showSelection(f_, *texte);
}

} // namespace kv
