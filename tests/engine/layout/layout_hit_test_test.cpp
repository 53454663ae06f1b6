#include "engine/layout/layout_hit_test.h"
#include "engine/layout/measuring.h"
#include "engine/layout/selection_box_texts.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using namespace kv;
using namespace kv::test;

namespace {

// A drawn fixture at 1000 px per focal length, axis along the screen's x at y = 400:
//   surface 1 at x = 300, radius +0.5 (500 px), glass 1.5 after it, 0.05 (50 px) thick;
//   surface 2 at x = 350, radius -0.5, air after it, 0.1 to
//   surface 3 at x = 450, a flat stop "Luft/Blende", 0.2 to the image surface at x = 650.
// Half heights 60, 60, 40 px; the outermost zone's pupil radius 0.05 (50 px). Surfaces 2 and 3
// are followed by air: lens group 1 is surfaces 1..2, group 2 is the stop alone.
std::unique_ptr<Model> lensAndStop()
{
    auto m = makeSystem({air(1e12, 0), glass(0.5, 0.05, 1.5), air(-0.5, 0.1), air(1e12, 0.2)});
    m->Medium[3] = "Luft/Blende";
    m->Radius[4] = 1e12;
    m->FRel = 1;
    m->OeffZahl = 10;
    LayoutGeometrie& g = m->Layout;
    g.Mass = 1000;
    const int x[] = {0, 300, 350, 450, 650};
    const double h[] = {0, 60, -60, 40, 80};
    for (int i = 1; i <= 4; ++i) {
        g.ScheitelX[i] = x[i];
        g.ScheitelY[i] = 400;
        g.AchsRichtung[i] = 0;
        g.HalbHoehePx[i] = h[i];
    }
    g.PupillenRadius = 0.05;
    m->AnzLuftFl = 2;
    m->LuftFl[1] = 2;
    m->LuftFl[2] = 3;
    m->GlasZahl[0] = 1;
    m->GlasZahl[1] = 0;
    return m;
}

// On a circle of pixel radius r through the vertex: the axial offset at height u.
int onCircle(double r, double u)
{
    return static_cast<int>(std::lround(r - std::copysign(std::sqrt(r * r - u * u), r)));
}

enum class Kind { None, Zone, Group, Radius, Distance, Tilt };

Kind kindOf(const Model& m)
{
    if (!m.SelAktiv) return Kind::None;
    if (m.SelZone) return Kind::Zone;
    if (m.SelGruppe) return Kind::Group;
    if (m.SelRadius) return Kind::Radius;
    if (m.SelAbstand) return Kind::Distance;
    if (m.SelWinkel) return Kind::Tilt;
    return Kind::None;
}

struct Click {
    const char* what;
    int x, y;
    Kind kind;
    int surface;    // SelFlaeche, SelAbstandNr or SelWinkelNr as the kind names
    const char* item; // ItemSel2 ("" for the zone ray)
};

void PrintTo(const Click& c, std::ostream* os) { *os << c.what; }

class HitTable : public ::testing::TestWithParam<Click> {};

TEST_P(HitTable, SelectsTheItemUnderThePress)
{
    const Click& c = GetParam();
    auto m = lensAndStop();
    const Treffer t = TrefferTest(*m, c.x, c.y, false);
    EXPECT_TRUE(t.auswahlGeaendert);
    ASSERT_EQ(kindOf(*m), c.kind);
    switch (c.kind) {
    case Kind::Group:
    case Kind::Radius: EXPECT_EQ(m->SelFlaeche, c.surface); break;
    case Kind::Distance: EXPECT_EQ(m->SelAbstandNr, c.surface); break;
    case Kind::Tilt:
        EXPECT_EQ(m->SelWinkelNr, c.surface);
        EXPECT_EQ(m->SelFlaeche, c.surface);
        EXPECT_EQ(m->SelGruppeAnz, 0);
        break;
    default: break;
    }
    const auto texts = AuswahlAnzeige(*m, '.');
    if (c.kind == Kind::Zone)
        EXPECT_FALSE(texts);
    else
        EXPECT_EQ(texts->ItemSel2, c.item);
}

const int kFront = onCircle(500, 30), kBack = onCircle(-500, 30);

INSTANTIATE_TEST_SUITE_P(
    LensAndStop, HitTable,
    ::testing::Values(
        Click{"front curve 30 px above the axis", 300 + kFront, 370, Kind::Radius, 1, "Fl\xE4" "che 1  Radius"},
        Click{"back curve 30 px below the axis", 350 + kBack, 430, Kind::Radius, 2, "Fl\xE4" "che 2  Radius"},
        Click{"inside the glass, off the axis", 325, 380, Kind::Group, 1, "Gruppe 1  Vorradius"},
        Click{"on the axis inside the glass: the thickness", 325, 401, Kind::Distance, 1, "Fl\xE4" "che 1  Abstand"},
        Click{"3 px from the front vertex, on the curve too", 300, 397, Kind::Tilt, 1, "Fl\xE4" "che 1  Winkel/\xB0"},
        Click{"back vertex", 352, 402, Kind::Tilt, 2, "Fl\xE4" "che 2  Winkel/\xB0"},
        Click{"air gap to the stop", 400, 398, Kind::Distance, 2, "Fl\xE4" "che 2  Abstand"},
        Click{"stop curve", 450, 380, Kind::None, 0, "keine Selektion"},
        Click{"stop vertex", 451, 401, Kind::Tilt, 3, "Fl\xE4" "che 3  Winkel/\xB0"},
        Click{"stop to image", 550, 403, Kind::Distance, 3, "Fl\xE4" "che 3  Abstand"},
        Click{"on the axis inside the glass, 4 px from the front vertex", 304, 400, Kind::Group, 1,
              "Gruppe 1  Vorradius"},
        Click{"on the axis in air, 4 px from the back vertex", 354, 400, Kind::None, 0, "keine Selektion"},
        Click{"zone ray above the axis", 10, 380, Kind::Zone, 0, ""},
        Click{"empty space", 500, 200, Kind::None, 0, "keine Selektion"},
        Click{"left of the lens beyond the zone column", 25, 380, Kind::None, 0, "keine Selektion"},
        Click{"left edge outside four pupil radii", 10, 600, Kind::None, 0, "keine Selektion"}));

TEST(LayoutHitTest, ZoneHeightIsQuantisedAndPositiveAboveTheAxis)
{
    // One step of the zone grid is |FRel|/(2 * OeffZahl * 80) = 1/1600; a press dy pixels below
    // the axis at 1000 px per focal length lies dy * 1.6 steps down.
    const struct {
        int y;
        double height;
    } cases[] = {{380, 32.0 / 1600}, {407, -11.0 / 1600}, {400, 0}, {201, 318.0 / 1600}};
    for (const auto& c : cases) {
        auto m = lensAndStop();
        TrefferTest(*m, 10, c.y, false);
        ASSERT_TRUE(m->SelZone) << c.y;
        EXPECT_DOUBLE_EQ(m->ZonenHoehe, c.height) << c.y;
    }
    // With FRel = -2 and f/5 the step is 2/(2 * 5 * 80) and the pixel rows count in f/Mass.
    auto m = lensAndStop();
    m->FRel = -2;
    m->OeffZahl = 5;
    m->Layout.PupillenRadius = 0.1; // 50 px
    TrefferTest(*m, 10, 390, false);
    ASSERT_TRUE(m->SelZone);
    EXPECT_DOUBLE_EQ(m->ZonenHoehe, 8 * 2.0 / 800); // round(-10/1000 * 800) = -8
}

TEST(LayoutHitTest, SurfaceAndGroupHitsNameTheToleranceTarget)
{
    const struct {
        int x, y;
        std::optional<ToleranzZiel> target;
    } cases[] = {
        {325, 380, ToleranzZiel{true, 1, 1, 1}},
        {300 + onCircle(500, 30), 370, ToleranzZiel{false, 1, 1, 0}},
        // The vertex wins the press, but the curve it also lies on was hit before it.
        {300, 397, ToleranzZiel{false, 1, 1, 0}},
        {400, 398, std::nullopt},
        {500, 200, std::nullopt},
    };
    for (const auto& c : cases) {
        auto m = lensAndStop();
        EXPECT_EQ(TrefferTest(*m, c.x, c.y, false).toleranz, c.target) << c.x << "," << c.y;
    }
}

TEST(LayoutHitTest, StopsAndObstructionsHaveNoSelectableCurve)
{
    for (const char* medium : {"Luft/Blende", "Schatten", "Obstr 1", "Luft"}) {
        auto m = lensAndStop();
        m->Medium[3] = medium;
        TrefferTest(*m, 450, 380, false);
        EXPECT_EQ(m->SelRadius, std::string(medium) == "Luft") << medium;
    }
}

TEST(LayoutHitTest, GroupSearchEndsAtTheLastAirSurface)
{
    // A system whose last surface is followed by glass: no air surface at or after surface 1 (the
    // entries beyond AnzLuftFl are left from an earlier system).
    auto m = lensAndStop();
    m->AnzLuftFl = 0;
    TrefferTest(*m, 325, 380, false);
    EXPECT_FALSE(m->SelAktiv);
    EXPECT_FALSE(m->SelGruppe);
    EXPECT_EQ(LinsenGruppe(*m, 1), 0);

    m->AnzLuftFl = 1;
    EXPECT_EQ(LinsenGruppe(*m, 2), 1);
    EXPECT_EQ(LinsenGruppe(*m, 3), 0);
}

TEST(LayoutHitTest, ANewPressReplacesTheSelectionAndAMissClearsIt)
{
    auto m = lensAndStop();
    TrefferTest(*m, 325, 380, false);
    ASSERT_TRUE(m->SelGruppe);
    ASSERT_EQ(m->SelGruppeAnz, 1);
    TrefferTest(*m, 500, 200, false);
    EXPECT_FALSE(m->SelAktiv || m->SelGruppe || m->SelRadius || m->SelZone || m->SelAbstand || m->SelWinkel);
    EXPECT_EQ(m->SelGruppeAnz, 0);
    const auto texts = AuswahlAnzeige(*m, '.');
    EXPECT_EQ(*texts, (AuswahlTexte{"keine Selektion", "", auswahlfarbe::Grau}));
}

TEST(LayoutHitTest, NormFaktorFollowsTheNormCheck)
{
    auto m = lensAndStop();
    m->Brennweite0 = 800;
    TrefferTest(*m, 300 + onCircle(500, 30), 370, false);
    EXPECT_EQ(m->NormFaktor, 800);
    EXPECT_EQ(AuswahlAnzeige(*m, ',')->Value2, "400,0000"); // 0.5 * 800
    TrefferTest(*m, 300 + onCircle(500, 30), 370, true);
    EXPECT_EQ(m->NormFaktor, 1);
    EXPECT_EQ(AuswahlAnzeige(*m, '.')->Value2, "0.5000");
}

TEST(LayoutHitTest, WithGroupTiltAVertexSelectsTheTiltOfItsWholeLens)
{
    const struct {
        int x, y;
        int first, further, vertex;
        const char* item;
    } cases[] = {
        {300, 397, 1, 1, 1, "Gruppe 1  Winkel/\xB0"},
        {352, 402, 1, 1, 2, "Gruppe 1  Winkel/\xB0"},
        // The stop is a group of its own single surface: its tilt stays a surface tilt.
        {451, 401, 3, 0, 3, "Fl\xE4" "che 3  Winkel/\xB0"},
    };
    for (const auto& c : cases) {
        auto m = lensAndStop();
        m->GruppenKippung = true;
        m->Winkel[c.vertex] = 0.25;
        TrefferTest(*m, c.x, c.y, false);
        ASSERT_TRUE(m->SelWinkel) << c.x;
        EXPECT_EQ(m->SelFlaeche, c.first) << c.x;
        EXPECT_EQ(m->SelGruppeAnz, c.further) << c.x;
        EXPECT_EQ(m->SelWinkelNr, c.vertex) << c.x;
        const auto texts = AuswahlAnzeige(*m, '.');
        EXPECT_EQ(*texts, (AuswahlTexte{c.item, "0.2500", auswahlfarbe::Gelb})) << c.x;
    }
}

// One flat surface in air from vertex (300, 400) to the image vertex along direction b.
std::unique_ptr<Model> segment(double b, int x2, int y2, double abstand)
{
    auto m = makeSystem({air(1e12, 0), air(1e12, abstand)});
    m->FRel = 1;
    LayoutGeometrie& g = m->Layout;
    g.Mass = 1000;
    g.ScheitelX[1] = 300;
    g.ScheitelY[1] = 400;
    g.ScheitelX[2] = x2;
    g.ScheitelY[2] = y2;
    g.AchsRichtung[1] = b;
    g.HalbHoehePx[1] = 0; // no curve to hit
    return m;
}

TEST(LayoutHitTest, DistanceAlongAnyAxisDirection)
{
    constexpr double pi = std::numbers::pi;
    const struct {
        const char* what;
        double b;
        int x2, y2;
        double abstand;
        int x, y;
        bool hit;
    } cases[] = {
        {"to the right, on it", 0, 500, 400, 0.2, 400, 403, true},
        {"to the right, 4 px off", 0, 500, 400, 0.2, 400, 404, false},
        {"to the right, beyond the end", 0, 500, 400, 0.2, 497, 400, false},
        {"back to the left after a mirror", 0, 100, 400, -0.2, 200, 401, true},
        {"back to the left, right of vertex 1", 0, 100, 400, -0.2, 320, 400, false},
        {"upwards", pi / 2, 300, 300, 0.1, 302, 350, true},
        {"upwards, below vertex 1", pi / 2, 300, 300, 0.1, 300, 420, false},
        {"downwards", -pi / 2, 300, 500, 0.1, 298, 450, true},
        {"up to the right at 45 degrees", pi / 4, 350, 350, 0.0707, 325, 376, true},
        {"45 degrees, off the line", pi / 4, 350, 350, 0.0707, 325, 330, false},
        {"45 degrees, past the far vertex", pi / 4, 350, 350, 0.0707, 360, 340, false},
        {"up to the left at 135 degrees", 3 * pi / 4, 250, 350, 0.0707, 275, 376, true},
    };
    for (const auto& c : cases) {
        auto m = segment(c.b, c.x2, c.y2, c.abstand);
        TrefferTest(*m, c.x, c.y, false);
        EXPECT_EQ(m->SelAbstand, c.hit) << c.what;
        if (c.hit) {
            EXPECT_EQ(m->SelAbstandNr, 1) << c.what;
        }
    }
}

TEST(LayoutHitTest, SystemWithoutSurfacesLeavesTheBoxAlone)
{
    auto m = lensAndStop();
    m->AnzFl = 0;
    m->SelRadius = true;
    const Treffer t = TrefferTest(*m, 325, 380, false);
    EXPECT_FALSE(t.auswahlGeaendert);
    EXPECT_FALSE(m->SelAktiv);
}

TEST(LayoutHitTest, ReflectingSurfaceShowsInFuchsia)
{
    // The default mirror's own layout: a concave mirror seen from the left at (300, 400),
    // radius -2 (-2000 px).
    auto m = makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}});
    m->FRel = 1;
    m->Layout.Mass = 1000;
    m->Layout.ScheitelX[1] = 300;
    m->Layout.ScheitelY[1] = 400;
    m->Layout.ScheitelX[2] = -700;
    m->Layout.ScheitelY[2] = 400;
    m->Layout.HalbHoehePx[1] = -60;
    m->AnzLuftFl = 1;
    m->LuftFl[1] = 1;
    m->GlasZahl[0] = 0;
    TrefferTest(*m, 300 + onCircle(-2000, 40), 360, false);
    ASSERT_TRUE(m->SelRadius);
    EXPECT_FALSE(m->SelGruppe);
    EXPECT_EQ(*AuswahlAnzeige(*m, '.'), (AuswahlTexte{"Fl\xE4" "che 1  Radius", "-2000.0000", auswahlfarbe::Fuchsie}));
}

// --- Measuring ----------------------------------------------------------------------------------

TEST(Measuring, TwoPointsShowTheirDistanceAndAThirdStartsAgain)
{
    auto m = lensAndStop();
    m->MessX1 = m->MessY1 = -1; // as Start leaves them
    m->Brennweite = 1000;
    const AuswahlTexte first = SetzeMesspunkt(*m, 200, 300, '.');
    EXPECT_EQ(first, (AuswahlTexte{"erster Me\xDF" "punkt:", "200;300", auswahlfarbe::Rot}));
    EXPECT_EQ(m->MessX1, 200);
    EXPECT_EQ(m->MessY1, 300);

    // 60 and 80 px apart: 100 px at 1000 px per focal length of 1000 mm is 100 mm.
    const AuswahlTexte second = SetzeMesspunkt(*m, 260, 380, ',');
    EXPECT_EQ(second, (AuswahlTexte{"Abstand / mm", "100,0000", auswahlfarbe::Fuchsie}));
    EXPECT_DOUBLE_EQ(m->MessAbstand, 100);
    EXPECT_EQ(m->MessX1, -200);
    EXPECT_EQ(m->MessY1, -300);
    EXPECT_EQ(m->MessX2, 260);
    EXPECT_EQ(m->MessY2, 380);

    const AuswahlTexte third = SetzeMesspunkt(*m, 10, 20, '.');
    EXPECT_EQ(third.ItemSel2, "erster Me\xDF" "punkt:");
    EXPECT_EQ(m->MessX1, 10);
}

TEST(Measuring, DistanceScalesWithTheLayoutScaleAndTheFocalLength)
{
    auto m = lensAndStop();
    m->MessX1 = -1;
    m->Brennweite = 1500;
    m->Layout.Mass = 2000; // the magnifier at twice the layout scale
    SetzeMesspunkt(*m, 100, 100, '.');
    const AuswahlTexte t = SetzeMesspunkt(*m, 100, 101, '.');
    EXPECT_EQ(t.Value2, "0.7500"); // 1 px / 2000 * 1500 mm
}

} // namespace
