#include "windows/main/layout_selection.h"

#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/model_text.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace kv {

void showSelection(const forms::MainForm& f, const AuswahlTexte& t)
{
    for (QLineEdit* field : {f.ItemSel2, f.Value2})
        if (field->palette().color(QPalette::Text) != winColour(t.farbe)) setFontColour(field, t.farbe);
    showFieldText(f.ItemSel2, fromModelText(t.ItemSel2));
    showFieldText(f.Value2, fromModelText(t.Value2));
}

LayoutSelection::LayoutSelection(const MainWindowContext& context, QWidget* client)
    : QObject(context.window), c_(context), f_(context.f), client_(client)
{
    client_->installEventFilter(this);
}

bool LayoutSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != client_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press on one of the boxes reaches the client area only when the box ignores it.
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        if (client_->childAt(p)) return false;
        c_.guard.run(c_.window, [&] { FormMouseDown(e->button(), p); });
        return true;
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        c_.guard.run(c_.window, [&] { FormMouseMove(e->position().toPoint()); });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        if (client_->childAt(p) && !mausGedrueckt_) return false;
        c_.guard.run(c_.window, [&] { FormMouseUp(e->button(), p); });
        return true;
    }
    case QEvent::ContextMenu: {
        const auto* e = static_cast<QContextMenuEvent*>(event);
        if (client_->childAt(e->pos())) return false;
        c_.guard.run(c_.window, [&] { FormContextPopup(); });
        return true;
    }
    default: return false;
    }
}

void LayoutSelection::FormMouseDown(Qt::MouseButton button, QPoint p)
{
    if (button != Qt::LeftButton) return;
    mausGedrueckt_ = true;
    zugStart_ = zug_ = p;
    druckTraf_.reset();
    druckTraf_ = c_.session.layout().press(p.x(), p.y());
}

void LayoutSelection::FormMouseMove(QPoint p)
{
    if (mausGedrueckt_ && f_.BearbButton->isChecked()) zug_ = p;
}

void LayoutSelection::FormMouseUp(Qt::MouseButton button, QPoint p)
{
    mausGedrueckt_ = false;
    const QPoint zug = zug_ - zugStart_;
    zugStart_ = zug_;
    std::optional<LayoutCommands::Pixel> messpunkt;
    if (button == Qt::LeftButton) {
        if (f_.MessButton->isChecked() && druckTraf_ == false) messpunkt = LayoutCommands::Pixel{p.x(), p.y()};
        druckTraf_.reset();
    }
    c_.session.layout().release(zug.x(), zug.y(), messpunkt);
}

void LayoutSelection::FormContextPopup()
{
    c_.session.layout().toggleMagnifier();
}

} // namespace kv
