#include "evaluation/spot_window.h"

#include "forms/form_parts.h"
#include "platform/placement.h"

namespace kv {

SpotWindow::SpotWindow()
{
    forms::setupWindow(*this, "SpotForm", QStringLiteral("Spot Diagramm"), QSize(652, 446), true);
}

void SpotWindow::FormCreate()
{
    // 8 pixels beyond the screen's right edge and 25 beyond its bottom edge.
    placeFrame(*this, [](QSize screen, QSize frame) {
        return QPoint(screen.width() - frame.width() + 8, screen.height() - frame.height() + 25);
    });
}

} // namespace kv
