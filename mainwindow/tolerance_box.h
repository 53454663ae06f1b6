#pragma once
// The tolerance box "Lagetoleranz": the menu entry "Toleranzanalyse" shows and hides it, and its
// four fields put an axial shift, two decentres and a tilt on the selected surface or lens group.
#include "engine/editing/tolerances.h"
#include "engine/model/model.h"
#include "forms/main_form.h"
#include "mainwindow/window_set.h"
#include "platform/error_guard.h"

#include <QObject>

#include <functional>

class QLineEdit;

namespace kv {

class ToleranceBox final : public QObject {
public:
    // `invalidate` has the main window recomputed and redrawn.
    ToleranceBox(Model& model, const forms::MainForm& form, ErrorGuard& guard, QWidget* window, QWidget* client,
                 const WindowSet& windows, std::function<void()> invalidate);

    // "Toleranzanalyse": every tolerance and field back to zero, then the box is shown or hidden.
    void oleranzanalyse1Click();

    // The selection the box's values apply to: a group ("Gruppe", "nur Gruppe") or a surface
    // ("Fläche", "nur Fläche"), and its number.
    void showTarget(bool gruppe, int nummer);

private:
    // A field's text changed: a number goes to the tolerances; a text that is not (yet) a number
    // marks the field and changes nothing.
    void fieldChanged(QLineEdit* field);
    void apply(QLineEdit* field, double value);
    void systemChanged();

    Model& m_;
    const forms::MainForm& f_;
    ErrorGuard& guard_;
    QWidget* window_;
    QWidget* client_;
    const WindowSet& w_;
    std::function<void()> invalidate_;
};

} // namespace kv
