// The layout on the main window's client area, from recorded paints: axis, fans, zone ray,
// surfaces with their colours, lens edges and limit marks, the aberration plots and the
// measuring marks.
#include "tests/gui/layout_fixture.h"
#include "tests/gui/paint_counter.h"

#include "forms/options_form.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace kv::test {
namespace {

using LayoutPaint = LayoutTest;

TEST_F(LayoutPaint, TheDefaultMirrorAfterNeu)
{
    choose(mainForm().Neu1);
    const RecordedPicture p = paint();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    const Model& m = model();

    // The background first, over the whole client area.
    ASSERT_FALSE(p.ops().empty());
    const auto* background = std::get_if<FillRectOp>(&p.ops().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->box, (Box{0, 0, mainWindow().client()->width(), clientHeight()}));
    EXPECT_EQ(background->brush, kButtonFace);

    // The image lies one focal length left of the mirror, left of surface 1: the drawing moves
    // so that it stands 100 px right of the origin at x = 100, the mirror 1000 px further.
    const int y = clientHeight() / 2;
    EXPECT_EQ(m.Layout.AchseY, y);
    const std::vector<LineOp> teal = opsIn<LineOp>(p, kTeal);
    ASSERT_EQ(teal.size(), 3u); // two axis segments and the image surface
    EXPECT_EQ(teal[0].from, QPoint(10, y));
    EXPECT_EQ(teal[0].to, QPoint(1200, y));
    EXPECT_EQ(teal[1].to, QPoint(200, y));
    // The flat image surface stands across the axis at the image, as high as the field of 1°
    // (17.5 px) with its limit 1.2.
    EXPECT_EQ(teal[2].from.x(), 200);
    EXPECT_EQ(teal[2].to.x(), 200);
    EXPECT_EQ(teal[2].from.y() - y, y - teal[2].to.y());
    EXPECT_NEAR(teal[2].from.y() - y, 1.2 * 1000 * std::tan(M_PI / 180), 1.0);

    // The concave mirror of radius 2: a red arc of radius 2000 px about its centre of curvature
    // 2000 px left of the vertex, from below the axis to above it, 1.05 times the pupil's half
    // height (f/10: 50 px times the outer zone) off the axis, at the edge sag of 0.66 px.
    const std::vector<ArcOp> red = opsIn<ArcOp>(p, kRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].box, (Box{1200 - 4000, y - 2000, 1200, y + 2000}));
    const int h = static_cast<int>(std::nearbyint(1.05 * 50 * m.Raster.ZonenRadius[m.Raster.AnzZonen]));
    EXPECT_EQ(red[0].start, QPoint(1199, y + h));
    EXPECT_EQ(red[0].end, QPoint(1199, y - h));
    EXPECT_TRUE(opsOf<ArcOp>(p).size() == 1u);

    // Three fans of two edge rays through both surfaces, from the left edge; the marked field
    // (+wmax after Start) in the info colour. The zone ray along the marked field.
    const std::vector<LineOp> grey = opsIn<LineOp>(p, kGrey);
    const std::vector<LineOp> marked = opsIn<LineOp>(p, kInfo);
    const std::vector<LineOp> zone = opsIn<LineOp>(p, kFuchsia);
    EXPECT_EQ(grey.size(), 8u + 4u); // two fans, and the axes of the two plots
    ASSERT_EQ(marked.size(), 4u);
    ASSERT_EQ(zone.size(), 2u);
    EXPECT_EQ(marked[0].from.x(), 10);
    EXPECT_EQ(marked[2].from.x(), 10);
    EXPECT_EQ(zone[0].from.x(), 10);
    EXPECT_EQ(zone[0].to, QPoint(1200, y)); // the zone ray of height 0 meets the mirror's vertex
    EXPECT_EQ(zone[1].from, zone[0].to);

    // No limit marks and no measuring marks.
    EXPECT_TRUE(opsOf<EllipseOp>(p).empty());
}

TEST_F(LayoutPaint, ThePlotsOfAMirrorHaveGreyAxesAndTheFineScale)
{
    choose(mainForm().Neu1);
    const RecordedPicture p = paint();
    ASSERT_EQ(model().FarbChr, 0.0f);
    const int y0 = baseLine();
    for (const auto& [from, to] : {std::pair{QPoint(210, y0), QPoint(310, y0)}, {QPoint(260, y0), QPoint(260, y0 - 70)},
                                   {QPoint(410, y0), QPoint(510, y0)}, {QPoint(460, y0), QPoint(460, y0 - 70)}})
        EXPECT_TRUE(hasLine(p, from, to)) << from.x() << "," << from.y();
    const TextOp* la = textAt(p, {252, y0 + 5});
    const TextOp* osc = textAt(p, {448, y0 + 5});
    ASSERT_NE(la, nullptr);
    ASSERT_NE(osc, nullptr);
    EXPECT_EQ(la->text, QStringLiteral("LA"));
    EXPECT_EQ(osc->text, QStringLiteral("OSC"));
    EXPECT_EQ(la->font.colour, kGrey);

    // Each colour's curves start on the base line at the axes and rise to the marginal zone.
    for (const QColor& colour : {kRed, kBlue, kGreen}) {
        const std::vector<LineOp> curve = opsIn<LineOp>(p, colour);
        const std::size_t zones = static_cast<std::size_t>(model().Raster.AnzZonen);
        ASSERT_EQ(curve.size(), 2 * zones) << colour.name().toStdString();
        EXPECT_EQ(curve[0].from, QPoint(260, y0));
        EXPECT_EQ(curve[1].from, QPoint(460, y0));
        const int top = y0 - static_cast<int>(std::nearbyint(70 * model().Raster.ZonenRadius[zones]));
        EXPECT_EQ(curve[2 * zones - 1].to.y(), top);
    }
}

TEST_F(LayoutPaint, PlotAxesTurnWhiteAndTheScaleTenTimesNarrowerFromAColourErrorOfOneThousandth)
{
    open(kDoubletFile);
    RecordedPicture achromat = paint();
    ASSERT_LT(std::fabs(model().FarbChr), 0.001f);
    // The same lens with crown glass in both elements has the colour error of a singlet.
    Model& m = model();
    m.Brechz[2] = m.Brechz[1];
    RecordedPicture singlet = paint();
    ASSERT_GE(std::fabs(m.FarbChr), 0.001f);

    const int y0 = baseLine();
    const std::size_t fans = 2 * 2 * (3 + 1); // two unmarked fields, two edge rays through four surfaces
    EXPECT_EQ(opsIn<LineOp>(achromat, kGrey).size(), 4 + fans);
    EXPECT_EQ(opsIn<LineOp>(singlet, kGrey).size(), fans);
    ASSERT_TRUE(hasLine(singlet, QPoint(210, y0), QPoint(310, y0)));
    EXPECT_EQ(opsIn<LineOp>(singlet, kWhite).size(), 4u);
    EXPECT_EQ(textAt(singlet, {252, y0 + 5})->font.colour, kWhite);
    // The green curve starts at the green focus itself.
    EXPECT_EQ(opsIn<LineOp>(singlet, kGreen).front().from, QPoint(260, y0));
}

TEST_F(LayoutPaint, PlotsAreHiddenForATiltedAxisOrADyTolerance)
{
    choose(mainForm().Neu1);
    model().TolDyWert = 0.001;
    const RecordedPicture displaced = paint();
    EXPECT_FALSE(hasLine(displaced, QPoint(210, baseLine()), QPoint(310, baseLine())));
    EXPECT_EQ(textAt(displaced, {252, baseLine() + 5}), nullptr);

    open(kTiltedFile);
    const RecordedPicture tilted = paint();
    ASSERT_GE(std::fabs(model().AchsWinkel), 0.0001);
    EXPECT_FALSE(hasLine(tilted, QPoint(210, baseLine()), QPoint(310, baseLine())));
    EXPECT_TRUE(opsIn<LineOp>(tilted, kGreen).empty());
}

TEST_F(LayoutPaint, ACementedDoubletsSurfacesAndLensEdges)
{
    open(kDoubletFile);
    const RecordedPicture p = paint();
    const Model& m = model();
    ASSERT_EQ(m.AnzFl, 3);
    const int y = m.Layout.AchseY;

    // Refracting surfaces in blue: the two strong curves as arcs, the weak back (7780 px radius)
    // as a line; the image surface in teal.
    EXPECT_EQ(opsIn<ArcOp>(p, kBlue).size(), 2u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(surfaceColour(p, m, i), kBlue) << i;
    EXPECT_TRUE(RechneFlaechenUmriss(m, 3).eben);
    EXPECT_EQ(surfaceColour(p, m, 4), kTeal);

    // Glass lies before surfaces 2 and 3: two edges each, joining ends on the same side of the
    // axis. The biconvex crown's radii have opposite signs, so its named ends cross.
    const std::vector<LineOp> edges = opsIn<LineOp>(p, kSkyBlue);
    ASSERT_EQ(edges.size(), 4u);
    for (const LineOp& e : edges) EXPECT_GT((e.from.y() - y) * (e.to.y() - y), 0) << e.from.y() << " " << e.to.y();
    const FlaechenUmriss s1 = RechneFlaechenUmriss(m, 1), s2 = RechneFlaechenUmriss(m, 2),
                         s3 = RechneFlaechenUmriss(m, 3);
    EXPECT_EQ(edges[0].from, point(s2.minus));
    EXPECT_EQ(edges[0].to, point(s1.plus));
    EXPECT_EQ(edges[1].from, point(s2.plus));
    EXPECT_EQ(edges[1].to, point(s1.minus));
    EXPECT_EQ(edges[2].from, point(s3.minus));
    EXPECT_EQ(edges[2].to, point(s2.minus));
    EXPECT_EQ(edges[3].from, point(s3.plus));
    EXPECT_EQ(edges[3].to, point(s2.plus));
    // The glass is as thick at its edge as the sags leave it: the crown's ends lie right of the
    // front surface's ends.
    EXPECT_GT(s2.minus.x, s1.plus.x);
}

TEST_F(LayoutPaint, ASelectionHighlightsItsSurfacesAndAxisSegments)
{
    open(kDoubletFile);
    Model& m = model();
    const struct {
        const char* what;
        bool radius, tilt, distance;
        int flaeche, gruppeAnz, nr;
        QColor s1, s2, s3, image;
    } cases[] = {
        {"radius 2", true, false, false, 2, 0, 0, kBlue, kAqua, kBlue, kTeal},
        {"group of three: only its first and last", true, false, false, 1, 2, 0, kAqua, kBlue, kAqua, kTeal},
        {"image surface", true, false, false, 4, 0, 0, kBlue, kBlue, kBlue, kLime},
        {"tilt of surface 3", false, true, false, 3, 0, 3, kBlue, kBlue, kAqua, kTeal},
        {"distance", false, false, true, 0, 0, 2, kBlue, kBlue, kBlue, kTeal},
    };
    for (const auto& c : cases) {
        m.SelZone = false;
        m.SelRadius = c.radius;
        m.SelWinkel = c.tilt;
        m.SelAbstand = c.distance;
        m.SelFlaeche = c.flaeche;
        m.SelGruppeAnz = c.gruppeAnz;
        m.SelWinkelNr = c.tilt ? c.nr : 0;
        m.SelAbstandNr = c.distance ? c.nr : 0;
        const RecordedPicture p = paint();
        EXPECT_EQ(surfaceColour(p, m, 1), c.s1) << c.what;
        EXPECT_EQ(surfaceColour(p, m, 2), c.s2) << c.what;
        EXPECT_EQ(surfaceColour(p, m, 3), c.s3) << c.what;
        EXPECT_EQ(surfaceColour(p, m, 4), c.image) << c.what;

        // The axis segments that end at vertex i = 1..4: a selected tilt marks the two beside
        // its vertex, a selected distance its own gap.
        const std::vector<LineOp> yellow = opsIn<LineOp>(p, kYellow), white = opsIn<LineOp>(p, kWhite);
        if (c.tilt) {
            ASSERT_EQ(yellow.size(), 2u) << c.what;
            EXPECT_EQ(yellow[0].to, QPoint(m.Layout.ScheitelX[3], m.Layout.ScheitelY[3]));
            EXPECT_EQ(yellow[1].to, QPoint(m.Layout.ScheitelX[4], m.Layout.ScheitelY[4]));
        } else {
            EXPECT_TRUE(yellow.empty()) << c.what;
        }
        const std::size_t whiteAxis = c.distance ? 1 : 0;
        ASSERT_GE(white.size(), whiteAxis) << c.what;
        if (c.distance) {
            EXPECT_EQ(white[0].to, QPoint(m.Layout.ScheitelX[3], m.Layout.ScheitelY[3])) << c.what;
        }
    }

    // A selected mirror turns fuchsia.
    choose(mainForm().Neu1);
    m.SelRadius = true;
    m.SelFlaeche = 1;
    EXPECT_EQ(surfaceColour(paint(), m, 1), kFuchsia);
}

TEST_F(LayoutPaint, LimitMarksAtBothEndsOfASurfaceLimitedBelowItsRays)
{
    choose(mainForm().Neu1);
    Model& m = model();
    // The mirror is the stop: a limit of 0.99 of the marginal ray's height stops the outer zone
    // (radius 0.98 of the pupil) and lets the next one (0.94) pass. A limit below 1 draws the
    // surface as high as that ray meets it, 50 px times its zone radius, at its sag of 0.55 px.
    m.Grenz[1] = 0.99;
    const RecordedPicture p = paint();
    const std::vector<EllipseOp> marks = opsIn<EllipseOp>(p, kRed);
    ASSERT_EQ(marks.size(), 2u);
    const int y = m.Layout.AchseY;
    const int zones = m.Raster.AnzZonen;
    ASSERT_LT(m.Raster.ZonenRadius[zones - 1], 0.99 * m.Raster.ZonenRadius[zones]);
    const int h = static_cast<int>(std::nearbyint(50 * m.Raster.ZonenRadius[zones - 1]));
    EXPECT_EQ(marks[0].box, (Box{1199 - 2, y + h - 2, 1199 + 2, y + h + 2}));
    EXPECT_EQ(marks[1].box, (Box{1199 - 2, y - h - 2, 1199 + 2, y - h + 2}));
    const std::vector<ArcOp> mirror = opsIn<ArcOp>(p, kRed);
    ASSERT_EQ(mirror.size(), 1u);
    EXPECT_EQ(mirror[0].start, QPoint(1199, y + h));
}

TEST_F(LayoutPaint, AStopIsDrawnOnlyWhileTheZoneRayIsSelected)
{
    choose(mainForm().Neu1);
    Model& m = model();
    m.Medium[1] = "Luft/Blende";
    ASSERT_TRUE(m.SelZone);
    EXPECT_EQ(opsIn<ArcOp>(paint(), kRed).size(), 1u);
    m.SelZone = false;
    const RecordedPicture p = paint();
    EXPECT_TRUE(opsIn<ArcOp>(p, kRed).empty());
    EXPECT_TRUE(opsIn<LineOp>(p, kFuchsia).empty());
    EXPECT_EQ(surfaceColour(p, m, 2), kTeal);
}

TEST_F(LayoutPaint, MeasuringMarksInMeasureModeOnceAPointIsSet)
{
    choose(mainForm().Neu1);
    Model& m = model();
    mainForm().MessButton->setChecked(true);
    const auto measuringOps = [](const RecordedPicture& p) {
        std::vector<LineOp> line;
        for (const LineOp& l : opsIn<LineOp>(p, kFuchsia))
            if (l.from == QPoint(300, 200)) line.push_back(l);
        return std::pair{opsIn<EllipseOp>(p, kRed), line};
    };

    // After Start no point is set: nothing is drawn, and measure mode clears the selection hit.
    auto [marks, line] = measuringOps(paint());
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(m.SelAktiv);

    m.MessX1 = 300;
    m.MessY1 = 200;
    std::tie(marks, line) = measuringOps(paint());
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].box, (Box{296, 196, 304, 204}));
    EXPECT_TRUE(line.empty());

    m.MessX1 = -300;
    m.MessY1 = -200;
    m.MessX2 = 400;
    m.MessY2 = 250;
    std::tie(marks, line) = measuringOps(paint());
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].box, (Box{296, 196, 304, 204}));
    EXPECT_EQ(marks[1].box, (Box{396, 246, 404, 254}));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].to, QPoint(400, 250));

    // In edit mode the marks stay hidden.
    mainForm().BearbButton->setChecked(true);
    std::tie(marks, line) = measuringOps(paint());
    EXPECT_TRUE(marks.empty());

    // A new system forgets both points: no line from the old measurement.
    mainForm().MessButton->setChecked(true);
    choose(mainForm().Neu1);
    std::tie(marks, line) = measuringOps(paint());
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(line.empty());
}

TEST_F(LayoutPaint, TheZoneRaysTextsShowTheSurfaceChosenAlongIt)
{
    choose(mainForm().Neu1);
    const forms::MainForm& f = mainForm();
    paint();
    EXPECT_EQ(f.ItemSel2->text(), QStringLiteral("Zonenstrahl selektiert"));
    EXPECT_EQ(f.Value2->text(), QStringLiteral("Zone:") + local("0.0000"));
    EXPECT_EQ(f.ItemSel2->palette().color(QPalette::Text), kFuchsia);
    EXPECT_EQ(f.Value2->palette().color(QPalette::Text), kFuchsia);

    // The zone ray of height 0 along the marked field of 1° meets the mirror's vertex at 1° and
    // runs 1/cos 1° focal lengths to the image: 1000.15233 mm at 7 digits.
    model().ZonenFlaeche = 1;
    paint();
    const QString item = f.ItemSel2->text();
    EXPECT_TRUE(item.startsWith(QStringLiteral("1:u"))) << item.toStdString();
    EXPECT_TRUE(item.contains(local("1.0000") + QStringLiteral("°e"))) << item.toStdString();
    EXPECT_TRUE(item.endsWith(local("1000.15200"))) << item.toStdString();

    // Without the zone ray the chosen surface is forgotten.
    model().SelZone = false;
    paint();
    EXPECT_EQ(model().ZonenFlaeche, 0);
}

TEST_F(LayoutPaint, BeforeTheFirstRecomputationOnlyTheBackgroundShows)
{
    const RecordedPicture p = paint();
    deliverReports();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    // The layout lies far outside the client area, and there are no zones for the plots.
    const QRect client = mainWindow().client()->rect();
    for (const LineOp& l : opsOf<LineOp>(p)) EXPECT_FALSE(client.contains(l.from) && client.contains(l.to));
    EXPECT_TRUE(opsOf<TextOp>(p).empty());
}

// The screen's paint of the client area: once per invalidation, however many fields it rewrites.
TEST_F(LayoutPaint, APaintDoesNotSetOffAnother)
{
    PaintCounter counter;
    QWidget* client = mainWindow().client();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    client->installEventFilter(&counter);
    choose(mainForm().Neu1); // invalidates; the paint fills every number field
    QTest::qWait(100);
    ASSERT_GE(counter.paints, 1);
    EXPECT_EQ(mainForm().ValOeff->text(), local("0.250"));
    const int afterNeu = counter.paints;
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, afterNeu);

    // A paint whose texts are unchanged writes nothing, and one that changes them repaints only
    // the fields' boxes.
    client->update();
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, afterNeu + 1);
    model().Radius[1] = -2.2;
    mainWindow().invalidateMainWindow();
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, afterNeu + 2);
    EXPECT_EQ(mainForm().ValBrenn->text(), local("1100.00000"));
    client->removeEventFilter(&counter);
}

// A paint that something inside it sets off again is left out; the outer paint goes on.
TEST_F(LayoutPaint, APaintInsideAPaintIsLeftOut)
{
    struct ReentrantCanvas final : Canvas {
        MainWindow& window;
        RecordedPicture inner{QSize(1, 1)};
        std::size_t ops = 0;
        explicit ReentrantCanvas(MainWindow& w) : window(w) {}
        void emitOp(CanvasOp) override
        {
            if (ops++ == 0) {
                RecordingCanvas canvas(inner);
                window.paintClient(canvas);
            }
        }
    };
    choose(mainForm().Neu1);
    const std::size_t whole = paint().ops().size();
    ReentrantCanvas canvas(mainWindow());
    mainWindow().paintClient(canvas);
    EXPECT_TRUE(canvas.inner.ops().empty());
    EXPECT_EQ(canvas.ops, whole);
    deliverReports();
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace kv::test
