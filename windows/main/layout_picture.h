#pragma once
// What the layout picture adds to the drawing of the layout: the data boxes' contents as text
// blocks, the window title, the system's description and the window icon.
#include "engine/model/model.h"
#include "forms/main_form.h"
#include "platform/canvas.h"

#include <QImage>
#include <QString>

namespace kv {

// The texts stand in a font of 8 points with their top-left corner at their points; each takes
// the font colour of the field it belongs to, and the fields' texts as they stand. Of the
// system's title, author and description only what can show within `breite` pixels is drawn.
void ZeichneBildTexte(Canvas& canvas, const forms::MainForm& f, const Model& m, const QString& fensterTitel,
                      const QImage& symbol, int breite);

} // namespace kv
