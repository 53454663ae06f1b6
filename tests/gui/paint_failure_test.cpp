// A system that the paint cannot compute: the paint draws what it can, the error is reported
// once after the paint, and again only after the next change.
#include "tests/gui/layout_fixture.h"

#include "engine/base/errors.h"

#include <QLineEdit>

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
    // A sphere of radius 0.04 is smaller than the f/10 pupil's half height of 0.05: the outer
    // zones of the fans miss it and keep running parallel to the axis, a zero slope for the
    // plots. The paraxial data and the layout rays (which are stopped) still compute.
    m.Radius[1] = -0.04;
    mainWindow().invalidateMainWindow();
    const RecordedPicture p = paint();
    deliverReports();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(MathError::text(MathError::Kind::DivideByZero)));

    const int y0 = baseLine();
    EXPECT_FALSE(hasLine(p, QPoint(210, y0), QPoint(310, y0)));
    EXPECT_TRUE(opsIn<LineOp>(p, kGreen).empty());
    EXPECT_EQ(opsIn<ArcOp>(p, kRed).size(), 1u);
    EXPECT_EQ(opsIn<LineOp>(p, kTeal).size(), 3u);
    // The boxes show the new system: focal length R/2 = 0.02 focal lengths.
    EXPECT_EQ(mainForm().ValBrenn->text(), local("20.00000"));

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
