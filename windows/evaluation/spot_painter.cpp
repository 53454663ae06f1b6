#include "windows/evaluation/spot_painter.h"

#include "engine/evaluation/spot_display.h"
#include "platform/colours.h"
#include "platform/model_text.h"

namespace kv {

namespace {

// The legends of the three circles below the spots.
constexpr int kLegendeY = 370;
constexpr int kAiryLegendeX = 60, kSeeingLegendeX = 115, kKornLegendeX = 180;

QColor textFarbe(SpotTextFarbe f)
{
    switch (f) {
    case SpotTextFarbe::Airy: return palette::olive;
    case SpotTextFarbe::Seeing: return palette::purple;
    case SpotTextFarbe::Korn: return desktopColour();
    case SpotTextFarbe::Rot: return palette::red;
    case SpotTextFarbe::Gruen: return palette::green;
    case SpotTextFarbe::Blau: return palette::blue;
    case SpotTextFarbe::Schwarz: break;
    }
    return windowTextColour();
}

void texte(Canvas& c, const std::vector<SpotText>& texte)
{
    c.setBrushColour(buttonFaceColour());
    for (const SpotText& t : texte) {
        c.setFontColour(textFarbe(t.farbe));
        c.textOut(t.x, t.y, fromModelText(t.text));
    }
    c.setFontColour(windowTextColour());
}

// A full circle of radius r around (x, y), its outline only.
void kreis(Canvas& c, int x, int y, int r, const QColor& farbe)
{
    c.setPenColour(farbe);
    c.arc(x - r, y - r, x + r, y + r, x + r, y, x + r, y);
}

// The Airy, grain and seeing circles, each around its own centre on the line y.
void kreise(Canvas& c, const SpotAnzeige& a, int xAiry, int xKorn, int xSeeing, int y)
{
    kreis(c, xAiry, y, a.AiryPixel, palette::yellow);
    kreis(c, xKorn, y, a.KornPixel, palette::aqua);
    kreis(c, xSeeing, y, a.SeeingPixel, palette::fuchsia);
}

void hintergrund(Canvas& c, QSize size)
{
    c.setBrushColour(buttonFaceColour());
    c.fillRect(0, 0, size.width(), size.height());
}

// The map: its circle for MaxWinkel, the half-field circle, the square, the centre lines and the
// lines at ±85 and ±67 pixels.
void feldKarte(Canvas& c)
{
    constexpr int l = kFeldLinks, o = kFeldOben, r = l + 200, u = o + 200;
    c.setPenColour(palette::black);
    c.arc(l, o, r, u, r, kFeldMitteY, r, kFeldMitteY);
    c.arc(l + 50, o + 50, r - 50, u - 50, r - 50, kFeldMitteY, r - 50, kFeldMitteY);
    // The outline of a box from (l, o) to (r, u), right and bottom edge excluded.
    c.moveTo(l, o);
    c.lineTo(r - 1, o);
    c.lineTo(r - 1, u - 1);
    c.lineTo(l, u - 1);
    c.lineTo(l, o);
    c.moveTo(kFeldMitteX, o);
    c.lineTo(kFeldMitteX, u);
    for (const int dy : {0, -85, 85, -67, 67}) {
        c.moveTo(l, kFeldMitteY + dy);
        c.lineTo(r, kFeldMitteY + dy);
    }
}

// A red ring of diameter 8, filled with the background.
void ring(Canvas& c, int x, int y)
{
    c.setPenColour(palette::red);
    c.setBrushColour(buttonFaceColour());
    c.ellipse(x - 4, y - 4, x + 4, y + 4);
}

// A blue cross at (x, y): arms from 3 pixels before to 3 pixels after it, whose end pixels the
// lines leave out.
void kreuz(Canvas& c, int x, int y)
{
    c.setPenColour(palette::blue);
    c.moveTo(x - 3, y);
    c.lineTo(x + 3, y);
    c.moveTo(x, y - 3);
    c.lineTo(x, y + 3);
}

void kartenMarken(Canvas& c, const SpotPick& pick)
{
    ring(c, kFeldMitteX, kFeldMitteY);
    kreuz(c, kFeldMitteX, kFeldMitteY);
    ring(c, pick.PunktX, pick.PunktY);
}

} // namespace

QColor spotFarbe(int farbe)
{
    switch (farbe) {
    case 1: return palette::red;
    case 2: return palette::blue;
    default: return palette::spotGreen;
    }
}

void CanvasSpots::spotPixel(int, std::int32_t x, std::int32_t y, int farbe)
{
    canvas_.setPixel(x, y, spotFarbe(farbe));
}

void ZeichneSpotFenster(Canvas& c, QSize size, const SpotBildQuelle& q, SpotZiel ziel)
{
    const Model& m = q.m;
    hintergrund(c, size);
    const SpotAnzeige anzeige = RechneSpotAnzeige(m, q.pick);
    const std::vector<SpotText> t = SpotTexte(m, q.figuren, anzeige, RechneSpotDefokus(m), ziel, q.separator);
    CanvasSpots spots(c);
    for (int f = 1; f <= 2; ++f) {
        if (q.mitSpots) ZeichneFeldSpots(m, q.strahlen, f, m.Fokus, spots);
        if (m.TasteGedrueckt) continue;
        const int y = spotMitteY(f);
        kreise(c, anzeige, kSpotMitteX, kSpotMitteX, kSpotMitteX, y);
        kreise(c, anzeige, kAiryLegendeX, kKornLegendeX, kSeeingLegendeX, kLegendeY);
        feldKarte(c);
        kartenMarken(c, q.pick);
        kreuz(c, kFeldMitteX - anzeige.HauptPixX, kFeldMitteY - anzeige.HauptPixY);
        texte(c, t);
    }
}

void ZeichneSpotFuss(Canvas& c, const QString& caption, const QImage& icon)
{
    c.setBrushColour(buttonFaceColour());
    c.setFontColour(windowTextColour());
    c.textOut(45, 425, caption);
    c.draw(2, 410, icon);
}

void ZeichneFeldKarte(Canvas& c, const Model& m, const SpotPick& pick, double feldGrad, double feldMM,
                      char separator)
{
    feldKarte(c);
    kartenMarken(c, pick);
    texte(c, FeldKartenTexte(m, feldGrad, feldMM, separator));
}

void ZeichneSpotFehler(Canvas& c, QSize size, const SpotPick& pick, const QString& grund)
{
    hintergrund(c, size);
    feldKarte(c);
    kartenMarken(c, pick);
    c.setBrushColour(buttonFaceColour());
    c.setFontColour(windowTextColour());
    c.textOut(20, 90, QStringLiteral("Kein Spotdiagramm:"));
    c.textOut(20, 106, grund);
}

} // namespace kv
