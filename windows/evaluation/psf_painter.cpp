#include "windows/evaluation/psf_painter.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"
#include "engine/evaluation/psf_figures.h"
#include "engine/evaluation/psf_grating.h"
#include "engine/evaluation/transfer_curves.h"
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

const QColor kSchwarz(0, 0, 0);
const QColor kWeiss(255, 255, 255);
const QColor kBlau(0, 0, 255);
const QColor kGelb(255, 255, 0);
const QColor kGruen(0, 128, 0);
const QColor kGrau(128, 128, 128);
const QColor kPurpur(128, 0, 128);
const QColor kNavy(0, 0, 128);
const QColor kSilber(192, 192, 192);
const QColor kRot(255, 0, 0);

// The reference disc's and the actual disc's centres.
constexpr int kReferenzX = 530, kReferenzY = 120;
// Rings beyond this radius stay outside the black discs.
constexpr int kGroessterRing = 108;

// The curve panel: index n at x = 220 + 5n, MTF 1 at y = 0 and 0 at y = 200, one pixel per 5°
// of phase.
constexpr int kPanelLinks = 220, kPanelRechts = 420, kNullLinie = 200, kPanelUnten = 240;
int kurvenX(int n) { return kPanelLinks + 5 * n; }
int mtfY(float mtf) { return kNullLinie - roundToInt(200 * static_cast<Real>(mtf)); }
int ptfY(float ptf) { return kNullLinie - roundToInt(ptf); }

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

// The settings a drawing works with: those of the grid when it holds a current PSF, the
// model's otherwise.
struct Raster {
    int R, N, D, farbNr;
};

class Zeichner {
public:
    Zeichner(const Model& m, PSFRaster& psf, Canvas& c, const PSFAnsicht& a, PSFZiel ziel)
        : m_(m), psf_(psf), c_(c), a_(a), bild_(ziel == PSFZiel::Bild),
          g_(a.hinweis && !a.altePSF ? Raster{m.PSFDurchm, m.Raster.AnzAzimut, m.PSFOrdnung, m.PSFFarbNr}
                                     : Raster{psf.PSFDurchm, psf.AnzAzimutPSF, psf.PSFOrdnung, psf.FarbNr}),
          lambdaC_(m.Lambda.at(static_cast<std::size_t>(g_.farbNr - 1))), psfRadius_(PSFRadius(m, g_.D)),
          skala_(FrequenzSkala(m, g_.farbNr))
    {
    }

    PSFGitterStand zeichne(const PSFBildFuss& fuss)
    {
        const bool mitPSF = !a_.hinweis || a_.altePSF;
        c_.setBrushColour(buttonFaceColour());
        c_.fillRect(0, 0, kPSFFensterBreite, kPSFFensterHoehe);
        c_.setPenColour(kSchwarz);
        c_.setBrushColour(kSchwarz);
        c_.ellipse(425, 15, 635, 225);

        Kurve soll{};
        if (mitPSF) {
            referenzScheibe();
            const ReferenzFiguren ref = BerechneReferenzFiguren(psf_, psfRadius_);
            figuren(495, ref.figuren);
            beschriftung();
            textBlock();
            panel();
            soll = ReferenzMTF(psf_, ref.Energie, psfRadius_, skala_);
            for (int n = 1; n <= kKurvenPunkte; ++n) c_.lineTo(kurvenX(n), mtfY(soll[static_cast<std::size_t>(n)]));
        } else {
            beschriftung();
            panel();
        }

        const PSFGitterStand texte = gitterHintergrund();
        const double energie = mitPSF ? IstEnergie(psf_) : 0;
        if (mitPSF) zeichneIstScheibe(m_, psf_, c_, kScheibeX, kScheibeY);
        if (a_.markierung) gitterMarken();
        if (a_.hinweis) hinweis(*a_.hinweis); // over the marks, so that it can be read

        if (mitPSF) {
            const PSFSpitze spitze = SucheSpitze(psf_, !bild_);
            const DunkelringLauf lauf = LaufeDunkelringe(psf_, spitze, energie, psfRadius_);
            figuren(75, lauf.figuren);
            text(495, 295, QStringLiteral("Ob: ") + zahl(psf_.Transmission, 4, 3));
            if (bild_)
                text(75, 295, QStringLiteral("Strehl:") + zahl(spitze.wert, 5, 3));
            else
                text(63, 295, QStringLiteral("Strehl: ") + zahl(spitze.wert, 5, 3));
            istKurven(energie, soll);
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
    void text(int x, int y, const QString& s, const QColor& farbe = kSchwarz)
    {
        c_.setFontColour(farbe);
        c_.setBrushColour(buttonFaceColour());
        c_.textOut(x, y, s);
    }

    void referenzScheibe()
    {
        psf_.PSFArt = 0;
        for (int r = g_.R; r >= 0; --r) {
            const QColor farbe = grau(GrauStufe(psf_.wert(r, 1), m_.PSFKontrast));
            c_.setPenColour(farbe);
            c_.setBrushColour(farbe);
            if (r <= kGroessterRing) c_.ellipse(kReferenzX - r, kReferenzY - r, kReferenzX + r, kReferenzY + r);
        }
    }

    void figuren(int x, const RingFiguren& f)
    {
        c_.setPenColour(kSchwarz);
        text(x, 235, QStringLiteral("E0: ") + zahl(f.E0, 5, 3));
        text(x, 250, QStringLiteral("E1: ") + zahl(f.E1, 5, 3));
        text(x, 265, QStringLiteral("R0: ") + zahl(f.R0, 5, 3));
        text(x, 280, QStringLiteral("R1: ") + zahl(f.R1, 5, 3));
    }

    void beschriftung()
    {
        text(190, 15, QStringLiteral("MTF"), kBlau);
        text(205, 0, QStringLiteral("1"), kBlau);
        text(190, 215, QStringLiteral("PTF"), kGelb);
        // The panel's lower edge lies 40 pixels below the zero line, at 5° a pixel.
        text(185, 230, QStringLiteral("-200°"), kGelb);
        text(205, 195, QStringLiteral("0"));
        text(425, 195, zahl(skala_, 4, 2) + QStringLiteral("/\""));
    }

    void textBlock()
    {
        const double defokusWellen = -psf_.Defokus / lambdaC_ * 1000 / 8 / (m_.OeffZahl * m_.OeffZahl);
        text(345, 5, QStringLiteral("w:") + zahl(a_.bildwinkel, 5, 2) + QStringLiteral("°"));
        text(345, 20, QStringLiteral("M:") + ganzzahl(a_.gitterWinkel) + QStringLiteral("°"));
        text(345, 35, QStringLiteral("L:") + zahl(1000 * lambdaC_, 5, 0) + QStringLiteral("nm"));
        text(345, 50, QStringLiteral("ð:") + zahl(store(defokusWellen), 5, 2) + QStringLiteral("L"));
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
        c_.setPenColour(kGrau);
        linie(kPanelRechts, 0, kPanelLinks, 0);
        linie(kPanelRechts, 0, kPanelRechts, kPanelUnten);
        c_.setPenColour(kGruen);
        for (int y : {199, 200, 201, 160, 120, 80}) linie(kPanelRechts, y, kPanelLinks, y);
        linie(340, 40, kPanelLinks, 40);
        linie(380, 80, 380, kPanelUnten);
        for (int x : {340, 300, 260}) linie(x, 0, x, kPanelUnten);
        c_.setPenColour(kGrau);
        linie(kPanelRechts, kPanelUnten, kPanelLinks, kPanelUnten);
        c_.lineTo(kPanelLinks, 0);
    }

    PSFGitterStand gitterHintergrund()
    {
        const int R = g_.R;
        c_.setPenColour(kPurpur);
        c_.setBrushColour(buttonFaceColour());
        c_.ellipse(0, 10, 220, 230);
        c_.setBrushColour(kSchwarz);
        c_.ellipse(5, 15, 215, 225);
        c_.setPenColour(a_.markierung ? kNavy : kSchwarz);
        c_.ellipse(108 - R, 118 - R, 112 + R, 122 + R);

        abstandSek_ = GitterAbstandSek(a_.halbWinkel, psfRadius_, R);
        abstandMy_ = GitterAbstandMy(abstandSek_, m_.Brennweite);
        const auto fenster = [this](double v) { return QString::fromStdString(formatFixed(v, 5, 2, a_.separator)); };
        return {QString::number(a_.gitterWinkel), fenster(abstandSek_), fenster(abstandMy_), psfRadius_, R};
    }

    void gitterMarken()
    {
        const GitterMarken g = BerechneGitterMarken(a_.gitterWinkel, a_.halbWinkel);
        const int x = kScheibeX, y = kScheibeY;
        c_.setPenColour(kPurpur);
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
        c_.setFontColour(kWeiss);
        c_.setBrushColour(kSchwarz);
        c_.textOut(kScheibeX - metrics.horizontalAdvance(s) / 2, mitteY - metrics.height() / 2, s);
    }

    void istKurven(double energie, const Kurve& soll)
    {
        const IstKurven ist = IstMTF(psf_, energie, psfRadius_, skala_, a_.gitterWinkel);
        c_.setPenColour(kBlau);
        c_.moveTo(kPanelLinks, 0);
        for (int n = 1; n <= kKurvenPunkte; ++n) c_.lineTo(kurvenX(n), mtfY(ist.MTF[static_cast<std::size_t>(n)]));
        c_.setPenColour(kGelb);
        c_.moveTo(kPanelLinks, kNullLinie);
        for (int n = 1; n <= kKurvenPunkte; ++n) c_.lineTo(kurvenX(n), ptfY(ist.PTF[static_cast<std::size_t>(n)]));

        if (const std::optional<int> ng = MarkerIndex(skala_, abstandSek_)) {
            const auto i = static_cast<std::size_t>(*ng);
            const int x = kurvenX(*ng);
            c_.setPenColour(infoBackgroundColour());
            linie(x, ptfY(ist.PTF[i]), x, kNullLinie);
            c_.setPenColour(kSilber);
            linie(x, mtfY(soll[i]), x, kNullLinie);
            c_.setPenColour(kRot);
            linie(x, mtfY(ist.MTF[i]), x, kNullLinie);
        }
        text(345, 65, (bild_ ? QStringLiteral("SSym: ") : QStringLiteral("Ssym: ")) + zahl(Ssym(ist.MTF, soll), 5, 3));
    }

    // Where the window shows its grating box, the picture has its texts.
    void fussZeilen(const PSFBildFuss& fuss)
    {
        text(45, 330, fuss.fensterTitel);
        text(270, 255, QStringLiteral("Modulationsgitter"));
        text(270, 275, QStringLiteral("Winkel: ") + ganzzahl(a_.gitterWinkel) + QStringLiteral("°"));
        text(270, 290, QStringLiteral("Abstand: ") + zahl(abstandSek_, 5, 2) + QStringLiteral("\""));
        text(270, 305, QStringLiteral("Abstand: ") + zahl(abstandMy_, 5, 2) + QStringLiteral(",um"));
        if (!fuss.symbol.isNull()) c_.draw(2, 317, fuss.symbol);
    }

    const Model& m_;
    PSFRaster& psf_;
    Canvas& c_;
    const PSFAnsicht& a_;
    const bool bild_;
    const Raster g_;
    const double lambdaC_;
    const float psfRadius_;
    const float skala_;
    double abstandSek_ = 0, abstandMy_ = 0;
};

} // namespace

PSFGitterStand ZeichnePSFFenster(const Model& m, PSFRaster& psf, Canvas& canvas, const PSFAnsicht& ansicht,
                                 PSFZiel ziel, const PSFBildFuss& fuss)
{
    Zeichner z(m, psf, canvas, ansicht, ziel);
    return z.zeichne(fuss);
}

void ZeichnePSFGrafik(const Model& m, PSFRaster& psf, Canvas& canvas, const PSFAnsicht& ansicht)
{
    canvas.setBrushColour(kSchwarz);
    canvas.fillRect(0, 0, kPSFGrafikGroesse, kPSFGrafikGroesse);
    if (ansicht.hinweis) return;
    psf.PSFArt = 1;
    const int mitte = kPSFGrafikGroesse / 2;
    zeichneIstScheibe(m, psf, canvas, mitte, mitte);
}

} // namespace kv
