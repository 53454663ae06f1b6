#include "engine/initialize.h"

#include "engine/model/coefficients.h"
#include "engine/optics/paraxial.h"

namespace kv {

namespace {

struct SurfaceRow {
    double radius, abstand, index, grenz;
    const char* medium;
};

// Gives the three colour slots one index, so the row has no dispersion. Richtung takes the index
// itself and is a pure sign only while callers pass 1 or -1.
void setRow(Model& m, int i, const SurfaceRow& r)
{
    m.Radius[i] = r.radius;
    m.Abstand[i] = r.abstand;
    m.Brechz[i][1] = m.Brechz[i][2] = m.Brechz[i][3] = r.index;
    m.Deform[i] = 0;
    m.Winkel[i] = 0;
    m.Grenz[i] = r.grenz;
    m.Medium[i] = r.medium;
    m.Richtung[i] = r.index;
}

} // namespace

void Initialize(Model& m, UiHooks& ui)
{
    ui.placeCornerBoxes();

    m.AnzFl = 1;
    m.FokusVersatz = 0;
    m.Asph1[1] = m.Asph2[1] = m.Asph3[1] = m.Asph4[1] = 0;
    m.NeutrZone[1] = 0;
    // A corrector factor left from the previous system would otherwise stay on the mirror,
    // whose third-order term then divides by n-1 = 0.
    m.SchmidtFakt[1] = 0;
    m.HoehenFaktor[1] = 1.0;
    m.MaxStrahlHoehe[1] = 0;
    m.NLAbwRot[1] = m.NLAbwGruen[1] = m.NLAbwBlau[1] = false;
    m.Gruppe[1] = false;

    m.SystemGeaendert = true;
    m.ZielEbene = false;
    m.GlasUebernommen = false;
    m.FokusSchritt = 1e-5;
    m.ZonenSchritte = 80;
    m.PSFFarbNr = 3;
    m.PSFDurchm = 40;
    m.PSFKontrast = 18;
    m.PSFOrdnung = 3;
    m.Apodisation = 0;
    m.Aufloesung = 1;
    m.SchrittFaktor = 1.0;
    m.LupenFaktor = 2;
    m.LayoutMass = 1.0;
    m.LupenMass = 1.0;
    m.GrafMass = 1.0;
    m.UrsprungX = -10000;
    m.UrsprungY = -10000;
    m.ZonenHoehe = 0;
    m.ZonenFlaeche = 0;
    m.SelGruppeNr = 1;
    m.AnzLuftFl = 0;
    m.AnzGlasFl = 0;
    m.LuftFl[0] = 0;
    m.ZonenWinkel[0] = 0;
    m.Lambda = {0.6562725, 0.4358343, 0.546074};

    StDefBool(m);
    m.SelAktiv = true;
    ui.resetValueChange();

    m.SysTitel = " ";
    m.SysAutor = " ";
    m.Brennweite = m.Brennweite0 = 1000;
    m.OeffZahl = m.OeffZahl0 = 10;
    m.MaxWinkel = 1.0;
    m.AnzStreben = 0;
    m.EPf = 0;
    m.ObjWeite = kInfinite;

    setRow(m, 0, {kInfinite, 0, 1, 1.01, "Luft/Blende"});
    setRow(m, 1, {-2, -1, -1, 1.05, "Luft "});
    setRow(m, 2, {kInfinite, 1, -1, 1.02, " "});
    SetzeKoef(m, 1, {});

    RechneParaxial(m);
}

void Initialize(Model& m)
{
    UiHooks none;
    Initialize(m, none);
}

} // namespace kv
