#include "editors/data_window.h"

#include "forms/form_parts.h"
#include "platform/placement.h"

namespace kv {

DataWindow::DataWindow()
{
    forms::setupWindow(*this, "DataForm", QStringLiteral("Systemdaten"), QSize(503, 520), true);
}

void DataWindow::FormCreate()
{
    const QSize screen = screenSize();
    move(screen.width() - width() + 4, (screen.height() - height()) / 2);
}

} // namespace kv
