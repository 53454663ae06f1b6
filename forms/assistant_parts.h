#pragma once
// The pieces every design assistant's layout is built from.
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace kv {
struct RahmenVorgabe;
struct Vorgabe;
} // namespace kv

namespace kv::forms {

// "f/mm", "Blende", "Feld/°" and "Massstab", one below the other.
struct SystemFelder {
    QLineEdit *BrennEdit = nullptr, *OffEdit = nullptr, *FeldEdit = nullptr, *MassEdit = nullptr;
};
// The four rows start at (left, top), 28 px apart; labels at `left`, edits at `left` + 64.
void systemFelder(QWidget* parent, SystemFelder& f, int left, int top);
// The four fields' default texts.
void zeigeRahmen(const SystemFelder& f, const RahmenVorgabe& v);

// A field's default text: the value in its fixed-point format, with the user's decimal separator.
void zeigeVorgabe(QLineEdit* feld, const Vorgabe& v);

// "Cancel" and "ok", side by side from (left, top).
struct Knoepfe {
    QPushButton *CancBut = nullptr, *okBut = nullptr;
};
void knoepfe(QWidget* parent, Knoepfe& k, int left, int top);

// An edit with its caption to the left: the label at (labelLeft, top + 4), the edit at (editLeft, top).
// The caption also names the edit (its accessible name), as messages name it.
QLineEdit* beschriftet(QWidget* parent, const QString& caption, const char* name, int labelLeft, int editLeft,
                       int top, int width);

} // namespace kv::forms
