#include "session/layout_commands.h"

#include "engine/editing/step_edits.h"
#include "engine/editing/tolerances.h"
#include "engine/layout/layout_hit_test.h"
#include "engine/layout/measuring.h"
#include "engine/layout/selection_box_texts.h"
#include "session/session.h"

#include <memory>

namespace kv {

namespace {

void apply(Model& m, ToleranceField field, double value)
{
    switch (field) {
    case ToleranceField::Dx: SetzeVerschiebung(m, Verschiebung::Dx, value); break;
    case ToleranceField::Dy: SetzeVerschiebung(m, Verschiebung::Dy, value); break;
    case ToleranceField::Dz: SetzeVerschiebung(m, Verschiebung::Dz, value); break;
    case ToleranceField::Dw: SetzeKippung(m, value); break;
    }
}

} // namespace

LayoutVorlauf LayoutCommands::paintStages(LayoutZiel ziel, const LayoutBedienung& bedienung, int clientHeight)
{
    Model& m = s_.model();
    SetzeNormFaktor(m, s_.einstellungen().NormCheck);
    return RechneLayoutVorlauf(m, ziel, bedienung, clientHeight, s_.hooks());
}

void LayoutCommands::requestPicture()
{
    s_.model().LayoutExport = true;
}

void LayoutCommands::pictureDone()
{
    s_.model().LayoutExport = false;
}

bool LayoutCommands::press(int x, int y)
{
    Model& m = s_.model();
    MainView& main = *s_.views().main;
    const Treffer t = TrefferTest(m, x, y, s_.einstellungen().NormCheck);
    const bool traf = m.SelAktiv;
    if (t.toleranz) {
        main.showToleranceTarget(t.toleranz->gruppe, t.toleranz->nummer);
        ToleranzenNeuAnwenden(m, t.toleranz->ersteFlaeche, t.toleranz->weitereFlaechen);
    }
    if (!t.auswahlGeaendert) return traf;
    if (const auto texte = AuswahlAnzeige(m, s_.environment().decimalSeparator())) main.showSelection(*texte);
    main.showSelectionArrows(m.SelAktiv);
    main.invalidateMainWindow();
    return traf;
}

void LayoutCommands::release(int dx, int dy, std::optional<Pixel> messpunkt)
{
    Model& m = s_.model();
    m.UrsprungX += dx;
    m.UrsprungY += dy;
    if (messpunkt)
        s_.views().main->showSelection(
            SetzeMesspunkt(m, messpunkt->x, messpunkt->y, s_.environment().decimalSeparator()));
    s_.views().main->invalidateMainWindow();
}

void LayoutCommands::toggleMagnifier()
{
    Model& m = s_.model();
    m.LupeAn = !m.LupeAn;
    s_.views().main->invalidateMainWindow();
}

void LayoutCommands::stepValue(bool up)
{
    WertSchritt(s_.model(), up, s_.einstellungen().NormCheck);
    showSelectedValue();
    s_.views().main->invalidateMainWindow();
}

void LayoutCommands::stepPosition(int d)
{
    Model& m = s_.model();
    if (PositionsSchritt(m, d, s_.einstellungen().NormCheck)) s_.views().main->showToleranceTarget(false, m.SelFlaeche);
    showSelectedValue();
    s_.views().main->invalidateMainWindow();
}

void LayoutCommands::normalise()
{
    Normieren(s_.model(), s_.hooks());
}

void LayoutCommands::showSelectedValue()
{
    const Model& m = s_.model();
    if (!HatAuswahlWert(m)) return;
    const auto texte = AuswahlAnzeige(m, s_.environment().decimalSeparator());
    if (texte) s_.views().main->showSelection(*texte);
}

void LayoutCommands::resetTolerances()
{
    ToleranzenZuruecksetzen(s_.model());
}

void LayoutCommands::toleranceBoxShown(bool shown)
{
    Model& m = s_.model();
    m.TolAnalyse = shown;
    if (shown) return;
    m.SystemGeaendert = true;
    // What the fields' handlers would do for the zeros: the spot window shows the unshifted
    // system too.
    systemChanged();
}

void LayoutCommands::setTolerance(ToleranceField field, double value)
{
    const auto probe = std::make_unique<Model>(s_.model());
    apply(*probe, field, value);
    s_.views().probe->pruefe(*probe, s_.settingsSource(), Systemprobe::Art::Neuzeichnen);
    apply(s_.model(), field, value);
    systemChanged();
}

void LayoutCommands::systemChanged()
{
    s_.views().main->invalidateMainWindow();
    s_.views().spot->repaint();
}

} // namespace kv
