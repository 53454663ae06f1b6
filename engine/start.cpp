#include "engine/start.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"
#include "engine/initialize.h"
#include "engine/layout/layout_geometry.h"
#include "engine/model/coefficients.h"
#include "engine/base/number_format.h"
#include "engine/optics/paraxial.h"
#include "engine/model/pupil_grid.h"

#include <algorithm>
#include <numbers>

namespace kv {

namespace {

void resetView(Model& m, UiHooks& ui)
{
    m.FokusVersatz = 0;
    m.MessX1 = m.MessY1 = -1;
    m.MessX2 = m.MessY2 = -1; // no measuring line from an earlier system
    StDefBool(m);
    m.SelAktiv = true;
    m.SelZone = true;
    m.ZonenHoehe = 0;
    ui.resetValueChange();
}

void readSettings(Model& m, const Einstellungen& e, SettingsSource& settings)
{
    SetzeRasterDichte(m.Raster, e.SpotDensBar, m.Aufloesung);
    SetzePSFEinstellungen(m, e);
    m.SpotMass = 50.0 * e.MassBar;
    m.ExportZoom = settings.zahl(&Einstellungen::ZoomBox);
    m.Strahl.Blockiert = false;
    m.SelGruppeNr = 1;
    m.AnzLuftFl = 0;
    m.AnzGlasFl = 0;
    SetzeSchritte(m, settings);
}

// Surfaces followed by glass and by air; GlasZahl[k] counts the glass gaps of the lens element
// that ends at LuftFl[k+1].
void buildSurfaceLists(Model& m)
{
    // Row 0 stands for the end of an imaginary element before the first, so the gap count below
    // holds there too: with glass behind surfaces 1 and 2 and air behind 3, GlasZahl[0] = 3 - 0 -
    // 1 = 2.
    m.LuftFl[0] = 0;
    for (int i = 1; i <= m.AnzFl; ++i) {
        const double n = m.Brechz[i][3];
        // Behind a mirror the index is negative, so air can be 1 or -1. The comparison is exact:
        // 1.0003 would be listed as glass.
        if (n != 1 && n != -1) {
            m.GlasFl[++m.AnzGlasFl] = i;
        } else {
            const int a = ++m.AnzLuftFl;
            m.LuftFl[a] = i;
            m.GlasZahl[a - 1] = i - m.LuftFl[a - 1] - 1;
        }
    }
}

// The lens element that starts the tilt group, when another element follows it. Flags stay
// within the system's surfaces.
void markTiltGroup(Model& m)
{
    // Winkel[0] holds a surface number, not a tilt: the first surface of the group, with 0 or less
    // for no group.
    m.GruppeStart = roundToInt(m.Winkel[0]);
    m.GruppeAktiv = false;
    if (m.GruppeStart <= 0) return;
    // Stops before the last element, so a start inside that one leaves GruppeAktiv false. With
    // LuftFl = 0, 2, 4 a start at 1 matches j = 1 and, as GlasZahl[0] = 1, marks surfaces 1 and 2.
    for (int j = 1; j < m.AnzLuftFl; ++j) {
        if (m.GruppeStart > m.LuftFl[j - 1] && m.GruppeStart <= m.LuftFl[j]) {
            const int last = std::min(m.GruppeStart + m.GlasZahl[j - 1], m.AnzFl);
            for (int i = m.GruppeStart; i <= last; ++i) m.Gruppe[i] = true;
            m.GruppeAktiv = true;
            return;
        }
    }
}

// The image row N+1 behind the last surface, at the paraxial focus.
void appendImageRow(Model& m)
{
    const int n = m.AnzFl;
    m.Fokus = m.BezugsAbstand;
    m.Abstand[0] = 0;
    m.Abstand[n] = m.SchnittweiteParax;
    const int i = n + 1;
    m.Radius[i] = kInfinite;
    m.Abstand[i] = m.Abstand[n];
    m.Brechz[i] = m.Brechz[n];
    m.Richtung[i] = 1;
    m.Deform[i] = 0;
    m.Winkel[i] = 0;
    m.Grenz[i] = 1.2;
    m.Medium[i].clear();
    SetzeKoef(m, i, {});
    const double height = store(2 * static_cast<Real>(m.OeffZahl) * Tan(m.MaxWinkel * std::numbers::pi / 180));
    m.HRel[i] = height;
    m.Layout.MaxHoehePx[i] = height;
}

void resetLayoutView(Model& m, SettingsSource& settings, UiHooks& ui)
{
    m.Layout.AchsRichtung[0] = 0;
    m.Layout.ScheitelPosX[0] = 0;
    m.Layout.ScheitelPosY[0] = 0;
    m.LupeAn = false;
    SetzeLayoutMass(m, settings.zahl(&Einstellungen::SysMassEdit));
    m.Layout.LayoutVersatzX = 0;
    m.Layout.LayoutVersatzY = 0;
    m.UrsprungX = 100;
    m.UrsprungY = ui.clientHeight() / 2;
}

} // namespace

double MarkierungsWinkel(const Model& m, int item)
{
    switch (item) {
    case 0: return -m.MaxWinkel;
    case 1: return 0;
    case 2: return m.MaxWinkel;
    default: return m.MarkWinkel;
    }
}

void ZeigeStatus(const Model& m, UiHooks& ui)
{
    const char sep = ui.decimalSeparator();
    ui.setStatusTexts({formatFixed(m.LayoutMass, 9, 0, sep), formatFixed(m.SchrittFaktor, 9, 0, sep),
                       formatFixed(m.SpotMass, 9, 0, sep), formatFixed(m.PSFOrdnung, 9, 0, sep),
                       formatFixed(m.PSFDurchm, 9, 0, sep), formatExponent(m.FokusSchritt, 2, 1, sep)});
    ui.setDiamStatColour(m.PSFFarbNr);
}

void SetzeLayoutMass(Model& m, double layoutMass)
{
    m.LayoutMass = layoutMass;
    m.GrafMass = m.LayoutMass;
    m.LupenMass = store(static_cast<Real>(m.LupenFaktor) * m.LayoutMass);
}

void SetzeSchritte(Model& m, double rad, double dist, double angle, double bend)
{
    m.RadSchritt = store(static_cast<Real>(rad) * m.SchrittFaktor);
    m.AbstSchritt = store(static_cast<Real>(dist) * m.SchrittFaktor);
    m.WinkelSchritt = store(static_cast<Real>(angle) * m.SchrittFaktor);
    m.BiegSchritt = store(static_cast<Real>(bend) * m.SchrittFaktor);
}

void SetzeSchritte(Model& m, SettingsSource& settings)
{
    const double rad = settings.zahl(&Einstellungen::RadStepEdit);
    const double dist = settings.zahl(&Einstellungen::DistStepEdit);
    const double angle = settings.zahl(&Einstellungen::AngleStepEdit);
    SetzeSchritte(m, rad, dist, angle, settings.zahl(&Einstellungen::BendStepEdit));
}

void SetzePSFEinstellungen(Model& m, const Einstellungen& e)
{
    m.PSFOrdnung = e.OrdBar;
    m.PSFKontrast = e.ContrBar;
    m.PSFDurchm = 2 * e.DiamBar;
    m.Apodisation = static_cast<float>(e.ApodBar / 10.0L);
}

void Start(Model& m, SettingsSource& settings, UiHooks& ui)
{
    resetView(m, ui);
    settings.setZoneDirItem(2);
    const Einstellungen& e = settings.einstellungen();
    readSettings(m, e, settings);
    buildSurfaceLists(m);
    markTiltGroup(m);
    BaueRaster(m.Raster, m.Apodisation, m.AnzStreben);
    m.MarkWinkel = MarkierungsWinkel(m, e.ZoneDirGroup);
    RechneParaxial(m);
    appendImageRow(m);
    resetLayoutView(m, settings, ui);
    RechneKoord(m, ui);
    ui.setSystemCaptions(m.SysTitel, m.SysAutor);
    ZeigeStatus(m, ui);
    ui.showWorkingState(e.NormCheck);
}

} // namespace kv
