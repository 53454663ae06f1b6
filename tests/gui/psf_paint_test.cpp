// The PSF window's drawing of the perfect paraboloid on axis, from recorded paints: the two
// discs, the figures, the text block, the curve panel with the MTF and PTF, the grating and
// its marker; and the two pictures.
#include "engine/evaluation/psf_figures.h"
#include "tests/gui/psf_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>

#include <cmath>
#include <numbers>

namespace kv::test {
namespace {

const QColor kBlack(0, 0, 0), kPurple(128, 0, 128), kNavy(0, 0, 128), kSilver(192, 192, 192);

class PsfPaint : public PsfWindowTest {
protected:
    PsfPaint()
    {
        w().FormActivate();
        picture = paint();
    }
    RecordedPicture picture;
};

// Index n of the curves stands for n / 40 of 1.25 / 1.22 times the cut-off frequency.
double mtfAt(int n) { return beugungsMTF(n / 40.0 * 1.25 / 1.22); }

TEST_F(PsfPaint, TheCurvePanelHasItsFrameGridAndLabels)
{
    for (const auto& [from, to] : {std::pair{QPoint(420, 0), QPoint(220, 0)}, {QPoint(420, 0), QPoint(420, 240)},
                                   {QPoint(420, 240), QPoint(220, 240)}, {QPoint(220, 240), QPoint(220, 0)}}) {
        bool found = false;
        for (const LineOp& l : opsIn<LineOp>(picture, kGrey)) found = found || (l.from == from && l.to == to);
        EXPECT_TRUE(found) << "grey line to " << to.x() << "," << to.y();
    }
    const std::vector<LineOp> green = opsIn<LineOp>(picture, kGreen);
    EXPECT_EQ(green.size(), 11u);
    for (int y : {199, 200, 201, 160, 120, 80}) EXPECT_TRUE(hasLine(picture, {420, y}, {220, y})) << y;
    EXPECT_TRUE(hasLine(picture, {340, 40}, {220, 40}));
    EXPECT_TRUE(hasLine(picture, {380, 80}, {380, 240}));
    for (int x : {340, 300, 260}) EXPECT_TRUE(hasLine(picture, {x, 0}, {x, 240})) << x;

    struct Beschriftung {
        QPoint at;
        const char* text;
        QColor farbe;
    };
    // K: 1.25 / 1.22 of the cut-off (100 mm / 0.546074 µm per radian = 0.8878" ^-1): 0.9096.
    for (const Beschriftung& b : {Beschriftung{{190, 15}, "MTF", kBlue}, {{205, 0}, "1", kBlue},
                                  {{190, 215}, "PTF", kYellow}, {{185, 230}, "-200°", kYellow},
                                  {{205, 195}, "0", kBlack}, {{425, 195}, "0.91/\"", kBlack}}) {
        const TextOp* t = textAt(picture, b.at);
        ASSERT_NE(t, nullptr) << b.text;
        EXPECT_EQ(t->text, QString::fromUtf8(b.text));
        EXPECT_EQ(t->font.colour, b.farbe) << b.text;
        EXPECT_EQ(t->background, kButtonFace) << b.text;
    }
}

TEST_F(PsfPaint, TheTextBlockShowsFieldGratingWavelengthAndDefocus)
{
    // On axis, vertical bars, green light, in the fitted focus.
    for (const auto& [y, text] : {std::pair{5, "w:0.00°"}, {20, "M:0°"}, {35, "L:546nm"}, {50, "ð:0.00L"}}) {
        const TextOp* t = textAt(picture, {345, y});
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->text, QString::fromUtf8(text));
    }
}

TEST_F(PsfPaint, StrehlIsOneAndBothDiscsShowTheAiryFigures)
{
    const TextOp* strehl = textAt(picture, {63, 295});
    ASSERT_NE(strehl, nullptr);
    EXPECT_EQ(strehl->text, QStringLiteral("Strehl: 1.000"));
    const TextOp* ob = textAt(picture, {495, 295});
    ASSERT_NE(ob, nullptr);
    EXPECT_EQ(ob->text, QStringLiteral("Ob: 1.000")); // a clear aperture

    // E0 and E1: the Airy light inside the first two dark rings, of that inside the grid.
    const double schritt = achse.schrittV();
    const double alles = airyEnergie((m().PSFDurchm - 0.5) * schritt);
    for (int x : {75, 495}) {
        EXPECT_NEAR(numberAt(picture, {x, 235}, "E0: "), airyEnergie(kErsteNullstelle) / alles, 0.011) << x;
        EXPECT_NEAR(numberAt(picture, {x, 250}, "E1: "), airyEnergie(kZweiteNullstelle) / alles, 0.011) << x;
    }
    // The ring radii: the actual PSF equals the reference in every column.
    for (int y : {265, 280}) {
        const TextOp* ist = textAt(picture, {75, y});
        const TextOp* ref = textAt(picture, {495, y});
        ASSERT_TRUE(ist && ref) << y;
        EXPECT_EQ(ist->text, ref->text);
    }
    // R0 within a step and a half of 1.22 λ / aperture = 1.374".
    EXPECT_NEAR(numberAt(picture, {495, 265}, "R0: "), 1.22 * 0.546074e-3 / 100 / kBogenSekunde,
                1.5 * achse.schrittSek());
    EXPECT_NEAR(numberAt(picture, {345, 65}, "Ssym: "), 1, 0.02);
}

TEST_F(PsfPaint, TheMtfFollowsTheDiffractionLimitAndThePtfItsZeroLine)
{
    const std::vector<LineOp> blue = opsIn<LineOp>(picture, kBlue);
    ASSERT_EQ(blue.size(), 40u);
    EXPECT_EQ(blue.front().from, QPoint(220, 0));
    const std::vector<LineOp> yellow = opsIn<LineOp>(picture, kYellow);
    ASSERT_EQ(yellow.size(), 40u);
    EXPECT_EQ(yellow.front().from, QPoint(220, 200));
    // The reference curve in grey continues from the panel's left edge at (220, 0).
    std::vector<LineOp> reference;
    for (const LineOp& l : opsIn<LineOp>(picture, kGrey))
        if (l.from.x() >= 220 && l.to.x() == l.from.x() + 5) reference.push_back(l);
    ASSERT_EQ(reference.size(), 40u);
    for (int n = 1; n <= 40; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const double y = 200 - 200 * mtfAt(n); // 0.05 of the MTF is 10 pixels
        EXPECT_EQ(blue[i].to.x(), 220 + 5 * n);
        EXPECT_NEAR(blue[i].to.y(), y, 10.5) << n;
        EXPECT_NEAR(reference[i].to.y(), y, 10.5) << n;
        EXPECT_EQ(yellow[i].to.x(), 220 + 5 * n);
        if (mtfAt(n) > 0.05) {
            EXPECT_EQ(yellow[i].to.y(), 200) << n;
        }
    }
}

TEST_F(PsfPaint, TheGratingMarkerStandsAtItsFrequency)
{
    // h = 15°: the period is 2 × 110 sin 15° = 56.9 steps of 4.5055" / 40 = 6.41", or
    // 6.41" × 4.848 µm/" = 31.09 µm at f = 1000 mm; 40 / 0.9096 / 6.4135 = 6.86: index 7.
    EXPECT_EQ(w().controls().secLabel->text(), QStringLiteral("6.41"));
    EXPECT_EQ(w().controls().muLabel->text(), QStringLiteral("31.09"));
    EXPECT_EQ(w().controls().WinkelLabel->text(), QStringLiteral("0"));
    const std::vector<LineOp> silver = opsIn<LineOp>(picture, kSilver);
    const std::vector<LineOp> red = opsIn<LineOp>(picture, kRed);
    ASSERT_EQ(silver.size(), 1u);
    ASSERT_EQ(red.size(), 1u);
    for (const LineOp& l : {silver[0], red[0]}) {
        EXPECT_EQ(l.to, QPoint(255, 200));
        EXPECT_EQ(l.from.x(), 255);
        EXPECT_NEAR(l.from.y(), 200 - 200 * mtfAt(7), 10.5);
    }
    // The PTF's marker has no length on the zero line.
    const std::vector<LineOp> info = opsIn<LineOp>(picture, kInfo);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].from, QPoint(255, 200));
}

TEST_F(PsfPaint, TheGratingRingsAndMarksStandOverTheActualDisc)
{
    std::vector<EllipseOp> rings;
    for (const EllipseOp& e : opsOf<EllipseOp>(picture))
        if (e.pen.colour == kPurple || e.pen.colour == kNavy) rings.push_back(e);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[0].box, (Box{0, 10, 220, 230}));
    EXPECT_EQ(rings[0].brush, kButtonFace);
    EXPECT_EQ(rings[1].box, (Box{5, 15, 215, 225}));
    EXPECT_EQ(rings[1].brush, kBlack);
    // A black disc of radius R + 2 with a navy rim: the marks are on.
    EXPECT_EQ(rings[2].box, (Box{68, 78, 152, 162}));
    EXPECT_EQ(rings[2].pen.colour, kNavy);

    // The bars of vertical gratings, 2 × 109 sin 15° = 56 pixels apart, and the circle of
    // radius 110 sin 15° = 28 that touches them.
    EXPECT_TRUE(hasLine(picture, {138, 15}, {138, 225}));
    EXPECT_TRUE(hasLine(picture, {82, 225}, {82, 15}));
    const std::vector<ArcOp> purple = opsIn<ArcOp>(picture, kPurple);
    ASSERT_EQ(purple.size(), 1u);
    EXPECT_EQ(purple[0].box, (Box{82, 92, 138, 148}));
    EXPECT_EQ(purple[0].start, QPoint(110, 210));
    EXPECT_EQ(purple[0].end, QPoint(110, 210));
}

TEST_F(PsfPaint, WithoutMarkingTheRimIsBlackAndTheMarksAreLeftOut)
{
    w().controls().GridCheck->setChecked(false);
    const RecordedPicture p = paint();
    EXPECT_TRUE(opsIn<ArcOp>(p, kPurple).empty());
    EXPECT_FALSE(hasLine(p, {138, 15}, {138, 225}));
    bool schwarzerRand = false;
    for (const EllipseOp& e : opsOf<EllipseOp>(p)) schwarzerRand = schwarzerRand || (e.box == Box{68, 78, 152, 162} && e.pen.colour == kBlack);
    EXPECT_TRUE(schwarzerRand);
}

TEST_F(PsfPaint, TheDiscsAreRingsOfTheirSamplesGreys)
{
    // The reference: R + 1 filled circles about (530, 120), from the outside in; the centre
    // sample 1 is the brightest grey.
    std::vector<EllipseOp> referenz;
    for (const EllipseOp& e : opsOf<EllipseOp>(picture))
        if (e.box.left + e.box.right == 1060 && e.box.top + e.box.bottom == 240) referenz.push_back(e);
    ASSERT_EQ(referenz.size(), 42u); // the black background disc and 41 rings
    EXPECT_EQ(referenz[0].box, (Box{425, 15, 635, 225}));
    EXPECT_EQ(referenz[1].box, (Box{490, 80, 570, 160}));
    EXPECT_EQ(referenz.back().box, (Box{530, 120, 530, 120}));
    EXPECT_EQ(referenz.back().brush, QColor(254, 254, 254));
    EXPECT_EQ(referenz.back().pen.colour, QColor(254, 254, 254));

    // The actual PSF: one arc of width 2 per sample, 36 columns of 41 radii about (110, 120).
    const std::vector<ArcOp> arcs = opsOf<ArcOp>(picture);
    std::vector<ArcOp> ist;
    for (const ArcOp& a : arcs)
        if (a.pen.width == 2) ist.push_back(a);
    ASSERT_EQ(ist.size(), 36u * 41u);
    // Column 0 spans the 10° about the top: its rays at ±5° cross y = 20 at 110 ± 100 tan 5°.
    EXPECT_EQ(ist[0].box, (Box{110, 120, 110, 120}));
    EXPECT_EQ(ist[0].pen.colour, QColor(254, 254, 254));
    EXPECT_EQ(ist[40].box, (Box{70, 80, 150, 160}));
    EXPECT_EQ(ist[40].start, QPoint(119, 20));
    EXPECT_EQ(ist[40].end, QPoint(101, 20));
    // Column 9 lies 90° clockwise, to the right: its rays at 265° and 275° cross y = 220 and
    // y = 20 at 100 tan 85° = 1143 pixels to the right.
    EXPECT_EQ(ist[9 * 41].start, QPoint(1253, 220));
    EXPECT_EQ(ist[9 * 41].end, QPoint(1253, 20));
}

TEST_F(PsfPaint, TheWindowsPictureWritesItsNumbersInFixedWidthsWithTheGratingTexts)
{
    m().PSFExport = true;
    paint();
    EXPECT_FALSE(m().PSFExport);
    const RecordedPicture* bild = w().windowPicture();
    ASSERT_NE(bild, nullptr);
    struct Zeile {
        QPoint at;
        const char* text;
    };
    for (const Zeile& z : {Zeile{{75, 295}, "Strehl:1.000"}, {{495, 295}, "Ob: 1.000"}, {{345, 20}, "M:    0°"},
                           {{345, 5}, "w: 0.00°"}, {{345, 35}, "L:  546nm"}, {{425, 195}, "0.91/\""},
                           {{270, 255}, "Modulationsgitter"}, {{270, 275}, "Winkel:     0°"},
                           {{270, 290}, "Abstand:  6.41\""}, {{270, 305}, "Abstand: 31.09,um"},
                           {{45, 330}, "Kestrovalin - paraboloid"}}) {
        const TextOp* t = textAt(*bild, z.at);
        ASSERT_NE(t, nullptr) << z.text;
        EXPECT_EQ(t->text, QString::fromUtf8(z.text));
    }
    const TextOp* ssym = textAt(*bild, {345, 65});
    ASSERT_NE(ssym, nullptr);
    EXPECT_TRUE(ssym->text.startsWith(QStringLiteral("SSym: "))) << ssym->text.toStdString();
    const std::vector<ImageOp> icon = opsOf<ImageOp>(*bild);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].at, QPoint(2, 317));
    EXPECT_EQ(w().graphicPicture(), nullptr);
}

TEST_F(PsfPaint, ThePsfPictureIsTheActualDiscOnABlackSquare)
{
    m().PSFGrafExport = true;
    paint();
    EXPECT_FALSE(m().PSFGrafExport);
    const RecordedPicture* bild = w().graphicPicture();
    ASSERT_NE(bild, nullptr);
    const auto* grund = std::get_if<FillRectOp>(&bild->ops().front());
    ASSERT_NE(grund, nullptr);
    EXPECT_EQ(grund->box, (Box{0, 0, 220, 220}));
    EXPECT_EQ(grund->brush, kBlack);
    const std::vector<ArcOp> arcs = opsOf<ArcOp>(*bild);
    ASSERT_EQ(arcs.size(), 36u * 41u);
    EXPECT_EQ(arcs[40].box, (Box{70, 70, 150, 150}));
    EXPECT_EQ(arcs[40].start, QPoint(119, 10));
    EXPECT_TRUE(opsOf<TextOp>(*bild).empty());
    EXPECT_EQ(w().windowPicture(), nullptr);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST_F(PsfPaint, TheWindowWritesTheUsersSeparatorAndItsPictureADecimalPoint)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m().PSFExport = true;
    const RecordedPicture p = paint();
    QLocale::setDefault(before);
    EXPECT_EQ(textAt(p, {63, 295})->text, QStringLiteral("Strehl: 1,000"));
    EXPECT_EQ(textAt(p, {425, 195})->text, QStringLiteral("0,91/\""));
    EXPECT_EQ(textAt(p, {345, 5})->text, QStringLiteral("w:0,00°"));
    EXPECT_EQ(w().controls().secLabel->text(), QStringLiteral("6,41"));
    ASSERT_NE(w().windowPicture(), nullptr);
    EXPECT_EQ(textAt(*w().windowPicture(), {75, 295})->text, QStringLiteral("Strehl:1.000"));
}

} // namespace
} // namespace kv::test
