#include "windows/main/layout_selection.h"

#include "engine/editing/tolerances.h"
#include "engine/layout/layout_hit_test.h"
#include "engine/layout/measuring.h"
#include "windows/main/tolerance_box.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/model_text.h"
#include "platform/typed_number.h"
#include "platform/up_down.h"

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

LayoutSelection::LayoutSelection(const MainWindowContext& context, QWidget* client, ToleranceBox& tolerances)
    : QObject(context.window), c_(context), m_(context.m), f_(context.f), client_(client), tolerances_(tolerances)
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
    const Treffer t = TrefferTest(m_, p.x(), p.y(), c_.session.einstellungen().NormCheck);
    druckTraf_ = m_.SelAktiv;
    if (t.toleranz) {
        tolerances_.showTarget(t.toleranz->gruppe, t.toleranz->nummer);
        ToleranzenNeuAnwenden(m_, t.toleranz->ersteFlaeche, t.toleranz->weitereFlaechen);
    }
    if (!t.auswahlGeaendert) return;
    if (const auto texte = AuswahlAnzeige(m_, decimalSeparator())) showSelection(f_, *texte);
    f_.ValueChange->setVisible(m_.SelAktiv);
    f_.PosTab->setVisible(m_.SelAktiv);
    f_.ValueChange->setPosition(0);
    c_.invalidate();
}

void LayoutSelection::FormMouseMove(QPoint p)
{
    if (mausGedrueckt_ && f_.BearbButton->isChecked()) zug_ = p;
}

void LayoutSelection::FormMouseUp(Qt::MouseButton button, QPoint p)
{
    mausGedrueckt_ = false;
    m_.UrsprungX += zug_.x() - zugStart_.x();
    m_.UrsprungY += zug_.y() - zugStart_.y();
    zugStart_ = zug_;
    if (button == Qt::LeftButton) {
        const bool setztPunkt = f_.MessButton->isChecked() && druckTraf_ == false;
        druckTraf_.reset();
        if (setztPunkt) showSelection(f_, SetzeMesspunkt(m_, p.x(), p.y(), decimalSeparator()));
    }
    c_.invalidate();
}

void LayoutSelection::FormContextPopup()
{
    m_.LupeAn = !m_.LupeAn;
    c_.invalidate();
}

} // namespace kv
