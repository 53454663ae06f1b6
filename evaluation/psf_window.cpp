#include "evaluation/psf_window.h"

#include "forms/form_parts.h"
#include "platform/placement.h"

namespace kv {

PsfWindow::PsfWindow(Model& model) : m_(model)
{
    forms::setupWindow(*this, "PSFForm", QStringLiteral("PSF"), QSize(638, 351), true);
}

void PsfWindow::FormCreate()
{
    m_.PSFNeu = true;
    placeFrame(*this, [](QSize screen, QSize frame) { return QPoint(screen.width() - frame.width() + 8, -8); });
}

} // namespace kv
