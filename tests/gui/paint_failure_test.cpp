// A system that the paint cannot compute: the paint draws what it can, the error is reported
// once after the paint, and again only after the next change.
#include "tests/gui/layout_fixture.h"

#include "engine/base/errors.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace kv::test {
namespace {

using PaintFailure = LayoutTest;

TEST_F(PaintFailure, ASystemThatCannotBeComputedIsReportedOnceAndTheWindowStaysUsable)
{
    choose(mainForm().Neu1);
    paint();
    const QString focal = mainForm().ValBrenn->text();
    Model& m = model();
    m.Radius[1] = 0; // no surface has a radius of 0
    mainWindow().invalidateMainWindow();

    const RecordedPicture failed = paint();
    deliverReports();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(MathError::text(MathError::Kind::DivideByZero))); // 1/r
    // The background only, and the fields keep what the last computed paint showed.
    ASSERT_EQ(failed.ops().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<FillRectOp>(failed.ops().front()));
    EXPECT_EQ(mainForm().ValBrenn->text(), focal);

    // Every repaint behind the message box fails again, silently.
    for (int k = 0; k < 3; ++k) paint();
    deliverReports();
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // A change of the model is reported anew when it still fails.
    m.Radius[1] = 0;
    mainWindow().invalidateMainWindow();
    paint();
    deliverReports();
    EXPECT_EQ(dialogs.messages.size(), 2u);

    // The commands still work: a new system paints without a report.
    choose(mainForm().Neu1);
    const RecordedPicture recovered = paint();
    deliverReports();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(opsIn<ArcOp>(recovered, kRed).size(), 1u);
    EXPECT_EQ(mainForm().ValBrenn->text(), focal);
}

TEST_F(PaintFailure, FailingPlotsAreLeftOutAndTheLayoutIsDrawn)
{
    choose(mainForm().Neu1);
    Model& m = model();
    // An r⁴ term that levels the mirror at the height h0 of zone 12: the sphere's slope
    // h/sqrt(4 - h²) cancels 4·Asph2·h³ there, so the fan ray of that zone comes back parallel
    // to the axis and meets it at no finite distance, beyond any pixel of the plots. The
    // paraxial data and the layout rays still compute.
    const double h0 = m.Raster.ZonenRadius[12] / 20;
    m.Asph1[1] = 1e-12;
    m.Asph2[1] = 1 / (4 * h0 * h0 * std::sqrt(4 - h0 * h0));
    mainWindow().invalidateMainWindow();
    const RecordedPicture p = paint();
    deliverReports();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(MathError::text(MathError::Kind::Invalid)));

    const int y0 = baseLine();
    EXPECT_FALSE(hasLine(p, QPoint(210, y0), QPoint(310, y0)));
    EXPECT_TRUE(opsIn<LineOp>(p, kGreen).empty());
    EXPECT_EQ(opsIn<ArcOp>(p, kRed).size(), 1u);
    EXPECT_EQ(opsIn<LineOp>(p, kTeal).size(), 3u); // the two axis segments and the image surface
    EXPECT_EQ(mainForm().ValBrenn->text(), local("1000.00000"));

    // A requested picture is recorded all the same, and the request consumed.
    model().LayoutExport = true;
    paint();
    deliverReports();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(model().LayoutExport);
    ASSERT_NE(mainWindow().layoutPicture(), nullptr);
    EXPECT_EQ(opsIn<ArcOp>(*mainWindow().layoutPicture(), kRed).size(), 1u);
    EXPECT_NE(textAt(*mainWindow().layoutPicture(), {20, 60}), nullptr);
}

// Fan rays that miss the mirror are no points of the plots: a sphere of radius 0.04 is smaller
// than the pupil's half height 0.05·ZonenRadius of the zones from 9 (0.8085) on, while zone 8
// (0.7594) still meets it. The curves end at zone 8, and nothing is reported.
TEST_F(PaintFailure, FanRaysThatMissEndTheCurvesAtTheLastZoneThatReachedTheImage)
{
    choose(mainForm().Neu1);
    Model& m = model();
    m.Radius[1] = -0.04;
    mainWindow().invalidateMainWindow();
    const RecordedPicture p = paint();
    deliverReports();
    EXPECT_TRUE(dialogs.messages.empty());

    const int y0 = baseLine();
    EXPECT_TRUE(hasLine(p, QPoint(210, y0), QPoint(310, y0)));
    // 8 segments of LA and 8 of OSC per colour; the mirror's colours coincide.
    for (const QColor& c : {kRed, kBlue, kGreen}) {
        const std::vector<LineOp> curves = opsIn<LineOp>(p, c);
        ASSERT_EQ(curves.size(), 16u) << c.name().toStdString();
        const int zone8 = y0 - static_cast<int>(std::nearbyint(70 * m.Raster.ZonenRadius[8]));
        int highest = y0;
        for (const LineOp& l : curves) highest = std::min({highest, l.from.y(), l.to.y()});
        EXPECT_EQ(highest, zone8);
    }
    // The boxes show the new system: focal length R/2 = 0.02 focal lengths.
    EXPECT_EQ(mainForm().ValBrenn->text(), local("20.00000"));
}

TEST_F(PaintFailure, APictureOfASystemThatCannotBeComputedStillEndsTheRequest)
{
    choose(mainForm().Neu1);
    model().Radius[1] = 0;
    mainWindow().invalidateMainWindow();
    paintRequestingThePicture();
    deliverReports();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(model().LayoutExport);
    ASSERT_NE(mainWindow().layoutPicture(), nullptr);
    EXPECT_TRUE(std::holds_alternative<FillRectOp>(mainWindow().layoutPicture()->ops().front()));
}

} // namespace
} // namespace kv::test
