#include "engine/editing/step_edits.h"
#include "engine/layout/selection_box_texts.h"
#include "engine/optics/paraxial.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"
#include "tests/engine/trace_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace kv;
using namespace kv::test;

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

void selectSurface(Model& m, int i)
{
    StDefBool(m);
    m.SelAktiv = m.SelRadius = true;
    m.SelFlaeche = i;
}

void selectGroup(Model& m, int k, int first, int further)
{
    StDefBool(m);
    m.SelAktiv = m.SelGruppe = m.SelRadius = true;
    m.SelGruppeNr = static_cast<std::uint8_t>(k);
    m.SelFlaeche = first;
    m.SelGruppeAnz = further;
}

void selectTilt(Model& m, int i)
{
    StDefBool(m);
    m.SelAktiv = m.SelWinkel = true;
    m.SelWinkelNr = m.SelFlaeche = i;
}

// A cemented doublet after the full recomputation (surface lists and lens powers).
std::unique_ptr<Model> cementedDoublet()
{
    auto m = makeSystem({air(1e12, 0), glass(0.4495, 0.02, 1.5187217), glass(-0.4495, 0.01, 1.6240804),
                         air(-7.78, 0.97)});
    FixedSettings settings;
    RecordingUi ui;
    Start(*m, settings, ui);
    return m;
}

TEST(ValueStep, RadiusStepsByItsPercentageAndBack)
{
    // The default mirror's radius -2 with a radius step of 0.1 %.
    auto m = makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}});
    m->RadSchritt = 0.1;
    selectSurface(*m, 1);
    WertSchritt(*m, true, true);
    EXPECT_DOUBLE_EQ(m->Radius[1], -2.002);
    EXPECT_EQ(AuswahlAnzeige(*m, '.')->Value2, "-2.0020");
    EXPECT_TRUE(m->SystemGeaendert);
    EXPECT_TRUE(m->PSFGeaendert);
    WertSchritt(*m, false, false);
    EXPECT_DOUBLE_EQ(m->Radius[1], -2);
    EXPECT_EQ(m->NormFaktor, 1000);
    EXPECT_EQ(AuswahlAnzeige(*m, ',')->Value2, "-2000,0000");
}

TEST(ValueStep, DistanceAndZoneRaySteps)
{
    auto m = makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}});
    m->AbstSchritt = 0.5;
    StDefBool(*m);
    m->SelAbstand = true;
    m->SelAbstandNr = 1;
    WertSchritt(*m, true, true);
    EXPECT_DOUBLE_EQ(m->Abstand[1], -1.005); // a negative distance grows in magnitude on up
    WertSchritt(*m, false, true);
    EXPECT_DOUBLE_EQ(m->Abstand[1], -1);

    // One step of the zone grid: |FRel|/(2 * OeffZahl * ZonenSchritte).
    StDefBool(*m);
    m->SelZone = true;
    m->FRel = -0.5;
    m->OeffZahl = 8;
    m->ZonenSchritte = 80;
    m->ZonenHoehe = 0.01;
    WertSchritt(*m, true, true);
    EXPECT_DOUBLE_EQ(m->ZonenHoehe, 0.01 + 0.5 / 1280);
    WertSchritt(*m, false, true);
    WertSchritt(*m, false, true);
    EXPECT_DOUBLE_EQ(m->ZonenHoehe, 0.01 - 0.5 / 1280);
    EXPECT_FALSE(AuswahlAnzeige(*m, '.')); // the repaint writes the zone texts
}

TEST(ValueStep, BendingADoubletKeepsBothPowerDifferences)
{
    auto m = cementedDoublet();
    ASSERT_EQ(m->AnzLuftFl, 1);
    ASSERT_EQ(m->GlasZahl[0], 2);
    m->BiegSchritt = 0.5;
    const double r1 = m->Radius[1], r2 = m->Radius[2], r3 = m->Radius[3];
    selectGroup(*m, 1, 1, 2);
    WertSchritt(*m, true, true);
    EXPECT_DOUBLE_EQ(m->Radius[1], r1 * 1.005);
    EXPECT_NE(m->Radius[2], r2);
    EXPECT_NE(m->Radius[3], r3);
    EXPECT_NEAR(1 / m->Radius[1] - 1 / m->Radius[2], 1 / r1 - 1 / r2, 1e-12);
    EXPECT_NEAR(1 / m->Radius[2] - 1 / m->Radius[3], 1 / r2 - 1 / r3, 1e-12);
    EXPECT_EQ(m->Radius[4], 1e12); // the image row is no part of the group
    EXPECT_EQ(AuswahlAnzeige(*m, '.')->Value2, "0.4517"); // 0.4495 * 1.005

    // The next paraxial computation finds the same lens powers; a down step bends back.
    RechneParaxial(*m);
    WertSchritt(*m, false, true);
    EXPECT_NEAR(m->Radius[1], r1, 1e-15);
    EXPECT_NEAR(m->Radius[2], r2, 1e-12);
    EXPECT_NEAR(m->Radius[3], r3, 1e-9);
}

TEST(ValueStep, AFlatMirrorInABentGroupKeepsItsRadius)
{
    // Front surface into glass, a flat mirror on the back, the return pass through the front:
    // the surface behind the mirror keeps 1/R1 + 1/R3, the mirror's lens power term.
    auto m = makeSystem({air(1e12, 0), glass(2, 0.05, 1.5), {1e12, -0.05, -1.5, -1.5, -1.5}, {2, -1, -1, -1, -1}});
    FixedSettings settings;
    RecordingUi ui;
    Start(*m, settings, ui);
    ASSERT_EQ(m->LuftFl[1], 3);
    ASSERT_EQ(m->GlasZahl[0], 2);
    ASSERT_DOUBLE_EQ(m->Brechkraft[2], 1.0 / 2 + 1.0 / 2);
    m->BiegSchritt = 1;
    selectGroup(*m, 1, 1, 2);
    WertSchritt(*m, true, true);
    EXPECT_DOUBLE_EQ(m->Radius[1], 2.02);
    EXPECT_EQ(m->Radius[2], 1e12);
    EXPECT_NEAR(1 / m->Radius[1] + 1 / m->Radius[3], 1.0, 1e-15);
}

TEST(ValueStep, BendingThatCannotBeComputedChangesNothing)
{
    // Radii 1, 1, 1 with lens power terms 1/4 set by hand; a bending step of 100 % doubles the
    // first radius, so surface 2 follows as 1/(1/2 - 1/4) = 4 and surface 3 would need
    // 1/(1/4 - 1/4): nothing is written, not even the first two.
    auto m = makeSystem({air(1e12, 0), glass(1, 0.02, 1.5), glass(1, 0.01, 1.6), air(1, 1)});
    m->AnzLuftFl = 1;
    m->LuftFl[1] = 3;
    m->GlasZahl[0] = 2;
    m->Brechkraft[1] = m->Brechkraft[2] = 0.25;
    m->BiegSchritt = 100;
    selectGroup(*m, 1, 1, 2);
    m->SystemGeaendert = false;
    EXPECT_THROW(WertSchritt(*m, true, true), MathError);
    EXPECT_EQ(m->Radius[1], 1);
    EXPECT_EQ(m->Radius[2], 1);
    EXPECT_EQ(m->Radius[3], 1);
    EXPECT_FALSE(m->SystemGeaendert);

    // With a term that lets it through, the same step writes all three.
    m->Brechkraft[2] = 0.125;
    WertSchritt(*m, true, true);
    EXPECT_EQ(m->Radius[1], 2);
    EXPECT_EQ(m->Radius[2], 4);
    EXPECT_EQ(m->Radius[3], 8);
}

TEST(ValueStep, TiltStepReTrimsEveryManginMirror)
{
    // A Mangin element (front 1, mirror 2, return 3) with a stale return distance and tilt, and
    // a flat surface 4 behind it whose tilt is stepped.
    auto m = makeSystem({air(1e12, 0), glass(1.5, 0.05, 1.5), {-3, -0.04, -1.5, -1.5, -1.5},
                         {1.5, -1, -1, -1, -1, 5}, {1e12, -0.5, -1, -1, -1}});
    m->WinkelSchritt = 0.1;
    selectTilt(*m, 4);
    WertSchritt(*m, true, true);
    EXPECT_DOUBLE_EQ(m->Winkel[4], 0.1);
    EXPECT_EQ(AuswahlAnzeige(*m, '.')->Value2, "0.1000");
    EXPECT_EQ(m->Abstand[2], -0.05);
    EXPECT_EQ(m->Winkel[3], 0);
    WertSchritt(*m, false, true);
    EXPECT_EQ(m->Winkel[4], 0);
}

TEST(ValueStep, TiltOfAWholeLensFollowsTheGroupRay)
{
    // A plane-parallel plate as the selected lens: the step ray leaves the vertex before it at
    // the tilt step w; its surfaces take the ray's angles of incidence, -w and -w' with
    // sin w' = sin w / n, and the thickness the ray's path d / cos w'.
    auto m = makeSystem({air(1e12, 0), glass(1e12, 0.05, 1.5), air(1e12, 0.5)});
    prepareForTracing(*m, 1e6);
    m->WinkelSchritt = 1;
    selectTilt(*m, 1);
    m->SelGruppeAnz = 1;
    WertSchritt(*m, true, true);
    const double inside = std::asin(std::sin(radians(1)) / 1.5);
    EXPECT_NEAR(m->Winkel[1], -1, 1e-12);
    EXPECT_NEAR(m->Winkel[2], -degrees(inside), 1e-12);
    EXPECT_NEAR(m->Abstand[1], 0.05 / std::cos(inside), 1e-15);
    EXPECT_EQ(AuswahlAnzeige(*m, '.')->Value2, "-1.0000");
}

TEST(PositionStep, MovesTheSelectionWithinTheSurfacesAndTheImage)
{
    auto m = cementedDoublet(); // three surfaces and the image surface 4
    const struct {
        const char* what;
        void (*select)(Model&);
        int d;
        int surface; // SelFlaeche, SelWinkelNr, SelAbstandNr or ZonenFlaeche
    } cases[] = {
        {"surface right", [](Model& m) { selectSurface(m, 2); }, 1, 3},
        {"image surface right stays", [](Model& m) { selectSurface(m, 4); }, 1, 4},
        {"surface 1 left stays", [](Model& m) { selectSurface(m, 1); }, -1, 1},
        {"group right", [](Model& m) { selectGroup(m, 1, 1, 2); }, 1, 2},
        {"tilt left", [](Model& m) { selectTilt(m, 3); }, -1, 2},
        {"tilt of a whole lens right", [](Model& m) { selectTilt(m, 1), m.SelGruppeAnz = 2; }, 1, 2},
        {"distance right", [](Model& m) { StDefBool(m), m.SelAbstand = true, m.SelAbstandNr = 3; }, 1, 4},
        {"distance left stays", [](Model& m) { StDefBool(m), m.SelAbstand = true, m.SelAbstandNr = 1; }, -1, 1},
        {"zone ray left from no surface", [](Model& m) { StDefBool(m), m.SelZone = true, m.ZonenFlaeche = 0; }, -1, 1},
        {"zone ray right", [](Model& m) { StDefBool(m), m.SelZone = true, m.ZonenFlaeche = 3; }, 1, 4},
    };
    for (const auto& c : cases) {
        c.select(*m);
        const auto radius = m->Radius;
        const auto abstand = m->Abstand;
        m->SystemGeaendert = false;
        const bool surface = PositionsSchritt(*m, c.d, true);
        EXPECT_EQ(surface, m->SelRadius) << c.what;
        EXPECT_FALSE(m->SelGruppe) << c.what;
        EXPECT_EQ(m->SelGruppeAnz, 0) << c.what;
        const int at = m->SelRadius    ? m->SelFlaeche
                       : m->SelWinkel  ? m->SelWinkelNr
                       : m->SelAbstand ? m->SelAbstandNr
                                       : m->ZonenFlaeche;
        EXPECT_EQ(at, c.surface) << c.what;
        if (m->SelWinkel) {
            EXPECT_EQ(m->SelFlaeche, c.surface) << c.what;
        }
        EXPECT_EQ(m->Radius, radius) << c.what;
        EXPECT_EQ(m->Abstand, abstand) << c.what;
        EXPECT_FALSE(m->SystemGeaendert) << c.what;
    }
}

TEST(PositionStep, AGroupBecomesItsNeighbourWhoseRadiusTheNextStepChanges)
{
    auto m = cementedDoublet();
    m->RadSchritt = 1;
    selectGroup(*m, 1, 1, 2);
    PositionsSchritt(*m, 1, true);
    const auto before = m->Radius;
    WertSchritt(*m, true, true);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(m->Radius[i], i == 2 ? before[2] * 1.01 : before[i]) << i;
    EXPECT_EQ(AuswahlAnzeige(*m, '.')->ItemSel2, "Fl\xE4" "che 2  Radius");
}

TEST(PositionStep, ANewSurfaceTakesTheBoxTolerances)
{
    auto m = cementedDoublet();
    m->TolDxWert = 0.01;
    m->TolDyWert = -0.02;
    m->TolDzWert = 0.03;
    m->TolDwWert = 1;
    m->TolDx[1] = m->TolDw[1] = 5;
    m->TolAnalyse = true;
    selectSurface(*m, 1);
    m->SystemGeaendert = false;
    PositionsSchritt(*m, 1, true);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(m->TolDx[i], i == 2 ? 0.01 : 0) << i;
        EXPECT_EQ(m->TolDy[i], i == 2 ? -0.02 : 0) << i;
        EXPECT_EQ(m->TolDz[i], i == 2 ? 0.03 : 0) << i;
        EXPECT_EQ(m->TolDw[i], 0) << i; // the tilt waits for the next dw entry
    }
    EXPECT_TRUE(m->SystemGeaendert);

    // Hidden box: the tolerances move all the same, but the spot diagram is not marked stale.
    m->TolAnalyse = false;
    m->SystemGeaendert = false;
    PositionsSchritt(*m, -1, true);
    EXPECT_EQ(m->TolDx[1], 0.01);
    EXPECT_EQ(m->TolDx[2], 0);
    EXPECT_FALSE(m->SystemGeaendert);
}

struct CountingUi : UiHooks {
    int reloads = 0, invalidations = 0;
    void reloadEditorBuffers() override { ++reloads; }
    void invalidateMainWindow() override { ++invalidations; }
};

TEST(Normieren, ScalesTheSystemToTheFocalLengthOne)
{
    // A thin lens of radii +-0.5 and index 1.5 (focal length 0.5) whose front carries aspheric
    // terms; the r^2 term adds 2 * Asph1 to the front curvature, 2.4 in place of 2: f = 1/2.2.
    auto m = makeSystem({air(1e12, 0), glass(0.5, 0, 1.5), air(-0.5, 0.5)});
    m->EPf = 0.1;
    m->Asph1[1] = 0.2;
    m->Asph2[1] = 0.4;
    m->Asph3[1] = 0.8;
    m->Asph4[1] = 0.3;
    m->Radius[3] = 7; // the image row is left alone
    m->Abstand[3] = 0.5;
    RechneParaxial(*m);
    const double f = m->FRel;
    ASSERT_NEAR(f, 1 / 2.2, 1e-9);
    CountingUi ui;
    m->SystemGeaendert = false;
    Normieren(*m, ui);
    EXPECT_DOUBLE_EQ(m->Radius[1], 0.5 / f);
    EXPECT_DOUBLE_EQ(m->Radius[2], -0.5 / f);
    EXPECT_DOUBLE_EQ(m->Abstand[2], 0.5 / f);
    EXPECT_DOUBLE_EQ(m->EPf, 0.1 / f);
    EXPECT_DOUBLE_EQ(m->Asph1[1], 0.2 * f);
    EXPECT_DOUBLE_EQ(m->Asph2[1], 0.4 * f * f * f);
    EXPECT_DOUBLE_EQ(m->Asph3[1], 0.8 * f * f * f * f * f);
    EXPECT_EQ(m->Asph4[1], 0.3);
    EXPECT_EQ(m->Radius[3], 7);
    EXPECT_EQ(m->Abstand[3], 0.5);
    EXPECT_TRUE(m->SystemGeaendert);
    EXPECT_EQ(ui.reloads, 1);
    EXPECT_EQ(ui.invalidations, 1);
    RechneParaxial(*m);
    EXPECT_NEAR(m->FRel, 1, 1e-9);
}

TEST(Normieren, FocalLengthOneHalfDoublesRadiiAndDistances)
{
    auto m = makeSystem({air(1e12, 0), glass(0.5, 0.01, 1.5), air(-0.5, 0.5)});
    m->FRel = 0.5;
    m->ObjWeite = 40;
    m->Abstand[0] = 0.25; // the entrance row's distance, which the next Start sets to 0
    CountingUi ui;
    Normieren(*m, ui);
    EXPECT_EQ(m->Radius[1], 1);
    EXPECT_EQ(m->Radius[2], -1);
    EXPECT_EQ(m->Abstand[0], 0.5);
    EXPECT_EQ(m->Abstand[1], 0.02);
    EXPECT_EQ(m->Abstand[2], 1);
    EXPECT_EQ(m->ObjWeite, 80);
}

TEST(Normieren, RefusesAFocalLengthOfZero)
{
    auto m = makeSystem({air(1e12, 0), glass(0.5, 0, 1.5), air(-0.5, 0.5)});
    m->FRel = 0;
    const auto radius = m->Radius;
    CountingUi ui;
    m->SystemGeaendert = false;
    EXPECT_THROW(Normieren(*m, ui), MathError);
    EXPECT_EQ(m->Radius, radius);
    EXPECT_FALSE(m->SystemGeaendert);
    EXPECT_EQ(ui.reloads, 0);
}

} // namespace
