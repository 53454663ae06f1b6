#include "engine/layout/layout_stages.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"
#include "engine/base/errors.h"
#include "engine/layout/layout_geometry.h"
#include "engine/model/pupil_grid.h"
#include "engine/optics/paraxial.h"
#include "engine/trace/meridian.h"

#include <numbers>
#include <utility>

namespace kv {

namespace {

class LayoutStrahlenRechner {
public:
    LayoutStrahlenRechner(Model& m, LayoutZiel ziel, const LayoutBedienung& b)
        : m_(m), b_(b), bild_(ziel == LayoutZiel::Bild)
    {
    }

    LayoutStrahlen rechne(std::exception_ptr& fehler)
    {
        s_.fertig = Versuche(fehler, [this] {
            m_.Layout.PupillenRadius = store(ZonenPupillenRadius(m_, m_.Raster.AnzZonen));
            if (m_.SelZone) zonenstrahl();
            faecher();
            flaechen();
            if (!m_.SelZone) m_.ZonenFlaeche = 0;
            if (!bild_ && b_.messModus) m_.SelAktiv = false;
        });
        return std::move(s_);
    }

private:
    // The start of layout ray [e][f] at the left edge, aimed at angle theta through its point
    // on surface 1.
    void start(int e, int f, Real theta)
    {
        LayoutGeometrie& g = m_.Layout;
        auto& x = g.PixStrahlX[e][f];
        auto& y = g.PixStrahlY[e][f];
        x[0] = kLayoutStrahlStartX;
        y[0] = roundToInt(static_cast<Real>(Tan(store(theta))) * (static_cast<Real>(x[1]) - kLayoutStrahlStartX) +
                          y[1]);
    }

    void zonenstrahl()
    {
        start(0, 3, std::numbers::pi_v<Real> * m_.MarkWinkel / 180);
        s_.zonenstrahl = true;
        RechneZonenWinkel(m_, !bild_);
        s_.zonenTexte = RechneZonenTexte(m_, bild_ ? 1.0 : m_.NormFaktor, m_.Layout.PupillenRadius, b_.separator);
    }

    // The fans of the fields -MaxWinkel, 0, +MaxWinkel, each with its two pupil edges.
    void faecher()
    {
        for (int f = 0; f <= 2; ++f) {
            for (int e = 0; e <= 1; ++e) {
                const Real theta = div((2 * e - 1) * static_cast<Real>(m_.Layout.PupillenRadius), m_.ObjWeite) +
                                   (f - 1) * std::numbers::pi_v<Real> * m_.MaxWinkel / 180;
                start(e, f, theta);
                ++s_.faecher;
            }
        }
    }

    void flaechen()
    {
        for (int i = 1; i <= m_.AnzFl + 1; ++i) {
            if (NurMitZonenstrahl(m_, i) && !m_.SelZone) continue;
            s_.flaechen.push_back({i, RechneFlaechenUmriss(m_, i), FlaechenArt::NurKanten});
            s_.flaechen.back().art = art(i);
        }
    }

    FlaechenArt art(int i) const
    {
        if (!bild_ && i == m_.AnzFl + 1) return FlaechenArt::Bildflaeche;
        return IstSpiegel(m_, i) ? FlaechenArt::Spiegel : FlaechenArt::Brechend;
    }

    Model& m_;
    const LayoutBedienung& b_;
    bool bild_;
    LayoutStrahlen s_;
};

} // namespace

LayoutStrahlen RechneLayoutStrahlen(Model& m, LayoutZiel ziel, const LayoutBedienung& bedienung,
                                    std::exception_ptr& fehler)
{
    return LayoutStrahlenRechner(m, ziel, bedienung).rechne(fehler);
}

LayoutVorlauf RechneLayoutVorlauf(Model& m, LayoutZiel ziel, const LayoutBedienung& bedienung, int clientHeight,
                                  UiHooks& ui)
{
    LayoutVorlauf v;
    if (!Versuche(v.fehler, [&m] {
            RechneParaxial(m);
            m.Abstand[m.AnzFl] = m.SchnittweiteParax;
        }))
        return v;
    Versuche(v.fehler, [&] {
        Meridian(m);
        if (FehlerPlotsSichtbar(m, ziel == LayoutZiel::Bildschirm))
            v.plots = RechneFehlerPlots(m, clientHeight - kPlotUntenAbstand);
    });
    if (!Versuche(v.fehler, [&] { RechneKoord(m, ui); })) return v;
    v.berechnet = true;
    v.strahlen = RechneLayoutStrahlen(m, ziel, bedienung, v.fehler);
    return v;
}

} // namespace kv
