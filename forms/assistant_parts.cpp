#include "forms/assistant_parts.h"

#include "engine/synthesis/rahmen.h"
#include "forms/form_parts.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv::forms {

void systemFelder(QWidget* parent, SystemFelder& f, int left, int top)
{
    const int edit = left + 64;
    f.BrennEdit = beschriftet(parent, QStringLiteral("f/mm"), "BrennEdit", left, edit, top, 73);
    f.OffEdit = beschriftet(parent, QStringLiteral("Blende"), "OffEdit", left, edit, top + 28, 73);
    f.FeldEdit = beschriftet(parent, QStringLiteral("Feld/°"), "FeldEdit", left, edit, top + 56, 73);
    f.MassEdit = beschriftet(parent, QStringLiteral("Massstab"), "MassEdit", left, edit, top + 84, 73);
}

void zeigeRahmen(const SystemFelder& f, const RahmenVorgabe& v)
{
    zeigeVorgabe(f.BrennEdit, v.brennweite);
    zeigeVorgabe(f.OffEdit, v.blende);
    zeigeVorgabe(f.FeldEdit, v.feld);
    zeigeVorgabe(f.MassEdit, v.massstab);
}

void zeigeVorgabe(QLineEdit* feld, const Vorgabe& v)
{
    feld->setText(fixedText(v.wert, v.praezision, v.dezimalen));
}

void knoepfe(QWidget* parent, Knoepfe& k, int left, int top)
{
    // The pair takes 162 px: two buttons of 75 px and a gap of 12. From left = 350 the right one
    // ends at 512.
    k.CancBut = button(parent, "CancBut", QStringLiteral("Cancel"), left, top, 75, 25);
    k.okBut = button(parent, "okBut", QStringLiteral("ok"), left + 87, top, 75, 25);
}

QLineEdit* beschriftet(QWidget* parent, const QString& caption, const char* name, int labelLeft, int editLeft,
                       int top, int width)
{
    label(parent, caption, labelLeft, top + 4);
    QLineEdit* e = edit(parent, name, editLeft, top, width);
    // The name messages give the field: its caption without a closing colon.
    e->setAccessibleName(caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption);
    return e;
}

} // namespace kv::forms
