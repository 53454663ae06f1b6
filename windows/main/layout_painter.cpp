#include "windows/main/layout_painter.h"

#include "engine/layout/aberration_plots.h"
#include "engine/base/angles.h"
#include "engine/base/checked.h"
#include "engine/layout/layout_geometry.h"
#include "engine/trace/meridian.h"
#include "engine/optics/paraxial.h"
#include "engine/model/pupil_grid.h"
#include "engine/layout/surface_outline.h"
#include "platform/colours.h"

#include <cmath>
#include <numbers>

namespace kv {

namespace {

const QColor kRot(0xFF, 0x00, 0x00);
const QColor kBlau(0x00, 0x00, 0xFF);
const QColor kGruen(0x00, 0x80, 0x00);
const QColor kLimone(0x00, 0xFF, 0x00);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kPetrol(0x00, 0x80, 0x80);
const QColor kGelb(0xFF, 0xFF, 0x00);
const QColor kFuchsie(0xFF, 0x00, 0xFF);
const QColor kWeiss(0xFF, 0xFF, 0xFF);
const QColor kGrau(0x80, 0x80, 0x80);
const QColor kHimmelblau(0xA6, 0xCA, 0xF0);

constexpr int kStrahlStartX = 10; // the fans and the zone ray come in from the left edge

class LayoutZeichner {
public:
    LayoutZeichner(Model& m, Canvas& c, QSize client, const LayoutBedienung& b, LayoutZiel ziel, UiHooks& ui)
        : m_(m), c_(c), client_(client), b_(b), bild_(ziel == LayoutZiel::Bild), ui_(ui)
    {
    }

    LayoutErgebnis zeichne()
    {
        c_.setBrushColour(buttonFaceColour());
        c_.fillRect(0, 0, client_.width(), client_.height());
        if (!stufe([this] {
                RechneParaxial(m_);
                m_.Abstand[m_.AnzFl] = m_.SchnittweiteParax;
            }))
            return std::move(e_);
        stufe([this] {
            Meridian(m_);
            plots();
        });
        if (!stufe([this] { RechneKoord(m_, ui_); })) return std::move(e_);
        e_.berechnet = true;
        stufe([this] { layout(); });
        return std::move(e_);
    }

private:
    // Runs one stage; its failure is kept (the first one only) and ends the stage.
    template <class F>
    bool stufe(F&& f)
    {
        try {
            f();
            return true;
        } catch (...) {
            if (!e_.fehler) e_.fehler = std::current_exception();
            return false;
        }
    }

    void linie(int x1, int y1, int x2, int y2)
    {
        c_.moveTo(x1, y1);
        c_.lineTo(x2, y2);
    }
    void kreis(int x, int y, int r) { c_.ellipse(x - r, y - r, x + r, y + r); }

    // The LA and OSC plots along the bottom edge; computed in full before anything is drawn.
    void plots()
    {
        if (!FehlerPlotsSichtbar(m_, !bild_)) return;
        const int y0 = client_.height() - 20;
        const FehlerPlots p = RechneFehlerPlots(m_, y0);
        const QColor achsen = p.fein ? kGrau : kWeiss;
        c_.setPenColour(achsen);
        for (const int mitte : {kLAAchseX, kOSCAchseX}) {
            linie(mitte - 50, y0, mitte + 50, y0);
            linie(mitte, y0, mitte, y0 - kPlotHoehe);
        }
        c_.setFontColour(achsen);
        c_.textOut(252, y0 + 5, QStringLiteral("LA"));
        c_.textOut(448, y0 + 5, QStringLiteral("OSC"));
        const QColor farben[] = {{}, kRot, kBlau, kGruen};
        for (int c = 1; c <= 3; ++c) {
            c_.setPenColour(farben[c]);
            for (std::size_t z = 1; z < p.LA[c].size(); ++z) {
                linie(p.LA[c][z - 1].x, p.LA[c][z - 1].y, p.LA[c][z].x, p.LA[c][z].y);
                linie(p.OSC[c][z - 1].x, p.OSC[c][z - 1].y, p.OSC[c][z].x, p.OSC[c][z].y);
            }
        }
    }

    void layout()
    {
        const LayoutGeometrie& g = m_.Layout;
        if (!bild_) achse(kStrahlStartX);
        m_.Layout.PupillenRadius = store(ZonenPupillenRadius(m_, m_.Raster.AnzZonen));
        if (m_.SelZone) zonenstrahl();
        faecher();
        if (bild_) achse(g.AchseX);
        flaechen();
        if (!m_.SelZone) m_.ZonenFlaeche = 0;
        messmarken();
    }

    // The folded axis through the vertices; a selected tilt or distance shows on its segments.
    void achse(int startX)
    {
        const LayoutGeometrie& g = m_.Layout;
        c_.moveTo(startX, g.AchseY);
        for (int i = 1; i <= m_.AnzFl + 1; ++i) {
            if (m_.SelWinkel && (m_.SelWinkelNr == i || m_.SelWinkelNr == i - 1))
                c_.setPenColour(kGelb);
            else if (m_.SelAbstand && m_.SelAbstandNr == i - 1)
                c_.setPenColour(kWeiss);
            else
                c_.setPenColour(kPetrol);
            c_.lineTo(g.ScheitelX[i], g.ScheitelY[i]);
        }
    }

    // Layout ray [e][f] from its start point at the left edge, aimed at angle theta through its
    // point on surface 1, on through every surface.
    void strahl(int e, int f, Real theta)
    {
        LayoutGeometrie& g = m_.Layout;
        auto& x = g.PixStrahlX[e][f];
        auto& y = g.PixStrahlY[e][f];
        x[0] = kStrahlStartX;
        y[0] = roundToInt(static_cast<Real>(Tan(store(theta))) * (static_cast<Real>(x[1]) - kStrahlStartX) + y[1]);
        c_.moveTo(x[0], y[0]);
        for (int i = 1; i <= m_.AnzFl + 1; ++i) c_.lineTo(x[i], y[i]);
    }

    void zonenstrahl()
    {
        c_.setPenColour(kFuchsie);
        strahl(0, 3, std::numbers::pi_v<Real> * m_.MarkWinkel / 180);
        RechneZonenWinkel(m_, !bild_);
        e_.zonenTexte = RechneZonenTexte(m_, bild_ ? 1.0 : m_.NormFaktor, m_.Layout.PupillenRadius, b_.separator);
    }

    // The fans of the fields -MaxWinkel, 0, +MaxWinkel, each with its two pupil edges.
    void faecher()
    {
        for (int f = 0; f <= 2; ++f) {
            c_.setPenColour(b_.markierterFaecher == f ? infoBackgroundColour() : kGrau);
            for (int e = 0; e <= 1; ++e) {
                const Real theta = div((2 * e - 1) * static_cast<Real>(m_.Layout.PupillenRadius), m_.ObjWeite) +
                                   (f - 1) * std::numbers::pi_v<Real> * m_.MaxWinkel / 180;
                strahl(e, f, theta);
            }
        }
    }

    bool hervorgehoben(int i) const
    {
        const bool auswahl = bild_ ? m_.SelRadius : m_.SelRadius || m_.SelWinkel;
        return auswahl && (i == m_.SelFlaeche || i == m_.SelFlaeche + m_.SelGruppeAnz);
    }

    QColor flaechenFarbe(int i) const
    {
        const bool h = hervorgehoben(i);
        if (!bild_ && i == m_.AnzFl + 1) return h ? kLimone : kPetrol;
        if (IstSpiegel(m_, i)) return h ? kFuchsie : kRot;
        return h ? kAqua : kBlau;
    }

    void flaechen()
    {
        const LayoutGeometrie& g = m_.Layout;
        c_.moveTo(g.AchseX, g.AchseY);
        PixelPunkt vorMinus, vorPlus; // the ends of the last drawn surface
        for (int i = 1; i <= m_.AnzFl + 1; ++i) {
            if (NurMitZonenstrahl(m_, i) && !m_.SelZone) continue;
            const FlaechenUmriss u = RechneFlaechenUmriss(m_, i);
            if (std::fabs(m_.Brechz[i - 1][3]) != 1) {
                // Glass before the surface: the lens edges join the ends on the same side, which
                // have the same names when the radii have the same sign.
                c_.setPenColour(bild_ ? kBlau : kHimmelblau);
                const bool gleichsinnig = m_.Radius[i] * m_.Radius[i - 1] > 0;
                const PixelPunkt& zuMinus = gleichsinnig ? vorMinus : vorPlus;
                const PixelPunkt& zuPlus = gleichsinnig ? vorPlus : vorMinus;
                linie(u.minus.x, u.minus.y, zuMinus.x, zuMinus.y);
                linie(u.plus.x, u.plus.y, zuPlus.x, zuPlus.y);
            }
            c_.setPenColour(flaechenFarbe(i));
            if (u.eben)
                linie(u.plus.x, u.plus.y, u.minus.x, u.minus.y);
            else
                c_.arc(u.mitte.x - u.r, u.mitte.y - u.r, u.mitte.x + u.r, u.mitte.y + u.r, u.minus.x, u.minus.y,
                       u.plus.x, u.plus.y);
            if (m_.Grenz[i] < 1) {
                c_.setPenColour(kRot);
                kreis(u.minus.x, u.minus.y, 2);
                kreis(u.plus.x, u.plus.y, 2);
            }
            vorMinus = u.minus;
            vorPlus = u.plus;
        }
    }

    // The measuring points and the line between them. MessX1 >= 0 while only the first point is
    // set; after the second it holds the negated first point. Start sets both points to -1:
    // nothing is measured yet.
    void messmarken()
    {
        if (!bild_ && b_.messModus) m_.SelAktiv = false;
        if (m_.SelAktiv || !(bild_ || b_.messModus)) return;
        if (m_.MessX1 < 0 && m_.MessX2 < 0) return;
        c_.setPenColour(kRot);
        if (m_.MessX1 >= 0) {
            kreis(m_.MessX1, m_.MessY1, 4);
            return;
        }
        kreis(-m_.MessX1, -m_.MessY1, 4);
        kreis(m_.MessX2, m_.MessY2, 4);
        c_.setPenColour(kFuchsie);
        linie(-m_.MessX1, -m_.MessY1, m_.MessX2, m_.MessY2);
    }

    Model& m_;
    Canvas& c_;
    QSize client_;
    const LayoutBedienung& b_;
    bool bild_;
    UiHooks& ui_;
    LayoutErgebnis e_;
};

} // namespace

LayoutErgebnis ZeichneLayout(Model& m, Canvas& canvas, QSize client, const LayoutBedienung& bedienung,
                             LayoutZiel ziel, UiHooks& ui)
{
    return LayoutZeichner(m, canvas, client, bedienung, ziel, ui).zeichne();
}

} // namespace kv
