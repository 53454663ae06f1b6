#include "windows/synthesis/schmidt_cass_window.h"

#include "forms/form_parts.h"

namespace kv {

SchmidtCassWindow::SchmidtCassWindow()
{
    forms::setupWindow(*this, "SchmidtCassForm", QStringLiteral("Schmidt-Cassegrain Synthese"), QSize(441, 321),
                       true);
}

} // namespace kv
