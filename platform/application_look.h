#pragma once
// The one look of the program: the Fusion style, the fixed system colours and one fixed
// application font, so that windows and pictures are the same everywhere.
#include <QFont>

class QApplication;

namespace kv {

void applyApplicationLook(QApplication& app);

// The program's font: DejaVu Sans Condensed, 11 pixels high (the forms' 8-point font), with
// vertical hinting only, so that text widths do not depend on the display's hinting.
QFont applicationFont();

// The read-only number fields' font: the application font with narrower glyphs, so that the
// longest number format ("1000.00000" of a 49-pixel field) fits its field.
QFont numberFieldFont();

// The font of the tool bar's short captions ("C+", "grün"), narrow enough for 23-pixel buttons.
QFont captionButtonFont();

} // namespace kv
