// The layout painter draws as far as the paint's stages reached, so that a paint whose stages
// failed part way shows what was computed before the failure and nothing after it.
#include "windows/main/layout_painter.h"

#include "engine/start.h"
#include "platform/recorded_picture.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"
#include "tests/gui/layout_ops.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {
namespace {

constexpr QSize kClient(900, 600);

// A thin biconvex lens after Start: surface 2 has glass before it and so lens edges; the zone
// ray is selected, and the first measuring point is set in measuring mode.
class LayoutPainter : public testing::Test {
protected:
    LayoutPainter()
    {
        FixedSettings settings;
        RecordingUi ui;
        Start(*m, settings, ui);
        m->MessX1 = 50;
        m->MessY1 = 60;
    }

    LayoutVorlauf stages(LayoutZiel ziel)
    {
        RecordingUi ui;
        ui.height = kClient.height();
        return RechneLayoutVorlauf(*m, ziel, bedienung, kClient.height(), ui);
    }

    RecordedPicture draw(LayoutZiel ziel, const LayoutVorlauf& v)
    {
        RecordedPicture picture(kClient);
        RecordingCanvas canvas(picture);
        ZeichneLayout(*m, canvas, kClient, bedienung, ziel, v);
        return picture;
    }

    // The layout rays drawn in `colour`: their first segments, which start at the left edge.
    int raysIn(const RecordedPicture& p, const QColor& colour) const
    {
        int n = 0;
        for (const LineOp& l : opsIn<LineOp>(p, colour)) n += l.from.x() == kLayoutStrahlStartX;
        return n;
    }
    int fanRays(const RecordedPicture& p) const { return raysIn(p, kGrey) + raysIn(p, kInfo); }
    bool measuringMark(const RecordedPicture& p) const
    {
        for (const EllipseOp& e : opsIn<EllipseOp>(p, kRed))
            if (e.box == Box{46, 56, 54, 64}) return true;
        return false;
    }

    std::unique_ptr<Model> m = thinBiconvexLens();
    LayoutBedienung bedienung{1, true, '.'};
};

TEST_F(LayoutPainter, EverythingTheStagesReachedIsDrawn)
{
    const LayoutVorlauf v = stages(LayoutZiel::Bildschirm);
    ASSERT_FALSE(v.fehler);
    const RecordedPicture p = draw(LayoutZiel::Bildschirm, v);
    EXPECT_EQ(raysIn(p, kFuchsia), 1);
    EXPECT_EQ(fanRays(p), 6);
    EXPECT_TRUE(surfaceColour(p, *m, 1));
    EXPECT_TRUE(surfaceColour(p, *m, 2));
    EXPECT_TRUE(surfaceColour(p, *m, 3));
    EXPECT_EQ(opsIn<LineOp>(p, kSkyBlue).size(), 2u);
    EXPECT_TRUE(measuringMark(p));
}

TEST_F(LayoutPainter, AFailureAmongTheSurfacesLeavesTheFailingSurfacesEdgesAndNothingAfter)
{
    LayoutVorlauf v = stages(LayoutZiel::Bildschirm);
    ASSERT_EQ(v.strahlen.flaechen.size(), 3u);
    v.strahlen.flaechen.pop_back();
    v.strahlen.flaechen.back().art = FlaechenArt::NurKanten;
    v.strahlen.fertig = false;
    const RecordedPicture p = draw(LayoutZiel::Bildschirm, v);
    EXPECT_EQ(fanRays(p), 6);
    EXPECT_TRUE(surfaceColour(p, *m, 1));
    EXPECT_EQ(opsIn<LineOp>(p, kSkyBlue).size(), 2u);
    EXPECT_FALSE(surfaceColour(p, *m, 2));
    EXPECT_FALSE(surfaceColour(p, *m, 3));
    EXPECT_FALSE(measuringMark(p));
}

TEST_F(LayoutPainter, AFailureAmongTheRaysLeavesTheRaysBeforeItAndNoSurface)
{
    LayoutVorlauf v = stages(LayoutZiel::Bildschirm);
    v.strahlen.faecher = 3;
    v.strahlen.flaechen.clear();
    v.strahlen.fertig = false;
    const RecordedPicture fans = draw(LayoutZiel::Bildschirm, v);
    EXPECT_EQ(raysIn(fans, kFuchsia), 1);
    EXPECT_EQ(fanRays(fans), 3);
    EXPECT_TRUE(opsOf<ArcOp>(fans).empty());
    EXPECT_FALSE(measuringMark(fans));

    v.strahlen.zonenstrahl = false;
    v.strahlen.faecher = 0;
    const RecordedPicture zone = draw(LayoutZiel::Bildschirm, v);
    EXPECT_EQ(raysIn(zone, kFuchsia), 0);
    EXPECT_EQ(fanRays(zone), 0);
    EXPECT_EQ(raysIn(zone, kTeal), 1); // the axis comes before the rays
}

TEST_F(LayoutPainter, ThePicturesAxisFollowsTheFansOnlyWhenAllOfThemWereComputed)
{
    LayoutVorlauf v = stages(LayoutZiel::Bild);
    const QPoint start(m->Layout.AchseX, m->Layout.AchseY);
    const auto axisDrawn = [&](const RecordedPicture& p) {
        for (const LineOp& l : opsIn<LineOp>(p, kTeal))
            if (l.from == start) return true;
        return false;
    };
    EXPECT_TRUE(axisDrawn(draw(LayoutZiel::Bild, v)));
    v.strahlen.faecher = 5;
    v.strahlen.flaechen.clear();
    v.strahlen.fertig = false;
    EXPECT_FALSE(axisDrawn(draw(LayoutZiel::Bild, v)));
}

TEST_F(LayoutPainter, WithoutTheLayoutGeometryOnlyTheBackgroundAndThePlotsAreDrawn)
{
    LayoutVorlauf v = stages(LayoutZiel::Bildschirm);
    ASSERT_TRUE(v.plots);
    v.berechnet = false;
    const RecordedPicture p = draw(LayoutZiel::Bildschirm, v);
    EXPECT_EQ(raysIn(p, kTeal) + raysIn(p, kFuchsia) + fanRays(p), 0);
    EXPECT_TRUE(opsOf<ArcOp>(p).empty());
    const int y0 = kClient.height() - 20;
    EXPECT_TRUE(hasLine(p, QPoint(210, y0), QPoint(310, y0)));
}

} // namespace
} // namespace kv::test
