#include "editors/schott_window.h"

#include "platform/placement.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv {

SchottWindow::SchottWindow()
{
    forms::setupSchottForm(*this, f_);
    placeFrame(*this, QPoint(274, 188));
}

void SchottWindow::enableEntryEditing()
{
    f_.NeuButton->show();
    f_.ChangeButton->show();
    for (QLineEdit* e : {f_.EditCode, f_.EditType, f_.neEdit, f_.veEdit, f_.PFeEdit, f_.B1Edit, f_.B2Edit, f_.B3Edit,
                         f_.C1Edit, f_.C2Edit, f_.C3Edit})
        e->setEnabled(true);
}

} // namespace kv
