#include "engine/base/errors.h"
#include "engine/layout/layout_geometry.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kv;
using namespace kv::test;

namespace {

// A cemented doublet (surfaces 1-3) followed by a singlet (4-5).
std::unique_ptr<Model> doubletAndSinglet()
{
    return makeSystem({air(1e12, 0), glass(0.6, 0.02, 1.52), glass(-0.45, 0.01, 1.62), air(-1.9, 0.1),
                       glass(1.5, 0.01, 1.52), air(-3, 0.8)});
}

} // namespace

TEST(Start, DefaultMirrorWithTheStartSettings)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    FixedSettings settings;
    RecordingUi ui;
    Start(*m, settings, ui);

    // Settings into the model.
    EXPECT_EQ(settings.zoneDirWrites, std::vector<int>{2});
    EXPECT_EQ(m->MarkWinkel, 1.0);
    EXPECT_EQ(m->Raster.AnzZonen, 13);
    EXPECT_EQ(m->Raster.AnzAzimut, 35);
    EXPECT_EQ(m->PSFOrdnung, 2);
    EXPECT_EQ(m->PSFKontrast, 45);
    EXPECT_EQ(m->PSFDurchm, 40);
    EXPECT_EQ(m->SpotMass, 4000);
    EXPECT_EQ(m->Apodisation, 0.0f);
    EXPECT_EQ(m->ExportZoom, 100);
    EXPECT_DOUBLE_EQ(m->BiegSchritt, 0.5);
    EXPECT_EQ(m->LayoutMass, 1000);
    EXPECT_EQ(m->GrafMass, 1000);
    EXPECT_EQ(m->LupenMass, 2000);
    EXPECT_EQ(m->MessX1, -1);
    EXPECT_TRUE(m->SelZone);

    // Image row at the paraxial focus.
    EXPECT_NEAR(m->Abstand[1], -1, 1e-11);
    EXPECT_EQ(m->Abstand[1], m->SchnittweiteParax);
    EXPECT_EQ(m->Abstand[2], m->Abstand[1]);
    EXPECT_EQ(m->Radius[2], 1e12);
    EXPECT_EQ(m->Grenz[2], 1.2);
    EXPECT_EQ(m->Medium[2], "");
    EXPECT_EQ(m->Brechz[2][3], -1);
    EXPECT_EQ(m->Richtung[2], 1);
    EXPECT_NEAR(m->OeffZahl, 10, 1e-10);
    EXPECT_DOUBLE_EQ(m->HRel[2], 2 * m->OeffZahl * std::tan(std::numbers::pi / 180)); // 2·N·tan(field)
    EXPECT_NEAR(m->Fokus, -1, 1e-11);

    // The light returns past surface 1: the image surface, the leftmost vertex, is drawn 100
    // pixels right of the origin.
    const LayoutGeometrie& g = m->Layout;
    EXPECT_EQ(m->UrsprungX, 100);
    EXPECT_EQ(m->UrsprungY, 300);
    EXPECT_EQ(g.ScheitelX[2], 200);
    EXPECT_EQ(g.ScheitelX[1], 1200);
    EXPECT_EQ(g.AchseX, 1200);
    EXPECT_EQ(g.ScheitelY[1], 300);
    EXPECT_NEAR(g.Laenge, 1000, 1e-6);
    EXPECT_EQ(g.Obstruktion, 0);

    // Height factors: the marginal zone at the mirror (stop) and the field edge at the image.
    EXPECT_NEAR(m->HoehenFaktor[1], m->Raster.ZonenRadius[13], 1e-3);
    EXPECT_NEAR(m->HoehenFaktor[2], 1, 0.01);

    // Window effects in their order.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"resetValueChange", "captions: | ", "status", "working"}));
    EXPECT_EQ(ui.status.zoom, "1000");
    EXPECT_EQ(ui.status.mass, "4000");
    EXPECT_EQ(ui.status.ord, "2");
    EXPECT_EQ(ui.status.diam, "40");
    EXPECT_EQ(ui.status.focStep, "1.0E-5");
    EXPECT_EQ(ui.diamColour, 3);
    EXPECT_FALSE(ui.workingNormiert);
}

TEST(Start, FocusShiftMovesTheImageOnlyWhenTheDrawingIsFitted)
{
    auto mirror = std::make_unique<Model>();
    Initialize(*mirror);
    FixedSettings settings;
    RecordingUi ui;
    Start(*mirror, settings, ui);
    const double back = mirror->Abstand[1];
    mirror->FokusVersatz = 0.01;
    RechneKoord(*mirror, ui);
    EXPECT_DOUBLE_EQ(mirror->Abstand[1], back + 0.01);

    auto lens = doubletAndSinglet();
    Start(*lens, settings, ui);
    EXPECT_EQ(lens->Layout.AchseX, lens->UrsprungX);
    const double lensBack = lens->Abstand[5];
    lens->FokusVersatz = 0.01;
    RechneKoord(*lens, ui);
    EXPECT_EQ(lens->Abstand[5], lensBack);
}

TEST(Start, SurfaceListsAndTiltGroup)
{
    auto m = doubletAndSinglet();
    m->Winkel[0] = 1;
    FixedSettings settings;
    RecordingUi ui;
    Start(*m, settings, ui);
    EXPECT_EQ(m->AnzLuftFl, 2);
    EXPECT_EQ(m->LuftFl[0], 0);
    EXPECT_EQ(m->LuftFl[1], 3);
    EXPECT_EQ(m->LuftFl[2], 5);
    EXPECT_EQ(m->AnzGlasFl, 3);
    EXPECT_EQ(m->GlasFl[1], 1);
    EXPECT_EQ(m->GlasFl[2], 2);
    EXPECT_EQ(m->GlasFl[3], 4);
    EXPECT_EQ(m->GlasZahl[0], 2);
    EXPECT_EQ(m->GlasZahl[1], 1);
    EXPECT_TRUE(m->GruppeAktiv);
    EXPECT_EQ(m->GruppeStart, 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(m->Gruppe[i], i <= 3) << i;
}

TEST(Start, NoTiltGroupInTheLastElementOrOutsideTheSystem)
{
    for (const double start : {4.0, 5.0, 9.0, 150.0}) {
        auto m = doubletAndSinglet();
        m->Winkel[0] = start;
        FixedSettings settings;
        RecordingUi ui;
        Start(*m, settings, ui);
        EXPECT_FALSE(m->GruppeAktiv) << start;
        for (int i = 0; i <= kMaxRow; ++i) EXPECT_FALSE(m->Gruppe[i]) << start << " row " << i;
    }
}

TEST(Start, ConversionErrorEndsStartAtItsStep)
{
    // A bad step size: the settings before it are read, the lists and the paraxial data are not.
    {
        auto m = doubletAndSinglet();
        m->FRel = 42;
        FixedSettings settings;
        settings.badControl = "rad";
        settings.ord = 7;
        RecordingUi ui;
        try {
            Start(*m, settings, ui);
            FAIL() << "no ConversionError";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), "'abc' ist kein gültiger Gleitkommawert");
        }
        EXPECT_EQ(m->PSFOrdnung, 7);
        EXPECT_EQ(m->ExportZoom, 100);
        EXPECT_EQ(m->AnzLuftFl, 0);
        EXPECT_EQ(m->RadSchritt, 0);
        EXPECT_EQ(m->FRel, 42);
        EXPECT_EQ(m->UrsprungX, -10000);
    }
    // A bad layout scale: paraxial data and image row are done, the scales and the origin not.
    {
        auto m = doubletAndSinglet();
        m->LupeAn = true;
        FixedSettings settings;
        settings.badControl = "scale";
        RecordingUi ui;
        EXPECT_THROW(Start(*m, settings, ui), ConversionError);
        EXPECT_NEAR(m->FRel, 1.0, 0.5);
        EXPECT_EQ(m->Radius[6], 1e12);
        EXPECT_EQ(m->Grenz[6], 1.2);
        EXPECT_FALSE(m->LupeAn);
        EXPECT_EQ(m->LayoutMass, 1.0);
        EXPECT_EQ(m->UrsprungX, -10000);
        EXPECT_EQ(ui.calls, std::vector<std::string>{"resetValueChange"});
    }
}

TEST(Start, FieldAngleZeroRecomputes)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->MaxWinkel = 0;
    FixedSettings settings;
    RecordingUi ui;
    ASSERT_NO_THROW(Start(*m, settings, ui));
    EXPECT_EQ(m->HRel[2], 0);
    EXPECT_EQ(m->HoehenFaktor[2], 1.0); // no paraxial height to divide by
    EXPECT_TRUE(std::isfinite(m->HoehenFaktor[1]));
}

TEST(Start, ZoneDirectionAndDesignMode)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    struct LeftMark : FixedSettings {
        void setZoneDirItem(int item) override
        {
            FixedSettings::setZoneDirItem(item);
            zoneDir = 0; // the group's click handling moves it on
        }
    } settings;
    settings.norm = true;
    RecordingUi ui;
    Start(*m, settings, ui);
    EXPECT_EQ(m->MarkWinkel, -1.0);
    EXPECT_TRUE(ui.workingNormiert);
}

TEST(Start, SystemsThatCannotBeComputedStillRaise)
{
    // Glass to air tilted past the critical angle, and an image on the last surface.
    auto tilted = makeSystem({air(1e12, 0), glass(2, 0, 1.5), air(-2, 2, 60)});
    auto onSurface = makeSystem({air(1e12, 0), {-2, -2, -1, -1, -1}, {1e12, -1, -1, -1, -1}});
    onSurface->ObjWeite = -2;
    for (Model* m : {tilted.get(), onSurface.get()}) {
        FixedSettings settings;
        RecordingUi ui;
        EXPECT_THROW(Start(*m, settings, ui), MathError);
        // The settings and the grid are in; the working state is not entered.
        EXPECT_EQ(m->Raster.AnzZonen, 13);
        EXPECT_FALSE(ui.working);
        EXPECT_THROW(Start(*m, settings, ui), MathError); // and again on the next attempt
    }
}
