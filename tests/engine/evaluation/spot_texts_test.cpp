// The texts of the spot window and of its picture: places, colours and number formats.
#include "engine/base/cp1252.h"
#include "engine/evaluation/spot_texts.h"
#include "engine/initialize.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kv;

namespace {

// The default mirror's figures as a finished computation would leave them, with round numbers.
struct Fall {
    // Fall owns the model alone. A test changes m, fig or defokus after construction and then
    // calls texte(), which reads them as they stand at that moment.
    std::unique_ptr<Model> m = std::make_unique<Model>();
    SpotFiguren fig;
    SpotAnzeige anzeige;
    SpotDefokus defokus;

    // Initialize has to run first: the fields assigned after it keep the test's round numbers
    // whatever the initialisation put there.
    Fall()
    {
        Initialize(*m);
        m->FRel = 1;
        m->SpotMass = 4000;
        m->Layout.Laenge = 1000;
        m->SysTitel = "Spiegel";
        m->SysAutor = "Autor";
        fig.SchnittweiteMM = -999.72;
        fig.Verzeichnung = -0.04;
        fig.Vignette = {0, 0, 0};
        fig.Abschattung = {0, 0, 0};
        fig.EffBlende = {0, 10, 10};
        fig.BildNeigung = 0;
        fig.BildPosition = 0;
        fig.BildRadius = 1;
        // Computed once, from the model as it stands here. A test that changes the model later,
        // such as FRel = 0.5, still passes on this anzeige, so its expected texts must allow for
        // that.
        anzeige = RechneSpotAnzeige(*m, {});
        // The four defocus figures differ from one another, so an exchanged pair would show in the
        // texts: 0.000, 0.250, 0.500 and 0.125. The wavelength 546.074 is printed as 546 nm.
        defokus = {0, 0.25, 0.5, 0.125, 546.074};
    }
    std::vector<SpotText> texte(SpotZiel ziel = SpotZiel::Bildschirm, char sep = '.') const
    {
        return SpotTexte(*m, fig, anzeige, defokus, ziel, sep);
    }
};

// The texts by their place, in UTF-8.
std::map<std::pair<int, int>, std::string> nachOrt(const std::vector<SpotText>& texte)
{
    // A later text on the same place replaces the earlier one, so the map ends up smaller than the
    // vector. The first test uses this to find overlapping texts.
    std::map<std::pair<int, int>, std::string> orte;
    for (const SpotText& t : texte) orte[{t.x, t.y}] = cp1252ToUtf8(t.text);
    return orte;
}

// n must not be negative: the cast would turn it into a huge count and the string constructor
// would throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(SpotTexte, WindowTextsOfTheDefaultMirrorInTheirPlaces)
{
    const Fall f;
    const std::vector<SpotText> t = f.texte();
    const auto o = nachOrt(t);
    EXPECT_EQ(o.size(), t.size()); // no two texts on one place

    // Listed in the order SpotTexte returns them, since the loop below compares index by index.
    // Trailing blanks belong to the expected strings.
    const std::vector<std::pair<std::pair<int, int>, std::string>> erwartet = {
        {{70, 10}, "Durchstoßfläche : beste Kugel"},
        {{170, 85}, "w :   0°  "},
        {{170, 100}, "B :10.00"},
        {{170, 240}, "B :10.00"},
        {{170, 225}, "w :1.00°  "},
        {{30, 380}, "Airy 13.3µm  "}, // 2000·26.648/4000: the disc's diameter in µm
        {{95, 380}, "Seeing 2\""},
        {{153, 380}, "Korn 25µm  "},
        {{510, 10}, "Spiegel"},
        {{510, 30}, "Autor"},
        {{310, 55}, "Bildfeldgröße: 2.00° x 2.00°   "},
        {{300, 285}, "Bildfeldgröße: 35mm x 35mm   "}, // 34.92 mm without decimals
        {{275, 315}, "Strahl-Defokus: 0.000 Lambda bei 546 nm"},
        {{275, 335}, "Gauß-Defokus : 0.250 mm  extrafokal"},
        {{275, 355}, "Gauß-Defokus : 0.500 Lambda bei 546 nm"},
        {{275, 375}, "Ziel Gauß-Def.: 0.125 Lambda bei 546 nm"},
        {{510, 70}, "Brennweite:  1000.00mm  "},
        {{510, 88}, "Öffnung" + blanks(6) + ":" + blanks(2) + "100.00mm  "},
        {{510, 106}, "Schnittweite :  -999.72mm  "},
        {{510, 124}, "Länge" + blanks(9) + ":" + blanks(2) + "1000.00mm  "},
        {{510, 142}, "Bildwinkel  :  1.00°  "},
        {{510, 160}, "Verzeichng :  -0.04%  "},
        {{510, 178}, "Vignette" + blanks(6) + ":" + blanks(1) + "0.00%  "},
        {{510, 196}, "Obstruktion : 0.00%  "},
        {{510, 214}, "eff. Blende  : 10.00"},
        {{510, 232}, "Bildneigung: 0.00°  "},
        {{510, 250}, "Position" + blanks(9) + ":" + blanks(1) + "0.00°  "},
        {{510, 268}, "Bildradius   : 1.00 f "},
        {{20, 310}, "656nm"},
        {{90, 310}, "546nm"},
        {{160, 310}, "436nm"},
    };
    // Has to stop the test on a mismatch, because the loop indexes erwartet with the positions of
    // t.
    ASSERT_EQ(t.size(), erwartet.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(std::make_pair(t[i].x, t[i].y), erwartet[i].first) << i;
        EXPECT_EQ(cp1252ToUtf8(t[i].text), erwartet[i].second) << i;
    }
}

TEST(SpotTexte, ColoursOfTheLegendsAndWavelengths)
{
    std::map<std::pair<int, int>, SpotTextFarbe> farben;
    // The vector is returned by value and lives as long as the loop, although the temporary Fall
    // is gone before the first pass.
    for (const SpotText& t : Fall().texte()) farben[{t.x, t.y}] = t.farbe;
    EXPECT_EQ(farben[std::make_pair(30, 380)], SpotTextFarbe::Airy);
    EXPECT_EQ(farben[std::make_pair(95, 380)], SpotTextFarbe::Seeing);
    EXPECT_EQ(farben[std::make_pair(153, 380)], SpotTextFarbe::Korn);
    EXPECT_EQ(farben[std::make_pair(20, 310)], SpotTextFarbe::Rot);
    EXPECT_EQ(farben[std::make_pair(90, 310)], SpotTextFarbe::Gruen);
    EXPECT_EQ(farben[std::make_pair(160, 310)], SpotTextFarbe::Blau);
    int schwarz = 0;
    for (const auto& [ort, farbe] : farben) schwarz += farbe == SpotTextFarbe::Schwarz;
    // The six places checked above carry the colours and all others must be black: 31 texts give
    // 25. A lookup of an absent place would insert an entry and change this size.
    EXPECT_EQ(schwarz, static_cast<int>(farben.size()) - 6);
}

// One choice of image surface with its expected title. The pointer refers to a string literal and
// so stays valid for the whole run.
struct Flaeche {
    bool ebene, senkrecht;
    const char* titel;
};
class SpotTitel : public testing::TestWithParam<Flaeche> {};

TEST_P(SpotTitel, ImageSurfaceOfTheTitleLine)
{
    Fall f;
    f.m->ZielEbene = GetParam().ebene;
    f.m->ZielSenkrecht = GetParam().senkrecht;
    // A missing title line yields an empty string through operator[], which fails the comparison
    // instead of throwing.
    EXPECT_EQ(nachOrt(f.texte())[std::make_pair(70, 10)], GetParam().titel);
}

// All four combinations of the two flags. ZielSenkrecht changes the title only while ZielEbene is
// set: rows two and three differ, rows one and four do not.
INSTANTIATE_TEST_SUITE_P(Choices, SpotTitel,
                         testing::Values(Flaeche{false, false, "Durchstoßfläche : beste Kugel"},
                                         Flaeche{true, false, "Durchstoßfläche :  beste Ebene"},
                                         Flaeche{true, true, "Durchstoßfläche :  senkr. Ebene"},
                                         // The radius follows ZielEbene alone.
                                         Flaeche{false, true, "Durchstoßfläche : beste Kugel"}));

TEST(SpotTexte, SideOfTheGaussianDefocus)
{
    Fall f;
    // Three decimals turn -0.0123 into -0.012. The negative sign selects intrafokal, where the
    // fixture's 0.25 gives extrafokal.
    f.defokus.G = -0.0123;
    EXPECT_EQ(nachOrt(f.texte())[std::make_pair(275, 335)], "Gauß-Defokus : -0.012 mm  intrafokal");
    // At the paraxial focus the line ends after " mm ".
    f.defokus.G = 0;
    EXPECT_EQ(nachOrt(f.texte())[std::make_pair(275, 335)], "Gauß-Defokus : 0.000 mm ");
}

TEST(SpotTexte, FiguresThatCouldNotBeComputed)
{
    Fall f;
    // Empty braces differ from three zeros: the fixture's zero vignette prints 0.00%, an empty one
    // prints dashes and keeps its percent sign.
    f.fig.EffBlende = {};
    f.fig.Vignette = {};
    const auto o = nachOrt(f.texte());
    EXPECT_EQ(o.at({170, 100}), "B :--");
    EXPECT_EQ(o.at({510, 214}), "eff. Blende  : --");
    EXPECT_EQ(o.at({510, 178}), "Vignette      : --%  ");
}

TEST(SpotTexte, UserDecimalSeparatorAndLongNumbers)
{
    Fall f;
    f.fig.BildRadius = 1e12; // flat: more digits than the precision
    f.m->FRel = 0.5;
    const auto o = nachOrt(f.texte(SpotZiel::Bildschirm, ','));
    EXPECT_EQ(o.at({170, 100}), "B :10,00");
    EXPECT_EQ(o.at({510, 70}), "Brennweite:  500,00mm  ");
    EXPECT_EQ(o.at({510, 268}), "Bildradius   : 2E12 f ");
    EXPECT_EQ(o.at({310, 55}), "Bildfeldgröße: 2,00° x 2,00°   ");
    // The picture writes a decimal point whatever the user's separator.
    const auto bild = nachOrt(f.texte(SpotZiel::Bild, ','));
    EXPECT_EQ(bild.at({170, 100}), "B :10.00");
    EXPECT_EQ(bild.at({510, 70}), "Brennweite:  500.00mm  ");
    EXPECT_EQ(bild.at({310, 55}), "Bildfeldgröße: 2.00° x 2.00°   ");
}

TEST(SpotBild, NumbersRightAlignedInTheWidthOfTheirPrecision)
{
    Fall f;
    f.fig.BildRadius = -1;
    f.fig.Verzeichnung = 0.5;
    f.fig.EffBlende = {0, 10, 12.345};
    const auto o = nachOrt(f.texte(SpotZiel::Bild));
    EXPECT_EQ(o.at({170, 85}), "w :   0°  ");
    EXPECT_EQ(o.at({170, 225}), "w : 1.00°  ");
    // The third figure of EffBlende appears here, 12.345 rounded to two decimals.
    EXPECT_EQ(o.at({170, 240}), "B :12.35");
    EXPECT_EQ(o.at({30, 380}), "Airy 13.3µm  ");
    EXPECT_EQ(o.at({153, 380}), "Korn  25µm  ");
    EXPECT_EQ(o.at({300, 285}), "Bildfeldgröße:   35mm x   35mm   ");
    // 0.000 stands in a width of six and 546 in a width of four, so each gains one blank over the
    // window's text.
    EXPECT_EQ(o.at({275, 315}), "Strahl-Defokus:  0.000 Lambda bei  546 nm");
    // More digits than the width: the number keeps them.
    EXPECT_EQ(o.at({510, 70}), "Brennweite:  1000.00mm  ");
    EXPECT_EQ(o.at({510, 170}), "Verzeichng :   0.50%  ");
    // Eleventh line of the panel, at 70 + 10 · 20 = 270; the window has it at 268.
    EXPECT_EQ(o.at({510, 270}), "Bildradius   :   -1.00 f ");
    EXPECT_EQ(o.at({20, 310}), " 656nm");
    // The picture places this legend at x = 100, the window at 95.
    EXPECT_EQ(o.at({100, 380}), "Seeing 2\"");
}

TEST(SpotBild, PanelTwentyPixelsApartWithoutThePositionLine)
{
    const std::vector<SpotText> t = Fall().texte(SpotZiel::Bild);
    std::vector<std::string> panel;
    // Title and author share x = 510 but lie at y = 10 and 30, above the panel.
    for (const SpotText& s : t)
        if (s.x == 510 && s.y >= 70) {
            // The labels collected so far give the line's index, so the texts must come from top
            // to bottom: the first at 70, the eleventh at 270.
            EXPECT_EQ(s.y, 70 + 20 * static_cast<int>(panel.size()));
            const std::string text = cp1252ToUtf8(s.text);
            // Keeps the label up to and including the colon. Without a colon npos + 1 wraps to 0
            // and the label is empty, which the comparison below reports.
            panel.push_back(text.substr(0, text.find(':') + 1));
        }
    const std::vector<std::string> erwartet = {"Brennweite:",
                                               "Öffnung" + blanks(5) + ":",
                                               "Schnittweite :",
                                               "Länge" + blanks(9) + ":",
                                               "Bildwinkel  :",
                                               "Verzeichng :",
                                               "Vignette" + blanks(8) + ":",
                                               "Obstruktion :",
                                               "eff. Blende  :",
                                               "Bildneigung:",
                                               "Bildradius   :"};
    EXPECT_EQ(panel, erwartet);
}

TEST(SpotBild, EveryTextCutToFortyOneCharacters)
{
    Fall f;
    // The model holds CP1252, one byte a character, so a cut by bytes also counts characters. In
    // UTF-8 each umlaut would take two.
    f.m->SysTitel = std::string(30, 'T') + utf8ToCp1252("äöü") + std::string(20, 't'); // 53 characters
    f.defokus.W1 = -123.4567;
    for (const SpotText& t : f.texte(SpotZiel::Bild)) EXPECT_LE(t.text.size(), 41u) << cp1252ToUtf8(t.text);
    const auto o = nachOrt(f.texte(SpotZiel::Bild));
    // 30 + 3 + 8 = 41 characters remain.
    EXPECT_EQ(o.at({510, 10}), std::string(30, 'T') + "äöü" + std::string(8, 't'));
    // A defocus of seven characters pushes the line's end off: 16 + 8 + 12 + 4 + 3 = 43.
    EXPECT_EQ(o.at({275, 315}), "Strahl-Defokus: -123.457 Lambda bei  546 ");
    // The window shows the whole title.
    EXPECT_EQ(nachOrt(f.texte()).at({510, 10}), std::string(30, 'T') + "äöü" + std::string(20, 't'));
}

TEST(SpotFeldKarte, TitleAuthorAndImageFieldBeforeTheRays)
{
    Fall f;
    f.m->SysAutor = std::string(45, 'a');
    // The two figures go in directly, with no SpotFiguren or SpotDefokus. 8.7266 is 1000 mm times
    // 0.5° in radians.
    const std::vector<SpotText> t = FeldKartenTexte(*f.m, 0.5, 8.7266, '.');
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], (SpotText{510, 10, "Spiegel"}));
    // The cut to 41 characters holds here too, for an author of 45.
    EXPECT_EQ(t[1], (SpotText{510, 30, std::string(41, 'a')}));
    EXPECT_EQ(std::make_pair(t[2].x, t[2].y), std::make_pair(310, 55));
    EXPECT_EQ(cp1252ToUtf8(t[2].text), "Bildfeldgröße: 0.50° x 0.50°   ");
    EXPECT_EQ(std::make_pair(t[3].x, t[3].y), std::make_pair(300, 285));
    // 8.7266 rounds to 9 and is not padded, unlike the same line of the picture.
    EXPECT_EQ(cp1252ToUtf8(t[3].text), "Bildfeldgröße: 9mm x 9mm   ");
}

} // namespace
