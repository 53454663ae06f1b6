#pragma once
// The layout of the main window as the paint's stages left it: the two aberration plots, the
// folded axis, the zone ray, the three fans, the surfaces with their lens edges and limit
// marks, and the measuring marks. One routine draws the client area and the layout picture;
// the picture's differences are switched by its target.
#include "engine/layout/layout_stages.h"
#include "engine/model/model.h"
#include "platform/canvas.h"

#include <QSize>

namespace kv {

// Draws onto `canvas` over a client area of size `client` what the stages `vorlauf` of the same
// target computed, as far as they reached.
void ZeichneLayout(const Model& m, Canvas& canvas, QSize client, const LayoutBedienung& bedienung, LayoutZiel ziel,
                   const LayoutVorlauf& vorlauf);

} // namespace kv
