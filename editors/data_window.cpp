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
    placeFrame(*this, atRightEdgeCentred);
}

} // namespace kv
