#pragma once
// The selection box's arrows and the menu entry "Normieren": the vertical arrows step the
// selected value, the horizontal ones move the selection to the neighbouring surface.
#include "engine/model/model.h"
#include "engine/model/ui_hooks.h"
#include "forms/main_form.h"
#include "mainwindow/window_set.h"
#include "platform/error_guard.h"
#include "platform/up_down.h"

#include <QObject>

#include <functional>

namespace kv {

class ToleranceBox;

class StepEditing final : public QObject {
public:
    // `ui` reloads the editor's buffers and invalidates the main window after "Normieren";
    // `invalidate` has the main window recomputed and redrawn.
    StepEditing(Model& model, const forms::MainForm& form, ErrorGuard& guard, QWidget* window,
                const WindowSet& windows, ToleranceBox& tolerances, UiHooks& ui, std::function<void()> invalidate);

private:
    void ValueChangeClick(UpDown::Button button);
    void PosTabClick(UpDown::Button button);
    void NormClick();
    // The selected value in the selection box, when the selection has one.
    void showValue();

    Model& m_;
    const forms::MainForm& f_;
    ErrorGuard& guard_;
    QWidget* window_;
    const WindowSet& w_;
    ToleranceBox& tolerances_;
    UiHooks& ui_;
    std::function<void()> invalidate_;
};

} // namespace kv
