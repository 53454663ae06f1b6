#include "mainwindow/step_editing.h"

#include "engine/editing/step_edits.h"
#include "engine/layout/selection_box_texts.h"
#include "mainwindow/layout_selection.h"
#include "mainwindow/options_dialog.h"
#include "mainwindow/tolerance_box.h"
#include "platform/typed_number.h"

#include <QAction>

#include <utility>

namespace kv {

StepEditing::StepEditing(Model& model, const forms::MainForm& form, ErrorGuard& guard, QWidget* window,
                         const WindowSet& windows, ToleranceBox& tolerances, UiHooks& ui,
                         std::function<void()> invalidate)
    : QObject(window), m_(model), f_(form), guard_(guard), window_(window), w_(windows), tolerances_(tolerances),
      ui_(ui), invalidate_(std::move(invalidate))
{
    connect(f_.ValueChange, &UpDown::clicked, this,
            [this](UpDown::Button b) { guard_.run(window_, [&] { ValueChangeClick(b); }); });
    connect(f_.PosTab, &UpDown::clicked, this,
            [this](UpDown::Button b) { guard_.run(window_, [&] { PosTabClick(b); }); });
    connect(f_.Normieren1, &QAction::triggered, this, guard_.guarded(window_, [this] { NormClick(); }));
}

void StepEditing::ValueChangeClick(UpDown::Button button)
{
    WertSchritt(m_, button == UpDown::Button::Up, w_.Options->normChecked());
    showValue();
    invalidate_();
}

void StepEditing::PosTabClick(UpDown::Button button)
{
    if (PositionsSchritt(m_, button == UpDown::Button::Up ? 1 : -1, w_.Options->normChecked()))
        tolerances_.showTarget(false, m_.SelFlaeche);
    showValue();
    invalidate_();
}

void StepEditing::NormClick()
{
    Normieren(m_, ui_);
}

// Without a selected value, or without texts for it, the box keeps what it shows.
void StepEditing::showValue()
{
    if (!HatAuswahlWert(m_)) return;
    if (const auto texte = AuswahlAnzeige(m_, decimalSeparator())) showSelection(f_, *texte);
}

} // namespace kv
