#include "windows/evaluation/psf_painter.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"
#include "platform/colours.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>
#include <numbers>

namespace kv {

QColor grau(int stufe) { return QColor(2 * stufe, 2 * stufe, 2 * stufe); }

namespace {

constexpr double kPi = std::numbers::pi;

// The point where the ray at angle alpha (counter-clockwise from the upward vertical) from
// (cx, cy) crosses the horizontal line 100 pixels above or below the centre; for a horizontal
// ray the point 100 pixels along it. Rays within 1e-5 of the horizontal count as horizontal:
// their crossing lies beyond any canvas and marks the same direction.
QPoint strahlPunkt(double alpha, int cx, int cy)
{
    const double s = std::sin(alpha), c = std::cos(alpha);
    const auto vorzeichen = [](double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    if (std::fabs(c) < 1e-5 * std::fabs(s)) return {cx - 100 * vorzeichen(s), cy};
    return {cx - roundToInt(100 * std::fabs(s / c) * vorzeichen(s)), cy - 100 * vorzeichen(c)};
}

// The samples of layer 1 as rings of width 2 about (cx, cy), one arc per sample over its
// sector: column j lies j·360° / (N + 1) clockwise from the top.
void zeichneIstScheibe(const Model& m, const PSFRaster& psf, Canvas& c, int cx, int cy)
{
    const int R = psf.PSFDurchm, N = psf.AnzAzimutPSF;
    const double delta = 2 * kPi / (N + 1);
    c.setPenWidth(2);
    for (int j = 0; j <= N; ++j) {
        const double a = (N + 1 - j) * delta;
        const QPoint anfang = strahlPunkt(a - delta / 2, cx, cy);
        const QPoint ende = strahlPunkt(a + delta / 2, cx, cy);
        for (int r = 0; r <= R; ++r) {
            c.setPenColour(grau(GrauStufe(psf.PSFFeld[PSFRaster::index(r, j, 1)], m.PSFKontrast)));
            if (r <= kGroessterRing)
                c.arc(cx - r, cy - r, cx + r, cy + r, anfang.x(), anfang.y(), ende.x(), ende.y());
        }
    }
    c.setPenWidth(1);
}

// A circle about (cx, cy) of radius r.
struct Kreis {
    int cx, cy, r;
};

class Zeichner {
public:
    Zeichner(const Model& m, const PSFRaster& psf, Canvas& c, const PSFAnsicht& a, PSFZiel ziel,
             const PSFAnsichtDaten& d)
        : m_(m), psf_(psf), c_(c), a_(a), bild_(ziel == PSFZiel::Bild), d_(d)
    {
    }

    PSFGitterStand zeichne(const PSFBildFuss& fuss)
    {
        using Bis = PSFAnsichtDaten::Bis;
        if (!d_.hat(Bis::Einstellungen)) return {};
        const bool mitPSF = a_.mitPSF();
        c_.setBrushColour(buttonFaceColour());
        c_.fillRect(0, 0, kPSFFensterBreite, kPSFFensterHoehe);
        c_.setPenColour(palette::black);
        c_.setBrushColour(palette::black);
        ellipse({kReferenzX, kReferenzY, kSchwarzeScheibe});

        if (mitPSF) {
            referenzScheibe();
            if (!d_.hat(Bis::ReferenzFiguren)) return {};
            figuren(495, d_.referenz.figuren);
            beschriftung();
            if (!textBlock()) return {};
            panel();
            if (!d_.hat(Bis::ReferenzMTF)) return {};
            for (int n = 1; n <= kKurvenPunkte; ++n) c_.lineTo(kurvenX(n), mtfY(d_.soll[static_cast<std::size_t>(n)]));
        } else {
            beschriftung();
            panel();
        }

        gitterHintergrund();
        if (!d_.hat(Bis::Gitter)) return {};
        const PSFGitterStand texte = gitterTexte();
        if (mitPSF) zeichneIstScheibe(m_, psf_, c_, kScheibeX, kScheibeY);
        if (a_.markierung) gitterMarken();
        if (a_.hinweis) hinweis(*a_.hinweis); // over the marks, so that it can be read

        if (mitPSF) {
            if (!d_.hat(Bis::IstFiguren)) return texte;
            figuren(75, d_.lauf.figuren);
            text(495, 295, QStringLiteral("Ob: ") + zahl(psf_.Transmission, 4, 3));
            if (bild_)
                text(75, 295, QStringLiteral("Strehl:") + zahl(d_.spitze.wert, 5, 3));
            else
                text(63, 295, QStringLiteral("Strehl: ") + zahl(d_.spitze.wert, 5, 3));
            if (!d_.hat(Bis::IstKurven)) return texte;
            istKurven();
            if (!d_.hat(Bis::Alles)) return texte;
            text(345, 65, (bild_ ? QStringLiteral("SSym: ") : QStringLiteral("Ssym: ")) + zahl(d_.ssym, 5, 3));
        }
        if (bild_) fussZeilen(fuss);
        return texte;
    }

private:
    QString zahl(double v, int p, int d) const
    {
        return QString::fromStdString(bild_ ? fileFixed(v, p, d) : formatFixed(v, p, d, a_.separator));
    }
    QString ganzzahl(int v) const
    {
        return QString::fromStdString(bild_ ? fileInt(v, 5) : std::to_string(v));
    }
    void text(int x, int y, const QString& s, const QColor& farbe = palette::black)
    {
        c_.setFontColour(farbe);
        c_.setBrushColour(buttonFaceColour());
        c_.textOut(x, y, s);
    }
    void ellipse(const Kreis& k) { c_.ellipse(k.cx - k.r, k.cy - k.r, k.cx + k.r, k.cy + k.r); }

    // The reference profile of layer 0 as filled circles from the outside in.
    void referenzScheibe()
    {
        for (int r = d_.R; r >= 0; --r) {
            const QColor farbe = grau(GrauStufe(psf_.PSFFeld[PSFRaster::index(r, 1, 0)], m_.PSFKontrast));
            c_.setPenColour(farbe);
            c_.setBrushColour(farbe);
            if (r <= kGroessterRing) ellipse({kReferenzX, kReferenzY, r});
        }
    }

    void figuren(int x, const RingFiguren& f)
    {
        c_.setPenColour(palette::black);
        text(x, 235, QStringLiteral("E0: ") + zahl(f.E0, 5, 3));
        text(x, 250, QStringLiteral("E1: ") + zahl(f.E1, 5, 3));
        text(x, 265, QStringLiteral("R0: ") + zahl(f.R0, 5, 3));
        text(x, 280, QStringLiteral("R1: ") + zahl(f.R1, 5, 3));
    }

    void beschriftung()
    {
        text(190, 15, QStringLiteral("MTF"), palette::blue);
        text(205, 0, QStringLiteral("1"), palette::blue);
        text(190, 215, QStringLiteral("PTF"), palette::yellow);
        // The panel's lower edge lies 40 pixels below the zero line, at 5° a pixel.
        text(185, 230, QStringLiteral("-200°"), palette::yellow);
        text(205, 195, QStringLiteral("0"));
        text(425, 195, zahl(d_.skala, 4, 2) + QStringLiteral("/\""));
    }

    // False when the defocus could not be computed: its line and what follows are left out.
    bool textBlock()
    {
        text(345, 5, QStringLiteral("w:") + zahl(a_.bildwinkel, 5, 2) + QStringLiteral("°"));
        text(345, 20, QStringLiteral("M:") + ganzzahl(a_.gitterWinkel) + QStringLiteral("°"));
        text(345, 35, QStringLiteral("L:") + zahl(1000 * d_.lambdaC, 5, 0) + QStringLiteral("nm"));
        if (!d_.hat(PSFAnsichtDaten::Bis::Defokus)) return false;
        text(345, 50, QStringLiteral("ð:") + zahl(d_.defokusWellen, 5, 2) + QStringLiteral("L"));
        return true;
    }

    void linie(int x1, int y1, int x2, int y2)
    {
        c_.moveTo(x1, y1);
        c_.lineTo(x2, y2);
    }

    // The frame and grid of the curve panel; the pen ends at (220, 0), where the reference
    // curve starts.
    void panel()
    {
        c_.setPenColour(palette::grey);
        linie(kPanelRechts, 0, kPanelLinks, 0);
        linie(kPanelRechts, 0, kPanelRechts, kPanelUnten);
        c_.setPenColour(palette::green);
        for (int y : {199, 200, 201, 160, 120, 80}) linie(kPanelRechts, y, kPanelLinks, y);
        linie(340, 40, kPanelLinks, 40);
        linie(380, 80, 380, kPanelUnten);
        for (int x : {340, 300, 260}) linie(x, 0, x, kPanelUnten);
        c_.setPenColour(palette::grey);
        linie(kPanelRechts, kPanelUnten, kPanelLinks, kPanelUnten);
        c_.lineTo(kPanelLinks, 0);
    }

    // The grating's rim, the black disc and the rim of radius R + 2 that shows the marking.
    void gitterHintergrund()
    {
        const int R = d_.R;
        c_.setPenColour(palette::purple);
        c_.setBrushColour(buttonFaceColour());
        ellipse({kScheibeX, kScheibeY, kGitterRadius});
        c_.setBrushColour(palette::black);
        ellipse({kScheibeX, kScheibeY, kSchwarzeScheibe});
        c_.setPenColour(a_.markierung ? palette::navy : palette::black);
        c_.ellipse(108 - R, 118 - R, 112 + R, 122 + R);
    }

    PSFGitterStand gitterTexte() const
    {
        const auto fenster = [this](double v) { return QString::fromStdString(formatFixed(v, 5, 2, a_.separator)); };
        return {QString::number(a_.gitterWinkel), fenster(d_.abstandSek), fenster(d_.abstandMy), d_.psfRadius, d_.R};
    }

    void gitterMarken()
    {
        const GitterMarken& g = d_.marken;
        const int x = kScheibeX, y = kScheibeY;
        c_.setPenColour(palette::purple);
        linie(x + g.sP, y - g.cP, x - g.sM, y + g.cM);
        linie(x - g.sP, y + g.cP, x + g.sM, y - g.cM);
        const int k = g.kreisRadius;
        c_.arc(x - k, y - k, x + k, y + k, x, y + 90, x, y + 90);
    }

    void hinweis(const QString& s)
    {
        QFont font = QGuiApplication::font();
        font.setPointSizeF(8);
        const QFontMetrics metrics(font);
        // Over a PSF it stands below the core, which stays in sight, inside the black disc.
        const int mitteY = a_.altePSF ? kScheibeY + 75 : kScheibeY;
        c_.setFontColour(palette::white);
        c_.setBrushColour(palette::black);
        c_.textOut(kScheibeX - metrics.horizontalAdvance(s) / 2, mitteY - metrics.height() / 2, s);
    }

    void istKurven()
    {
        const IstKurven& ist = d_.ist;
        const Kurve& soll = d_.soll;
        c_.setPenColour(palette::blue);
        c_.moveTo(kPanelLinks, 0);
        for (int n = 1; n <= kKurvenPunkte; ++n) c_.lineTo(kurvenX(n), mtfY(ist.MTF[static_cast<std::size_t>(n)]));
        c_.setPenColour(palette::yellow);
        c_.moveTo(kPanelLinks, kNullLinie);
        for (int n = 1; n <= kKurvenPunkte; ++n) c_.lineTo(kurvenX(n), ptfY(ist.PTF[static_cast<std::size_t>(n)]));

        if (d_.marker) {
            const auto i = static_cast<std::size_t>(*d_.marker);
            const int x = kurvenX(*d_.marker);
            c_.setPenColour(infoBackgroundColour());
            linie(x, ptfY(ist.PTF[i]), x, kNullLinie);
            c_.setPenColour(palette::silver);
            linie(x, mtfY(soll[i]), x, kNullLinie);
            c_.setPenColour(palette::red);
            linie(x, mtfY(ist.MTF[i]), x, kNullLinie);
        }
    }

    // Where the window shows its grating box, the picture has its texts.
    void fussZeilen(const PSFBildFuss& fuss)
    {
        text(45, 330, fuss.fensterTitel);
        text(270, 255, QStringLiteral("Modulationsgitter"));
        text(270, 275, QStringLiteral("Winkel: ") + ganzzahl(a_.gitterWinkel) + QStringLiteral("°"));
        text(270, 290, QStringLiteral("Abstand: ") + zahl(d_.abstandSek, 5, 2) + QStringLiteral("\""));
        text(270, 305, QStringLiteral("Abstand: ") + zahl(d_.abstandMy, 5, 2) + QStringLiteral(",um"));
        if (!fuss.symbol.isNull()) c_.draw(2, 317, fuss.symbol);
    }

    const Model& m_;
    const PSFRaster& psf_;
    Canvas& c_;
    const PSFAnsicht& a_;
    const bool bild_;
    const PSFAnsichtDaten& d_;
};

} // namespace

PSFGitterStand ZeichnePSFFenster(const Model& m, const PSFRaster& psf, Canvas& canvas, const PSFAnsicht& ansicht,
                                 PSFZiel ziel, const PSFAnsichtDaten& daten, const PSFBildFuss& fuss)
{
    return Zeichner(m, psf, canvas, ansicht, ziel, daten).zeichne(fuss);
}

void ZeichnePSFGrafik(const Model& m, const PSFRaster& psf, Canvas& canvas, const PSFAnsicht& ansicht)
{
    canvas.setBrushColour(palette::black);
    canvas.fillRect(0, 0, kPSFGrafikGroesse, kPSFGrafikGroesse);
    if (ansicht.hinweis) return;
    const int mitte = kPSFGrafikGroesse / 2;
    zeichneIstScheibe(m, psf, canvas, mitte, mitte);
}

} // namespace kv
