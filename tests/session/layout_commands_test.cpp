// The layout's commands as the session runs them: the design mode in every paint's stages, the
// release of a press with its pan and measuring point, the magnifier, and the tolerances, which
// a system that cannot take them refuses before anything changes.
#include "tests/session/session_fixture.h"

#include <stdexcept>

namespace kv::test {
namespace {

using E = Einstellungen;

class LayoutCommandsTest : public SessionTest {
protected:
    LayoutCommandsTest()
    {
        commands().create();
        session.start();
    }
    LayoutCommands& layout() { return session.layout(); }
};

TEST_F(LayoutCommandsTest, EveryPaintTakesTheLengthUnitFromTheDesignMode)
{
    Model& m = model();
    ASSERT_EQ(m.Brennweite0, 1000); // the default mirror, f = 1000 mm
    const LayoutBedienung bedienung{settings().ZoneDirGroup, false, '.'};
    layout().paintStages(LayoutZiel::Bildschirm, bedienung, 600);
    EXPECT_EQ(m.NormFaktor, 1000); // millimetres
    commands().change(&E::NormCheck, true);
    layout().paintStages(LayoutZiel::Bild, bedienung, 600);
    EXPECT_EQ(m.NormFaktor, 1); // units of the focal length
}

TEST_F(LayoutCommandsTest, AReleasePansSetsTheMeasuringPointAndRepaints)
{
    Model& m = model();
    const int x = m.UrsprungX, y = m.UrsprungY;
    const int invalidations = views.invalidations;
    layout().release(7, -3, std::nullopt);
    EXPECT_EQ(m.UrsprungX, x + 7);
    EXPECT_EQ(m.UrsprungY, y - 3);
    EXPECT_TRUE(views.selections.empty());
    // The first point of a measurement: its pixels, in red, and kept for the second.
    layout().release(0, 0, LayoutCommands::Pixel{120, 45});
    ASSERT_EQ(views.selections.size(), 1u);
    EXPECT_EQ(views.selections[0].farbe, auswahlfarbe::Rot);
    EXPECT_EQ(m.MessX1, 120);
    EXPECT_EQ(m.MessY1, 45);
    EXPECT_EQ(views.invalidations - invalidations, 2);

    const bool lupe = m.LupeAn;
    layout().toggleMagnifier();
    EXPECT_NE(m.LupeAn, lupe);
    layout().toggleMagnifier();
    EXPECT_EQ(m.LupeAn, lupe);
}

// A main window whose check refuses every system with an axial shift beyond 0.5.
struct ShiftLimit final : Systemprobe {
    void pruefe(const Model& m, SettingsSource&, Art) override
    {
        for (int i = 0; i <= m.AnzFl; ++i)
            if (m.TolDx[i] > 0.5) throw std::runtime_error("zu weit");
    }
};

TEST_F(LayoutCommandsTest, ATypedToleranceIsCheckedBeforeItIsTaken)
{
    ShiftLimit limit;
    session.views().probe = &limit;
    Model& m = model();
    StDefBool(m);
    m.SelRadius = true;
    m.SelFlaeche = 1;
    m.SystemGeaendert = false;
    const int invalidations = views.invalidations;

    EXPECT_THROW(layout().setTolerance(ToleranceField::Dx, 0.7), std::runtime_error);
    EXPECT_EQ(m.TolDx[1], 0);
    EXPECT_FALSE(m.SystemGeaendert);
    EXPECT_EQ(views.invalidations, invalidations);
    EXPECT_EQ(views.spotRepaints, 0);

    layout().setTolerance(ToleranceField::Dx, 0.25);
    EXPECT_EQ(m.TolDx[1], 0.25);
    EXPECT_TRUE(m.SystemGeaendert);
    // The main window and the spot window show the shifted surface.
    EXPECT_EQ(views.invalidations - invalidations, 1);
    EXPECT_EQ(views.spotRepaints, 1);
}

TEST_F(LayoutCommandsTest, HidingTheToleranceBoxMarksTheSystemChanged)
{
    Model& m = model();
    layout().resetTolerances();
    m.SystemGeaendert = false;
    layout().toleranceBoxShown(true);
    EXPECT_TRUE(m.TolAnalyse);
    EXPECT_FALSE(m.SystemGeaendert);
    EXPECT_EQ(views.spotRepaints, 0);
    layout().toleranceBoxShown(false);
    EXPECT_FALSE(m.TolAnalyse);
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_EQ(views.spotRepaints, 1);
}

} // namespace
} // namespace kv::test
