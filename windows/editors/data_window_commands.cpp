// The editor's commands: tab change, surface kind, insert, delete, update, glass choice, OK
// and Cancel.
#include "windows/editors/data_window.h"

#include "windows/editors/schott_window.h"
#include "engine/base/field_refusal.h"
#include "engine/base/number_format.h"
#include "engine/editing/editor_buffers.h"
#include "engine/editing/editor_surfaces.h"
#include "engine/start.h"
#include "platform/memo_lines.h"
#include "platform/model_text.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>

#include <memory>
#include <optional>
#include <vector>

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
    const Aktualisierung a = Aktualisieren(p_, f, normiert(), separator());
    zeige(f);
    meldeNichtErreicht(a);
}

void DataWindow::meldeNichtErreicht(const Aktualisierung& a)
{
    if (a.erreicht) return;
    const char sep = separator();
    guard_.dialogs().showMessage(
        this, QStringLiteral("Die Brennweite %1 mm ist nach 50 Durchläufen nicht erreicht; das System hat %2 mm.")
                  .arg(QString::fromStdString(formatFixed(p_.BufBrennweite, 7, 5, sep)),
                       QString::fromStdString(formatFixed(a.brennweite, 7, 5, sep))));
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
    // Everything is computed on copies, and the system it gives must compute, paint and save
    // before anything is committed: a field that is no number, an update that refuses or a
    // system the program cannot use commits nothing, the editor stays open with what was typed,
    // and the field to blame is named.
    const bool design = normiert();
    const char sep = separator();
    const bool zweimal = f_.AktCheck->isChecked();
    const EditorFelder getippt = felder();
    const std::vector<std::string> memo = memoLines(u_.descrMemo.toPlainText());

    // The fields the user changed since the row and the system values were shown.
    EditorPuffer gezeigtePuffer = p_;
    EditorFelder gezeigt = getippt;
    BufToEdit(gezeigtePuffer, p_.AktFlaeche, design, sep, gezeigt);
    std::vector<std::string EditorFelder::*> geaendert;
    std::vector<GeaendertesFeld> namen;
    for (const GelesenesFeld& feld : kGeleseneFelder) {
        if (getippt.*feld.text == gezeigt.*feld.text) continue;
        geaendert.push_back(feld.text);
        namen.push_back({feld.name, fromModelText(getippt.*feld.text).toStdString()});
    }

    struct Uebernahme {
        EditorPuffer q;
        EditorFelder f;
        Aktualisierung a;
    };
    std::optional<Uebernahme> neu;
    NenneFeld(namen, [&](std::size_t n) {
        EditorFelder f = getippt;
        for (std::size_t k = 0; k < n; ++k) f.*geaendert[k] = gezeigt.*geaendert[k];
        EditorPuffer q = p_;
        q.BufMemo = memo;
        EditToBuf(f, q, design, sep);
        if (zweimal) Aktualisieren(q, f, design, sep);
        const Aktualisierung a = Aktualisieren(q, f, design, sep);
        const auto probe = std::make_unique<Model>(m_);
        BufToData(q, *probe, design);
        u_.probe.pruefe(*probe, u_.settings, Systemprobe::Art::NachStart);
        if (n == 0) neu = Uebernahme{std::move(q), std::move(f), a};
    });

    const auto vorher = std::make_unique<Model>(m_);
    try {
        BufToData(neu->q, m_, design);
        m_.SystemGeaendert = true;
        m_.PSFGeaendert = true;
        Start(m_, u_.settings, u_.mainWindow);
    } catch (...) {
        m_ = *vorher;
        throw;
    }
    p_ = std::move(neu->q);
    zeige(neu->f);
    u_.descrWindow.hide();
    u_.mainWindow.invalidateMainWindow();
    meldeNichtErreicht(neu->a);
    close();
}

void DataWindow::CancelBtnClick()
{
    ladePuffer();
    u_.descrWindow.hide();
    close();
}

} // namespace kv
