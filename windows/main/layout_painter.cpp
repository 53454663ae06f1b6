#include "windows/main/layout_painter.h"

#include "engine/layout/aberration_plots.h"
#include "platform/colours.h"

#include <cmath>

namespace kv {

namespace {

class LayoutZeichner {
public:
    LayoutZeichner(const Model& m, Canvas& c, QSize client, const LayoutBedienung& b, LayoutZiel ziel,
                   const LayoutVorlauf& v)
        : m_(m), c_(c), client_(client), b_(b), bild_(ziel == LayoutZiel::Bild), v_(v)
    {
    }

    void zeichne()
    {
        c_.setBrushColour(buttonFaceColour());
        c_.fillRect(0, 0, client_.width(), client_.height());
        if (v_.plots) plots(*v_.plots);
        if (v_.berechnet) layout(v_.strahlen);
    }

private:
    void linie(int x1, int y1, int x2, int y2)
    {
        c_.moveTo(x1, y1);
        c_.lineTo(x2, y2);
    }
    void kreis(int x, int y, int r) { c_.ellipse(x - r, y - r, x + r, y + r); }

    // The LA and OSC plots along the bottom edge.
    void plots(const FehlerPlots& p)
    {
        const int y0 = client_.height() - kPlotUntenAbstand;
        const QColor achsen = p.fein ? palette::grey : palette::white;
        c_.setPenColour(achsen);
        for (const int mitte : {kLAAchseX, kOSCAchseX}) {
            linie(mitte - 50, y0, mitte + 50, y0);
            linie(mitte, y0, mitte, y0 - kPlotHoehe);
        }
        c_.setFontColour(achsen);
        c_.textOut(252, y0 + 5, QStringLiteral("LA"));
        c_.textOut(448, y0 + 5, QStringLiteral("OSC"));
        const QColor farben[] = {{}, palette::red, palette::blue, palette::green};
        for (int c = 1; c <= 3; ++c) {
            c_.setPenColour(farben[c]);
            for (std::size_t z = 1; z < p.LA[c].size(); ++z) {
                linie(p.LA[c][z - 1].x, p.LA[c][z - 1].y, p.LA[c][z].x, p.LA[c][z].y);
                linie(p.OSC[c][z - 1].x, p.OSC[c][z - 1].y, p.OSC[c][z].x, p.OSC[c][z].y);
            }
        }
    }

    void layout(const LayoutStrahlen& s)
    {
        const LayoutGeometrie& g = m_.Layout;
        if (!bild_) achse(kLayoutStrahlStartX);
        if (s.zonenstrahl) {
            c_.setPenColour(palette::fuchsia);
            strahl(0, 3);
        }
        for (int k = 0; k < s.faecher; ++k) {
            const int f = k / 2, e = k % 2;
            if (e == 0) c_.setPenColour(b_.markierterFaecher == f ? infoBackgroundColour() : palette::grey);
            strahl(e, f);
        }
        if (bild_ && s.faecher == kLayoutFaecherStrahlen) achse(g.AchseX);
        flaechen(s.flaechen);
        if (s.fertig) messmarken();
    }

    // The folded axis through the vertices; a selected tilt or distance shows on its segments.
    void achse(int startX)
    {
        const LayoutGeometrie& g = m_.Layout;
        c_.moveTo(startX, g.AchseY);
        for (int i = 1; i <= m_.AnzFl + 1; ++i) {
            if (m_.SelWinkel && (m_.SelWinkelNr == i || m_.SelWinkelNr == i - 1))
                c_.setPenColour(palette::yellow);
            else if (m_.SelAbstand && m_.SelAbstandNr == i - 1)
                c_.setPenColour(palette::white);
            else
                c_.setPenColour(palette::teal);
            c_.lineTo(g.ScheitelX[i], g.ScheitelY[i]);
        }
    }

    // Layout ray [e][f] from its start point at the left edge on through every surface.
    void strahl(int e, int f)
    {
        const LayoutGeometrie& g = m_.Layout;
        const auto& x = g.PixStrahlX[e][f];
        const auto& y = g.PixStrahlY[e][f];
        c_.moveTo(x[0], y[0]);
        for (int i = 1; i <= m_.AnzFl + 1; ++i) c_.lineTo(x[i], y[i]);
    }

    bool hervorgehoben(int i) const
    {
        const bool auswahl = bild_ ? m_.SelRadius : m_.SelRadius || m_.SelWinkel;
        return auswahl && (i == m_.SelFlaeche || i == m_.SelFlaeche + m_.SelGruppeAnz);
    }

    QColor flaechenFarbe(int i, FlaechenArt art) const
    {
        const bool h = hervorgehoben(i);
        if (art == FlaechenArt::Bildflaeche) return h ? palette::lime : palette::teal;
        if (art == FlaechenArt::Spiegel) return h ? palette::fuchsia : palette::red;
        return h ? palette::aqua : palette::blue;
    }

    void flaechen(const std::vector<FlaechenStrich>& striche)
    {
        const LayoutGeometrie& g = m_.Layout;
        c_.moveTo(g.AchseX, g.AchseY);
        PixelPunkt vorMinus, vorPlus; // the ends of the last drawn surface
        for (const FlaechenStrich& s : striche) {
            const int i = s.i;
            const FlaechenUmriss& u = s.umriss;
            if (std::fabs(m_.Brechz[i - 1][3]) != 1) {
                // Glass before the surface: the lens edges join the ends on the same side, which
                // have the same names when the radii have the same sign.
                c_.setPenColour(bild_ ? palette::blue : palette::skyBlue);
                const bool gleichsinnig = m_.Radius[i] * m_.Radius[i - 1] > 0;
                const PixelPunkt& zuMinus = gleichsinnig ? vorMinus : vorPlus;
                const PixelPunkt& zuPlus = gleichsinnig ? vorPlus : vorMinus;
                linie(u.minus.x, u.minus.y, zuMinus.x, zuMinus.y);
                linie(u.plus.x, u.plus.y, zuPlus.x, zuPlus.y);
            }
            if (s.art == FlaechenArt::NurKanten) return;
            c_.setPenColour(flaechenFarbe(i, s.art));
            if (u.eben)
                linie(u.plus.x, u.plus.y, u.minus.x, u.minus.y);
            else
                c_.arc(u.mitte.x - u.r, u.mitte.y - u.r, u.mitte.x + u.r, u.mitte.y + u.r, u.minus.x, u.minus.y,
                       u.plus.x, u.plus.y);
            if (m_.Grenz[i] < 1) {
                c_.setPenColour(palette::red);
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
        if (m_.SelAktiv || !(bild_ || b_.messModus)) return;
        if (m_.MessX1 < 0 && m_.MessX2 < 0) return;
        c_.setPenColour(palette::red);
        if (m_.MessX1 >= 0) {
            kreis(m_.MessX1, m_.MessY1, 4);
            return;
        }
        kreis(-m_.MessX1, -m_.MessY1, 4);
        kreis(m_.MessX2, m_.MessY2, 4);
        c_.setPenColour(palette::fuchsia);
        linie(-m_.MessX1, -m_.MessY1, m_.MessX2, m_.MessY2);
    }

    const Model& m_;
    Canvas& c_;
    QSize client_;
    const LayoutBedienung& b_;
    bool bild_;
    const LayoutVorlauf& v_;
};

} // namespace

void ZeichneLayout(const Model& m, Canvas& canvas, QSize client, const LayoutBedienung& bedienung, LayoutZiel ziel,
                   const LayoutVorlauf& vorlauf)
{
    LayoutZeichner(m, canvas, client, bedienung, ziel, vorlauf).zeichne();
}

} // namespace kv
