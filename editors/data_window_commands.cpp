// The editor's commands: tab change, surface kind, insert, delete, update, glass choice, OK
// and Cancel.
#include "editors/data_window.h"

#include "editors/schott_window.h"
#include "engine/editing/editor_surfaces.h"
#include "engine/editing/focal_length_update.h"
#include "engine/start.h"
#include "platform/memo_lines.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>

namespace kv {

void DataWindow::SurfaceControlChange(int tab)
{
    const int left = p_.AktFlaeche;
    try {
        EditorFelder f = felder();
        TabWechseln(p_, f, tab, normiert(), separator());
        zeige(f);
    } catch (...) {
        // A row that cannot be stored stays shown.
        const QSignalBlocker block(f_.SurfaceTabs);
        f_.SurfaceTabs->setCurrentIndex(left);
        throw;
    }
}

void DataWindow::SurfKindClick()
{
    const int shown = FlaechenartVon(p_, p_.AktFlaeche);
    try {
        EditorFelder f = felder();
        FlaechenartWaehlen(p_, f, f_.SurfaceTabs->currentIndex(), f.SurfKind, normiert(), separator());
        if (f_.SurfaceTabs->currentIndex() < 1) f.SurfKind = shown; // the entrance row has no kind
        zeige(f);
    } catch (...) {
        const QSignalBlocker block(f_.SurfKind);
        f_.SurfKind->setItemIndex(shown);
        throw;
    }
}

void DataWindow::InsButtonClick()
{
    EditorFelder f = felder();
    const int neu = FlaecheEinfuegen(p_, f, f_.SurfaceTabs->currentIndex(), normiert(), separator());
    zeigeTabs(neu);
    zeige(f);
}

void DataWindow::DelButtonClick()
{
    EditorFelder f = felder();
    const int neu = FlaecheLoeschen(p_, f, f_.SurfaceTabs->currentIndex(), normiert(), separator());
    zeigeTabs(neu);
    zeige(f);
}

void DataWindow::AktButtonClick()
{
    EditorFelder f = felder();
    Aktualisieren(p_, f, normiert(), separator());
    zeige(f);
}

void DataWindow::MediaButtonClick()
{
    // The row's fields are stored first; the catalogue's OK then fills the row.
    EditorFelder f = felder();
    TabWechseln(p_, f, f_.SurfaceTabs->currentIndex(), normiert(), separator());
    zeige(f);
    u_.schott.chooseForEditor(*this);
}

void DataWindow::okBtnClick()
{
    // Everything is computed on a copy: a field that is no number, or an update that refuses,
    // commits nothing.
    const bool design = normiert();
    EditorPuffer q = p_;
    EditorFelder f = felder();
    q.BufMemo = memoLines(u_.descrMemo.toPlainText());
    EditToBuf(f, q, design, separator());
    if (f_.AktCheck->isChecked()) Aktualisieren(q, f, design, separator());
    Aktualisieren(q, f, design, separator());
    BufToData(q, m_, design);
    p_ = std::move(q);
    zeige(f);
    m_.SystemGeaendert = true;
    m_.PSFGeaendert = true;
    u_.descrWindow.hide();
    Start(m_, u_.settings, u_.mainWindow);
    u_.mainWindow.invalidateMainWindow();
    close();
}

void DataWindow::CancelBtnClick()
{
    ladePuffer();
    u_.descrWindow.hide();
    close();
}

} // namespace kv
