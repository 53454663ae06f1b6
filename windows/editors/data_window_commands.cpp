// The editor's commands: tab change, surface kind, insert, delete, update, glass choice, OK
// and Cancel. Each hands the fields to the session; what the window keeps of a failure is what
// its tabs and kind group show.
#include "windows/editors/data_window.h"

#include "engine/base/number_format.h"
#include "engine/editing/editor_buffers.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QTabBar>

namespace kv {

void DataWindow::SurfaceControlChange(int tab)
{
    const int left = s_.editor().puffer().AktFlaeche;
    try {
        s_.editor().changeTab(fields(), tab);
    } catch (...) {
        // A row that cannot be stored stays shown.
        const QSignalBlocker block(f_.SurfaceTabs);
        f_.SurfaceTabs->setCurrentIndex(left);
        throw;
    }
}

void DataWindow::SurfKindClick()
{
    const EditorPuffer& p = s_.editor().puffer();
    const int shown = FlaechenartVon(p, p.AktFlaeche);
    try {
        s_.editor().chooseSurfaceKind(fields(), f_.SurfaceTabs->currentIndex());
    } catch (...) {
        const QSignalBlocker block(f_.SurfKind);
        f_.SurfKind->setItemIndex(shown);
        throw;
    }
}

void DataWindow::InsButtonClick()
{
    s_.editor().insert(fields(), f_.SurfaceTabs->currentIndex());
}

void DataWindow::DelButtonClick()
{
    s_.editor().remove(fields(), f_.SurfaceTabs->currentIndex());
}

void DataWindow::AktButtonClick()
{
    meldeNichtErreicht(s_.editor().update(fields()));
}

void DataWindow::meldeNichtErreicht(const Aktualisierung& a)
{
    if (a.erreicht) return;
    const char sep = separator();
    guard_.dialogs().showMessage(
        this, QStringLiteral("Die Brennweite %1 mm ist nach 50 Durchläufen nicht erreicht; das System hat %2 mm.")
                  .arg(QString::fromStdString(formatFixed(s_.editor().puffer().BufBrennweite, 7, 5, sep)),
                       QString::fromStdString(formatFixed(a.brennweite, 7, 5, sep))));
}

void DataWindow::MediaButtonClick()
{
    s_.editor().chooseGlass(fields(), f_.SurfaceTabs->currentIndex());
}

void DataWindow::okBtnClick()
{
    meldeNichtErreicht(s_.editor().ok(fields(), f_.AktCheck->isChecked()));
    close();
}

void DataWindow::CancelBtnClick()
{
    s_.editor().cancel();
    close();
}

} // namespace kv
