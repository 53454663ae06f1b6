#pragma once
// The layout as the main window's editing surface: a left press selects the item under it (or,
// in measuring mode, a release sets a measuring point where the press hit nothing), a drag in
// edit mode pans the layout at its release, and the right button switches the magnifier.
#include "engine/layout/selection_box_texts.h"
#include "windows/main/window_context.h"

#include <QObject>
#include <QPoint>

#include <optional>

namespace kv {

// Writes the selection box's two fields and their font colour.
void showSelection(const forms::MainForm& form, const AuswahlTexte& texte);

class LayoutSelection final : public QObject {
public:
    // Watches the mouse on `client`, the main window's client area.
    LayoutSelection(const MainWindowContext& context, QWidget* client);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormMouseDown(Qt::MouseButton button, QPoint p);
    void FormMouseMove(QPoint p);
    void FormMouseUp(Qt::MouseButton button, QPoint p);
    void FormContextPopup();

    MainWindowContext c_;
    const forms::MainForm& f_;
    QWidget* client_;

    // The pan: the left button went down on the layout and is not released yet; the start of
    // the current pan step and the last recorded position.
    bool mausGedrueckt_ = false;
    QPoint zugStart_, zug_;
    // Whether the last left press on the layout hit an item, kept for its own release whatever
    // paint ran in between.
    std::optional<bool> druckTraf_;
};

} // namespace kv
