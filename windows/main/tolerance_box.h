#pragma once
// The tolerance box "Lagetoleranz": the menu entry "Toleranzanalyse" shows and hides it, and its
// four fields put an axial shift, two decentres and a tilt on the selected surface or lens group.
#include "windows/main/window_context.h"

#include <QObject>

class QLineEdit;

namespace kv {

class ToleranceBox final : public QObject {
public:
    // `client` is the main window's client area, whose bottom the box is placed at.
    ToleranceBox(const MainWindowContext& context, QWidget* client);

    // "Toleranzanalyse": every tolerance and field back to zero, then the box is shown or hidden;
    // hiding it repaints the main window and the spot window.
    void oleranzanalyse1Click();

    // The selection the box's values apply to: a group ("Gruppe", "nur Gruppe") or a surface
    // ("Fläche", "nur Fläche"), and its number.
    void showTarget(bool gruppe, int nummer);

private:
    // A field's text changed: a number goes to the tolerances when the system still computes,
    // paints and saves with it; a text that is not (yet) a number marks the field and changes
    // nothing, and so does a number the system cannot take, which is reported once.
    void fieldChanged(QLineEdit* field, ToleranceField which);

    MainWindowContext c_;
    const forms::MainForm& f_;
    QWidget* client_;
    // The field whose number was refused last, until a field takes its number again.
    const QLineEdit* refused_ = nullptr;
};

} // namespace kv
