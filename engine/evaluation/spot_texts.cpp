#include "engine/evaluation/spot_texts.h"

#include "engine/base/checked.h"
#include "engine/base/cp1252.h"
#include "engine/base/number_format.h"

#include <algorithm>
#include <optional>

namespace kv {

namespace {

// A label written here in UTF-8, as the model keeps texts: Windows-1252.
std::string w(const char* utf8)
{
    // Pure ASCII labels can skip this call because their bytes are the same in both encodings;
    // labels with °, ß, ö or µ cannot.
    return utf8ToCp1252(utf8);
}

// Numbers as the target writes them: on the window fixed-point with `p` significant digits and
// `d` decimals and the user's separator, in the picture with `d` decimals right-aligned in `p`
// characters and a decimal point, like the PSF window's picture.
class Zahlen {
public:
    Zahlen(SpotZiel ziel, char separator) : ziel_(ziel), separator_(separator) {}

    std::string operator()(double value, int p, int d) const
    {
        return ziel_ == SpotZiel::Bildschirm ? formatFixed(value, p, d, separator_) : fileFixed(value, p, d);
    }
    std::string operator()(const std::optional<double>& value, int p, int d) const
    {
        return value ? (*this)(*value, p, d) : std::string("--");
    }

private:
    SpotZiel ziel_;
    char separator_;
};

void bildfeldTexte(std::vector<SpotText>& t, double feldGrad, double feldMM, const Zahlen& zahl)
{
    const std::string grad = zahl(feldGrad, 4, 2), mm = zahl(feldMM, 4, 0);
    t.push_back({kFeldLinks + 35, kFeldOben - 20, w("Bildfeldgröße: ") + grad + w("° x ") + grad + w("°   ")});
    // The map ends at y = 75 + 200 = 275, so this line starts at 285, ten pixels below it.
    t.push_back({kFeldLinks + 25, kFeldOben + 210, w("Bildfeldgröße: ") + mm + "mm x " + mm + "mm   "});
}

std::string titelZeile(const Model& m)
{
    // ZielSenkrecht counts only when ZielEbene is set; without a plane the title names the sphere.
    const char* flaeche = !m.ZielEbene ? " beste Kugel" : m.ZielSenkrecht ? "  senkr. Ebene" : "  beste Ebene";
    return w("Durchstoßfläche :") + flaeche;
}

} // namespace

std::vector<SpotText> SpotTexte(const Model& m, const SpotFiguren& fig, const SpotAnzeige& a,
                                const SpotDefokus& defokus, SpotZiel ziel, char separator)
{
    const Zahlen zahl(ziel, separator);
    const bool bild = ziel == SpotZiel::Bild;
    const Real spotMass = m.SpotMass;
    std::vector<SpotText> t;

    // Beside the spots and below them.
    t.push_back({70, 10, titelZeile(m)});
    // The heights follow spotMitteY: the axis spot is centred at 100 and the picked one at 240, so
    // the second pair of texts sits 140 lower.
    t.push_back({170, 85, w("w :   0°  ")});
    t.push_back({170, 100, "B :" + zahl(fig.EffBlende[1], 5, 2)});
    t.push_back({170, 240, "B :" + zahl(fig.EffBlende[2], 5, 2)});
    t.push_back({170, 225, "w :" + zahl(a.Bildwinkel, 5, 2) + w("°  ")});
    // Radius in pixels to diameter in µm: 2000 · radius / SpotMass, with SpotMass in pixels per
    // mm. The unrounded radius keeps the figure independent of the drawing scale.
    t.push_back({30, 380, "Airy " + zahl(store(div(2000 * static_cast<Real>(a.AiryRadius), spotMass)), 4, 1) + w("µm  "),
                 SpotTextFarbe::Airy});
    // SeeingPixel is a radius of one arc second, hence the 2" diameter in the label.
    t.push_back({bild ? 100 : 95, 380, "Seeing 2\"", SpotTextFarbe::Seeing});
    // Gives the size of the circle as drawn, from the rounded radius: at 100 pixels per mm, 1.25
    // becomes 1 pixel and the text says 20 µm, not 25.
    t.push_back({153, 380, "Korn " + zahl(store(div(2000.0L * a.KornPixel, spotMass)), 3, 0) + w("µm  "),
                 SpotTextFarbe::Korn});

    // Title, author, the image field.
    t.push_back({510, 10, m.SysTitel});
    t.push_back({510, 30, m.SysAutor});
    bildfeldTexte(t, 2 * m.MaxWinkel, a.FeldMM, zahl);

    // Defocus of the focus plane.
    const std::string beiLambda = " Lambda bei " + zahl(defokus.LambdaNM, 4, 0) + " nm";
    // The side is judged from the paraxial focus; exactly 0 names none.
    const char* seite = defokus.G > 0 ? " extrafokal" : defokus.G < 0 ? " intrafokal" : "";
    t.push_back({275, 315, "Strahl-Defokus: " + zahl(defokus.W1, 6, 3) + beiLambda});
    t.push_back({275, 335, w("Gauß-Defokus : ") + zahl(defokus.G, 6, 3) + " mm " + seite});
    t.push_back({275, 355, w("Gauß-Defokus : ") + zahl(defokus.W2, 6, 3) + beiLambda});
    t.push_back({275, 375, w("Ziel Gauß-Def.: ") + zahl(defokus.W3, 6, 3) + beiLambda});

    // The panel of figures; the picture has no "Position" line and spaces its lines evenly.
    const Real fBrenn = static_cast<Real>(m.FRel) * m.Brennweite;
    struct Zeile {
        std::string text;
        bool imBild;
    };
    // All entries are formatted for both targets, and imBild filters them only afterwards. The
    // aperture is focal length over f-number, for example 1000 mm / 8 = 125 mm. BildRadius is
    // divided by FRel to express it in focal lengths.
    const Zeile panel[] = {
        {"Brennweite:  " + zahl(store(fBrenn), 5, 2) + "mm  ", true},
        {w(bild ? "Öffnung     :  " : "Öffnung      :  ") + zahl(store(div(fBrenn, m.OeffZahl)), 5, 2) + "mm  ", true},
        {"Schnittweite :  " + zahl(fig.SchnittweiteMM, 5, 2) + "mm  ", true},
        {w("Länge         :  ") + zahl(m.Layout.Laenge, 5, 2) + "mm  ", true},
        {"Bildwinkel  :  " + zahl(a.Bildwinkel, 5, 2) + w("°  "), true},
        {"Verzeichng :  " + zahl(fig.Verzeichnung, 5, 2) + "%  ", true},
        {(bild ? "Vignette        : " : "Vignette      : ") + zahl(fig.Vignette[2], 5, 2) + "%  ", true},
        {"Obstruktion : " + zahl(fig.Abschattung[2], 5, 2) + "%  ", true},
        {"eff. Blende  : " + zahl(fig.EffBlende[2], 5, 2), true},
        {"Bildneigung: " + zahl(fig.BildNeigung, 5, 2) + w("°  "), true},
        {"Position         : " + zahl(fig.BildPosition, 5, 2) + w("°  "), false},
        {"Bildradius   : " + zahl(store(div(fig.BildRadius, m.FRel)), 7, 2) + " f ", true},
    };
    // Counts only the lines written, so the skipped one leaves no gap: the last line lands at 70 +
    // 20 · 10 = 270 in the picture and at 70 + 18 · 11 = 268 in the window.
    int zeile = 0;
    for (const Zeile& z : panel) {
        if (bild && !z.imBild) continue;
        t.push_back({510, bild ? 70 + 20 * zeile : 70 + 18 * zeile, z.text});
        ++zeile;
    }

    // The wavelengths in their spot colours.
    t.push_back({20, 310, zahl(store(m.Lambda[0] * 1000.0L), 4, 0) + "nm", SpotTextFarbe::Rot});
    // Lambda is ordered red, blue, green, so index 2 belongs in the middle here.
    t.push_back({90, 310, zahl(store(m.Lambda[2] * 1000.0L), 4, 0) + "nm", SpotTextFarbe::Gruen});
    t.push_back({160, 310, zahl(store(m.Lambda[1] * 1000.0L), 4, 0) + "nm", SpotTextFarbe::Blau});

    if (bild)
        for (SpotText& s : t) s.text.resize(std::min(s.text.size(), kSpotTextLaenge));
    return t;
}

std::vector<SpotText> FeldKartenTexte(const Model& m, double feldGrad, double feldMM, char separator)
{
    std::vector<SpotText> t;
    // Title and author are cut here although this is the window; SpotTexte shortens them only for
    // the picture.
    t.push_back({510, 10, m.SysTitel.substr(0, kSpotTextLaenge)});
    t.push_back({510, 30, m.SysAutor.substr(0, kSpotTextLaenge)});
    bildfeldTexte(t, feldGrad, feldMM, Zahlen(SpotZiel::Bildschirm, separator));
    return t;
}

} // namespace kv
