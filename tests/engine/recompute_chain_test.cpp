// A system file through the whole recomputation of a repaint: read, Start, paraxial data,
// meridional fans and layout geometry; and the files the fuzzers found, through the same road.
#include "engine/base/errors.h"
#include "engine/evaluation/spot.h"
#include "engine/initialize.h"
#include "engine/layout/surface_outline.h"
#include "engine/layout/layout_geometry.h"
#include "engine/trace/meridian.h"
#include "engine/base/number_format.h"
#include "engine/optics/paraxial.h"
#include "engine/start.h"
#include "engine/files/system_file.h"
#include "tests/engine/file_bytes.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

struct StartingUi : RecordingUi {
    FixedSettings settings;
    int starts = 0;
    // The settings dialog's SysMassEdit takes the file's layout scale.
    void setSysMassText(const std::string& text) override { settings.scale = parseNumber(text, '.'); }
    void runStart(Model& m) override
    {
        ++starts;
        Start(m, settings, *this);
    }
};

std::string fixture(const char* name) { return readBytes(std::string(KV_TEST_DATA) + "/" + name); }
std::string finding(const char* name) { return readBytes(std::string(KV_FUZZ_CORPUS) + "/" + name); }

// The settings in the order Start touches the zone-direction group: its write and its read.
struct ZoneDirOrder : FixedSettings {
    std::vector<std::string> log;
    void setZoneDirItem(int item) override
    {
        log.push_back("write " + std::to_string(item));
        FixedSettings::setZoneDirItem(item);
    }
    int zoneDirItem() override
    {
        log.push_back("read");
        return FixedSettings::zoneDirItem();
    }
};

struct OrderedStartUi : RecordingUi {
    ZoneDirOrder settings;
    void setSysMassText(const std::string& text) override { settings.scale = parseNumber(text, '.'); }
    void runStart(Model& m) override { Start(m, settings, *this); }
};

// The plano-convex lens of plano_convex.opt in green (n = 1.5): radius 0.5, then 0.03 of glass
// to the flat side. Its focal length is R/(n - 1) = 1 and its back focus 1 - d/n = 0.98. The
// fan ray at height h meets the sphere at the sag R - sqrt(R² - h²), bends by I - I' with
// sin I = h/R and sin I' = sin I/n, crosses the glass to the flat side and leaves it at U' with
// sin U' = n·sin(I - I'); the image plane lies at the back focus and the back plane one unit
// (BezugsAbstand = |FRel|) before it.
struct PlanoConvexRay {
    double q, n, m; // height in the back plane, direction cosines after the image plane
};
PlanoConvexRay planoConvexFan(double h, double n)
{
    const double r = 0.5, d = 0.03, back = 0.98;
    const double i = std::asin(h / r), u = i - std::asin(h / r / n);
    const double hFlat = h - (d - (r - std::sqrt(r * r - h * h))) * std::tan(u);
    const double uOut = std::asin(n * std::sin(u));
    const double hImage = hFlat - back * std::tan(uOut);
    return {hImage + std::tan(uOut), std::cos(uOut), -std::sin(uOut)};
}

} // namespace

TEST(RecomputeChain, LensSystemFromItsFile)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    StartingUi ui;
    m->DateiName = "lens_system.opt";
    LadeText(*m, ui, fixture("lens_system.opt"));
    ASSERT_EQ(ui.starts, 1);
    ASSERT_EQ(m->AnzFl, 5);

    RechneParaxial(*m);
    m->Abstand[m->AnzFl] = m->SchnittweiteParax;
    Meridian(*m);
    RechneKoord(*m, ui);

    // The image row behind surface 5, the last distance at the paraxial focus.
    EXPECT_EQ(m->Radius[6], 1e12);
    EXPECT_EQ(m->Abstand[5], m->SchnittweiteParax);
    EXPECT_GT(m->SchnittweiteParax, 0);

    // A refractor: every vertex right of surface 1, so the drawing is not shifted; the
    // vertices follow the distances at 1200 pixels per focal length.
    const LayoutGeometrie& g = m->Layout;
    EXPECT_EQ(g.AchseX, m->UrsprungX);
    EXPECT_EQ(g.Mass, 1200);
    const double k = 1200 / std::fabs(m->FRel);
    EXPECT_EQ(g.ScheitelX[2] - g.ScheitelX[1], std::nearbyint(k * 0.02));
    EXPECT_EQ(g.Obstruktion, 0);

    // The tilt of surface 3 deviates the axis: the axis ray of the fans starts off the axis,
    // and every fan value is a number.
    EXPECT_NE(m->AchsWinkel, 0);
    const int zones = m->Raster.AnzZonen;
    for (int c = 1; c <= 3; ++c)
        for (int j = 0; j <= zones + 2; ++j) {
            ASSERT_TRUE(std::isfinite(m->Merid.MeridQuer[j][c])) << j << "/" << c;
            ASSERT_GT(m->Merid.MeridN[j][c], 0.9) << j << "/" << c;
        }
    // Longitudinal colour of an achromat is small against that of a single lens.
    EXPECT_LT(std::fabs(m->FarbChr), 0.01f);
}

TEST(RecomputeChain, PlanoConvexLensFromItsFileToTheLayout)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    // A view and a selection of the system before: Start puts every one of them back.
    m->FokusVersatz = 0.3;
    m->SelRadius = true;
    m->SelFlaeche = 2;
    m->SelAktiv = false;
    m->Layout.LayoutVersatzX = 5;
    m->Layout.LayoutVersatzY = -7;
    m->MessX1 = 10;
    m->ZonenHoehe = 0.02;
    OrderedStartUi ui;
    ui.settings.zoneDir = 0; // "-wmax" chosen in the dialog before the open
    m->DateiName = "plano_convex.opt";
    LadeText(*m, ui, fixture("plano_convex.opt"));

    // Start: the resets, and the zone direction written to "+wmax" before it is read.
    EXPECT_EQ(ui.settings.log, (std::vector<std::string>{"write 2", "read"}));
    EXPECT_EQ(m->MarkWinkel, 1);
    EXPECT_EQ(m->FokusVersatz, 0);
    EXPECT_FALSE(m->SelRadius);
    EXPECT_TRUE(m->SelAktiv);
    EXPECT_TRUE(m->SelZone);
    EXPECT_EQ(m->ZonenHoehe, 0);
    EXPECT_EQ(m->MessX1, -1);
    EXPECT_EQ(m->Layout.LayoutVersatzX, 0);
    EXPECT_EQ(m->Layout.LayoutVersatzY, 0);
    EXPECT_EQ(m->Abstand[0], 0); // 0.05 in the file
    EXPECT_EQ(m->UrsprungX, 100);
    EXPECT_EQ(m->UrsprungY, 300);

    // The repaint's recomputation.
    RechneParaxial(*m);
    m->Abstand[m->AnzFl] = m->SchnittweiteParax;
    Meridian(*m);
    RechneKoord(*m, ui);

    // Paraxial data: focal length 1 (500 mm), back focus 0.98 (0.9 in the file), f/8.
    EXPECT_NEAR(m->FRel, 1, 1e-9);
    EXPECT_NEAR(m->Brennweite, 500, 1e-6);
    EXPECT_NEAR(m->OeffZahl, 8, 1e-8);
    EXPECT_NEAR(m->SchnittweiteParax, 0.98, 1e-9);
    EXPECT_EQ(m->Abstand[2], m->SchnittweiteParax);
    EXPECT_EQ(m->BildRichtung, 1);
    EXPECT_NEAR(m->BezugsAbstand, 1, 1e-9);
    EXPECT_EQ(m->AchsWinkel, 0);

    // The fans in the three colours (n = 1.49, 1.51, 1.50), all imaged onto the green focus. The
    // tracer meets the sphere of the inner zones by its second-order series, exact to about 1e-11.
    const int zones = m->Raster.AnzZonen;
    ASSERT_EQ(zones, 13);
    const double n[] = {0, 1.49, 1.51, 1.50};
    for (int c = 1; c <= 3; ++c)
        for (int j = 0; j <= zones; ++j) {
            const PlanoConvexRay want = planoConvexFan(m->Raster.ZonenRadius[j] / 16, n[c]);
            EXPECT_NEAR(m->Merid.MeridQuer[j][c], want.q, 1e-11) << "zone " << j << " colour " << c;
            EXPECT_NEAR(m->Merid.MeridN[j][c], want.n, 1e-11) << "zone " << j << " colour " << c;
            EXPECT_NEAR(m->Merid.MeridM[j][c], want.m, 1e-11) << "zone " << j << " colour " << c;
            EXPECT_EQ(m->Merid.MeridStatus[j][c], RayStatus::Passed);
        }

    // The layout at the file's 800 pixels per focal length, from the origin (100, 300): no
    // vertex lies left of surface 1, so the drawing is not shifted.
    const LayoutGeometrie& g = m->Layout;
    EXPECT_EQ(g.Mass, 800);
    EXPECT_EQ(g.AchseX, 100);
    EXPECT_EQ(g.AchseY, 300);
    EXPECT_EQ(g.ScheitelX[1], 100);
    EXPECT_EQ(g.ScheitelX[2], 124); // 800·0.03 further
    EXPECT_EQ(g.ScheitelX[3], 908); // and 800·0.98 to the image
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.ScheitelY[i], 300);
    EXPECT_NEAR(g.Laenge, 808.0 / 800 * 500, 1e-6);
    // The marginal ray of the axial field at surface 1: height 0.98052/16 = 0.061283 (49 px
    // above the axis) at the sag 0.0037690 (3 px right of the vertex).
    EXPECT_EQ(g.PixStrahlY[0][1][1], 300 - 49);
    EXPECT_EQ(g.PixStrahlY[1][1][1], 300 + 49);
    EXPECT_EQ(g.PixStrahlX[0][1][1], 103);
    EXPECT_EQ(g.Obstruktion, 0);
}

// --- Files the fuzzers found --------------------------------------------------------------------

// A blue index of 1e120 sends a failed spot ray off with a direction cosine beyond single
// precision: the spot computation raises MathError and stores nothing.
TEST(FuzzFindings, SpotDirectionBeyondSinglePrecision)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    StartingUi ui;
    m->DateiName = "spot_direction_beyond_single.opt";
    LadeText(*m, ui, finding("spot_direction_beyond_single.opt"));
    const double abstand = m->Abstand[m->AnzFl];
    auto strahlen = std::make_unique<SpotStrahlen>();
    SpotFiguren figuren;
    SpotZeichnung zeichnung;
    EXPECT_THROW(BerechneSpot(*m, *strahlen, figuren, SpotPick{}, zeichnung, ui, 1), MathError);
    EXPECT_FALSE(strahlen->SpotBerechnet);
    EXPECT_EQ(m->Abstand[m->AnzFl], abstand);
}

// Vertices and rays so far off the screen that a pixel sum leaves the 32-bit range: Start's
// layout geometry raises MathError instead of overflowing (the open command then undoes the
// open).
TEST(FuzzFindings, PixelsBeyondTheIntegerRange)
{
    for (const char* name : {"layout_pixel_overflow.opt", "outline_pixel_overflow.opt"}) {
        SCOPED_TRACE(name);
        auto m = std::make_unique<Model>();
        Initialize(*m);
        StartingUi ui;
        m->DateiName = name;
        EXPECT_THROW(LadeText(*m, ui, finding(name)), MathError);
        EXPECT_EQ(ui.starts, 1);
    }
}
