#pragma once
// The selection box's arrows and the menu entry "Normieren": the vertical arrows step the
// selected value, the horizontal ones move the selection to the neighbouring surface.
#include "engine/model/ui_hooks.h"
#include "windows/main/window_context.h"
#include "platform/up_down.h"

#include <QObject>

namespace kv {

class ToleranceBox;

class StepEditing final : public QObject {
public:
    // `ui` reloads the editor's buffers and invalidates the main window after "Normieren".
    StepEditing(const MainWindowContext& context, ToleranceBox& tolerances, UiHooks& ui);

private:
    void ValueChangeClick(UpDown::Button button);
    void PosTabClick(UpDown::Button button);
    void NormClick();
    // The selected value in the selection box, when the selection has one.
    void showValue();

    MainWindowContext c_;
    Model& m_;
    const forms::MainForm& f_;
    ToleranceBox& tolerances_;
    UiHooks& ui_;
};

} // namespace kv
