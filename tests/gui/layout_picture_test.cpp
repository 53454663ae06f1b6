// The layout picture that a paint records while LayoutExport is set: the same drawing with its
// differences, the data boxes' texts, the window title, the description and the icon.
#include "tests/gui/layout_fixture.h"

#include "forms/options_form.h"
#include "platform/placement.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace kv::test {
namespace {

using LayoutPicture = LayoutTest;

TEST_F(LayoutPicture, RecordedOnlyOnRequestAndTheRequestIsConsumed)
{
    choose(mainForm().Neu1);
    paint();
    EXPECT_EQ(mainWindow().layoutPicture(), nullptr);
    const RecordedPicture screen = paintRequestingThePicture();
    EXPECT_FALSE(model().LayoutExport);
    const RecordedPicture* first = mainWindow().layoutPicture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nominalSize(), screenSize());
    // The picture is drawn in the client's pixels, from its own background on.
    const auto* background = std::get_if<FillRectOp>(&first->ops().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->box, (Box{0, 0, mainWindow().client()->width(), clientHeight()}));

    // The next paint keeps it; a new request replaces it.
    paint();
    EXPECT_EQ(mainWindow().layoutPicture(), first);
    paintRequestingThePicture();
    EXPECT_NE(mainWindow().layoutPicture(), nullptr);
}

TEST_F(LayoutPicture, DiffersFromTheScreenWhereItsPartSays)
{
    open(kDoubletFile);
    Model& m = model();
    m.SelZone = false;
    m.SelAktiv = false;
    m.MessX1 = 300;
    m.MessY1 = 200;
    m.SelWinkel = true; // a selected tilt highlights nothing in the picture
    m.SelFlaeche = m.SelWinkelNr = 2;
    const RecordedPicture screen = paintRequestingThePicture();
    const RecordedPicture& picture = *mainWindow().layoutPicture();
    const int y = m.Layout.AchseY;

    // The axis starts at the left edge on screen, at surface 1 in the picture, after the fans.
    EXPECT_EQ(opsIn<LineOp>(screen, kTeal).front().from, QPoint(10, y));
    const std::vector<LineOp> axis = opsIn<LineOp>(picture, kTeal);
    ASSERT_FALSE(axis.empty());
    EXPECT_EQ(axis.front().from, QPoint(m.Layout.AchseX, y));
    std::size_t lastFan = 0, firstAxis = 0;
    for (std::size_t k = 0; k < picture.ops().size(); ++k) {
        const auto* l = std::get_if<LineOp>(&picture.ops()[k]);
        if (l && l->pen.colour == kGrey && l->from.x() == 10) lastFan = k;
        if (l && l->pen.colour == kTeal && !firstAxis) firstAxis = k;
    }
    EXPECT_GT(firstAxis, lastFan);

    // The image surface has no colour of its own in the picture, and lens edges are blue.
    EXPECT_EQ(surfaceColour(screen, m, 4), kTeal);
    EXPECT_EQ(surfaceColour(picture, m, 4), kBlue);
    EXPECT_EQ(opsIn<LineOp>(screen, kSkyBlue).size(), 4u);
    EXPECT_TRUE(opsIn<LineOp>(picture, kSkyBlue).empty());
    EXPECT_EQ(surfaceColour(screen, m, 2), kAqua);
    EXPECT_EQ(surfaceColour(picture, m, 2), kBlue);

    // Measuring marks whenever nothing is selected: in edit mode the screen shows none.
    ASSERT_TRUE(mainForm().BearbButton->isChecked());
    EXPECT_TRUE(opsIn<EllipseOp>(screen, kRed).empty());
    ASSERT_EQ(opsIn<EllipseOp>(picture, kRed).size(), 1u);
    EXPECT_EQ(opsIn<EllipseOp>(picture, kRed)[0].box, (Box{296, 196, 304, 204}));
}

TEST_F(LayoutPicture, HoldsThePlotsThatTheScreenHidesForATiltedSystem)
{
    open(kTiltedFile);
    const RecordedPicture screen = paintRequestingThePicture();
    ASSERT_TRUE(dialogs.messages.empty());
    ASSERT_GE(std::fabs(model().AchsWinkel), 0.0001);
    const int y0 = baseLine();
    EXPECT_FALSE(hasLine(screen, QPoint(210, y0), QPoint(310, y0)));
    const RecordedPicture& picture = *mainWindow().layoutPicture();
    EXPECT_TRUE(hasLine(picture, QPoint(210, y0), QPoint(310, y0)));
    EXPECT_TRUE(hasLine(picture, QPoint(460, y0), QPoint(460, y0 - 70)));
    ASSERT_NE(textAt(picture, {448, y0 + 5}), nullptr);
    EXPECT_EQ(opsIn<LineOp>(picture, kGreen).size(), 2u * static_cast<std::size_t>(model().Raster.AnzZonen));
}

TEST_F(LayoutPicture, TextBlocksTakeTheFieldsAsThePreviousPaintLeftThem)
{
    open(kDoubletFile);
    paint();
    const forms::MainForm& f = mainForm();
    const QString focal = f.ValBrenn->text(), back = f.ValSchnitt->text();
    // Design mode shows the next paint's lengths in units of the focal length, but the picture
    // stage comes before that refresh.
    options().NormCheck->setChecked(true);
    paintRequestingThePicture();
    const RecordedPicture& p = *mainWindow().layoutPicture();
    ASSERT_NE(f.ValBrenn->text(), focal);

    const QColor navy(0, 0, 0x80), teal(0, 0x80, 0x80), purple(0x80, 0, 0x80);
    const struct {
        QPoint at;
        QString text;
        QColor colour;
    } blocks[] = {
        {{20, 20}, QStringLiteral("Achromat verkittet"), navy},
        {{20, 40}, QStringLiteral("Prüfung"), navy},
        {{20, 60}, QStringLiteral("f: ") + focal, navy},
        {{90, 60}, QStringLiteral(" s : ") + back, navy},
        {{160, 60}, QStringLiteral("Ob: ") + local("0.000"), navy},
        {{230, 20}, QStringLiteral("Fehler 3. Ordnung"), teal},
        {{230, 40}, QStringLiteral("Seidel "), teal},
        {{230, 60}, QStringLiteral("Öffng. :  ") + f.ValOeff->text(), teal},
        {{330, 60}, QStringLiteral("Koma  :  ") + f.ValKoma->text(), teal},
        {{430, 60}, QStringLiteral("Astigm.  :  ") + f.ValAst->text(), teal},
        {{330, 40}, QStringLiteral("Verz.    :  ") + f.ValVerz->text(), teal},
        {{430, 40}, QStringLiteral("Krümm.:  ") + f.ValKrumm->text(), teal},
        {{540, 20}, QStringLiteral("Farbfehler 1. Ordnung "), purple},
        {{540, 40}, QStringLiteral("Gauss "), purple},
        {{540, 60}, QStringLiteral("Chr.   :  ") + f.ValAchr->text(), purple},
        {{640, 40}, QStringLiteral("Sek.  :  ") + f.ValSek->text(), purple},
        {{640, 60}, QStringLiteral("CVD  :  ") + f.ValCVD->text(), purple},
        {{750, 20}, QStringLiteral("Selektion "), kFuchsia},
        {{750, 40}, QStringLiteral("Zonenstrahl selektiert"), kFuchsia},
        {{750, 60}, f.Value2->text(), kFuchsia},
        {{45, 648}, QStringLiteral("Kestrovalin - cemented_doublet"), navy},
    };
    for (const auto& b : blocks) {
        const TextOp* t = textAt(p, b.at);
        ASSERT_NE(t, nullptr) << b.at.x() << "," << b.at.y();
        EXPECT_EQ(t->text, b.text) << b.at.x() << "," << b.at.y();
        EXPECT_EQ(t->font.colour, b.colour) << b.at.x() << "," << b.at.y();
        EXPECT_EQ(t->font.pointSize, 8);
    }

    // The description's two lines end one line above 643, in black, and the icon at (2, 638).
    const struct {
        int y;
        const char* text;
    } description[] = {
        {603, "Verkitteter Achromat aus BK7 und F2,"}, {623, "Brennweite 1000 mm, Öffnung 1:10."}, {643, ""}};
    for (const auto& d : description) {
        const TextOp* t = textAt(p, {580, d.y});
        ASSERT_NE(t, nullptr) << d.y;
        EXPECT_EQ(t->text, QString::fromUtf8(d.text));
        EXPECT_EQ(t->font.colour, Qt::black);
    }
    const std::vector<ImageOp> icon = opsOf<ImageOp>(p);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].at, QPoint(2, 638));
    EXPECT_FALSE(icon[0].image.isNull());
}

TEST_F(LayoutPicture, ItsZoneTextsStayUnsignedAndUnscaledUntilTheNextPaint)
{
    choose(mainForm().Neu1);
    Model& m = model();
    m.ZonenFlaeche = 1;
    m.ZonenHoehe = -0.025;
    const forms::MainForm& f = mainForm();
    const auto angle = [&f] { return f.ItemSel2->text().section(QStringLiteral("°e"), 0, 0); };
    const auto path = [&f] { return parseTyped(f.ItemSel2->text().section(QStringLiteral("°e"), 1)); };
    // The zone ray through the pupil at half its height below the axis, at 1° up or down, meets
    // the sphere of radius 2 where its normal leans by about asin(0.025/2) = 0.716°: the line
    // from (0, -0.025) along (cos 1°, ±sin 1°) crosses the circle about (-2, 0) at 1.71629° and
    // 0.28386° to the normal. The screen signs the angle by the side of incidence the tracer
    // found.
    const struct {
        int item;
        double markWinkel;
        const char* angle;
    } cases[] = {{2, 1, "1.7163"}, {0, -1, "0.2839"}};
    std::vector<double> sides;
    for (const auto& c : cases) {
        options().ZoneDirGroup->setItemIndex(c.item);
        m.MarkWinkel = c.markWinkel;
        paint();
        sides.push_back(m.Strahl.FlSeite[1]);
        const QString sign = m.Strahl.FlSeite[1] < 0 ? QStringLiteral("-") : QString();
        EXPECT_EQ(angle(), QStringLiteral("1:u") + sign + local(c.angle)) << c.item;
        const double screenPath = path();

        paintRequestingThePicture();
        EXPECT_EQ(angle(), QStringLiteral("1:u") + local(c.angle)) << c.item;
        // The path to the image, about one focal length: in mm on screen, unscaled in the picture.
        EXPECT_NEAR(std::fabs(path()), 1, 0.001) << c.item;
        EXPECT_NEAR(std::fabs(screenPath), 1000 * std::fabs(path()), 0.006) << c.item;
        EXPECT_EQ(f.ItemSel2->palette().color(QPalette::Text), kFuchsia);
    }
    EXPECT_NE(sides[0], sides[1]); // both signs were shown
}

} // namespace
} // namespace kv::test
