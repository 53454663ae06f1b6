// The stages every layout paint runs before it draws: what they write into the model, and how
// far they reach when one of them fails.
#include "engine/layout/layout_stages.h"

#include "engine/base/errors.h"
#include "engine/initialize.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

using namespace kv;
using namespace kv::test;

namespace {

constexpr int kClientHeight = 600;
constexpr double kGrad = std::numbers::pi / 180;

// The default mirror (f = 1, f/10, field 1°) after Start, which selects the zone ray at zone
// height 0; surface 1 is chosen along it.
class LayoutStages : public testing::Test {
protected:
    LayoutStages()
    {
        Initialize(*m);
        FixedSettings settings;
        Start(*m, settings, ui);
        m->ZonenFlaeche = 1;
        m->NormFaktor = 1000;
    }

    LayoutVorlauf stages(LayoutZiel ziel, bool messModus = false)
    {
        return RechneLayoutVorlauf(*m, ziel, {1, messModus, '.'}, kClientHeight, ui);
    }

    std::unique_ptr<Model> m = std::make_unique<Model>();
    RecordingUi ui;
};

MathError::Kind kindOf(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const MathError& error) {
        return error.kind();
    } catch (...) {
    }
    ADD_FAILURE() << "not a MathError";
    return {};
}

TEST_F(LayoutStages, TheDefaultMirrorsStagesWriteWhatTheDrawingAndTheZoneRaysHitTestRead)
{
    Model& mm = *m;
    mm.Abstand[1] = 7;
    mm.Layout.PupillenRadius = 123; // as an earlier paint might have left it
    mm.ZonenWinkel[1] = 99;
    for (int e = 0; e <= 1; ++e)
        for (int f = 0; f <= 3; ++f) mm.Layout.PixStrahlY[e][f][0] = -999;

    const LayoutVorlauf v = stages(LayoutZiel::Bildschirm);
    ASSERT_FALSE(v.fehler);
    EXPECT_TRUE(v.berechnet);
    EXPECT_TRUE(v.plots); // zones exist, the axis is straight and no dy tolerance is set
    const LayoutStrahlen& s = v.strahlen;
    EXPECT_TRUE(s.fertig);

    // The last distance is the paraxial back focus: the focal length 1, back towards the light.
    EXPECT_NEAR(mm.Abstand[1], -1, 1e-12);
    // The pupil radius of the outermost zone at f/10: half its relative radius over 10.
    EXPECT_NEAR(mm.Layout.PupillenRadius, mm.Raster.ZonenRadius[mm.Raster.AnzZonen] / 20, 1e-15);

    // Start marks the +1° field: the zone ray of height 0 is that field's chief ray. It comes
    // in at 1° to the axis and meets the mirror at its vertex at 1°, and after the reflection
    // the flat image surface at 1° again.
    EXPECT_TRUE(s.zonenstrahl);
    const auto& zx = mm.Layout.PixStrahlX[0][3];
    const auto& zy = mm.Layout.PixStrahlY[0][3];
    EXPECT_EQ(zx[0], 10);
    EXPECT_EQ(zy[0] - zy[1], std::lround(std::tan(1 * kGrad) * (zx[1] - 10)));
    EXPECT_NEAR(std::fabs(mm.ZonenWinkel[1]), 1, 1e-9);
    EXPECT_NEAR(std::fabs(mm.ZonenWinkel[2]), 1, 1e-9);
    ASSERT_TRUE(s.zonenTexte);
    EXPECT_EQ(s.zonenTexte->ItemSel2.substr(0, 3), "1:u");
    EXPECT_EQ(s.zonenTexte->Value2, "Zone:0.0000");

    // Every fan ray starts at the left edge. The axial fan comes in parallel to the axis from
    // the object at infinity; the fans of ±1° come in at 1° to it, on opposite sides.
    ASSERT_EQ(s.faecher, kLayoutFaecherStrahlen);
    for (int e = 0; e <= 1; ++e) {
        const auto& x = mm.Layout.PixStrahlX[e];
        const auto& y = mm.Layout.PixStrahlY[e];
        for (int f = 0; f <= 2; ++f) EXPECT_EQ(x[f][0], 10);
        EXPECT_EQ(y[1][0], y[1][1]);
        const long anstieg0 = std::lround(std::tan(1 * kGrad) * (x[0][1] - 10));
        const long anstieg2 = std::lround(std::tan(1 * kGrad) * (x[2][1] - 10));
        EXPECT_EQ(y[0][0] - y[0][1], -anstieg0) << e;
        EXPECT_EQ(y[2][0] - y[2][1], anstieg2) << e;
        EXPECT_GT(anstieg0, 0);
    }

    // The mirror and, on the screen, the image surface in its own colours.
    ASSERT_EQ(s.flaechen.size(), 2u);
    EXPECT_EQ(s.flaechen[0].i, 1);
    EXPECT_EQ(s.flaechen[0].art, FlaechenArt::Spiegel);
    EXPECT_EQ(s.flaechen[1].i, 2);
    EXPECT_EQ(s.flaechen[1].art, FlaechenArt::Bildflaeche);
}

// What the stages leave of the selection, by target, measuring mode and zone-ray selection.
struct AuswahlFall {
    const char* name;
    LayoutZiel ziel;
    bool messModus, selZone;
    bool selAktiv;       // afterwards
    int zonenFlaeche;    // afterwards, from 1
    bool zonenstrahl;    // drawn, with its texts
    FlaechenArt bild;    // how the image surface is drawn
};

class LayoutStagesSelection : public LayoutStages, public testing::WithParamInterface<AuswahlFall> {};

TEST_P(LayoutStagesSelection, ClearWhatTheDrawingClearsAndDrawTheZoneRayOnlyWhileSelected)
{
    const AuswahlFall c = GetParam();
    m->SelZone = c.selZone;
    const LayoutVorlauf v = stages(c.ziel, c.messModus);
    ASSERT_FALSE(v.fehler);
    EXPECT_EQ(m->SelAktiv, c.selAktiv);
    EXPECT_EQ(m->ZonenFlaeche, c.zonenFlaeche);
    EXPECT_EQ(v.strahlen.zonenstrahl, c.zonenstrahl);
    EXPECT_EQ(v.strahlen.zonenTexte.has_value(), c.zonenstrahl);
    EXPECT_EQ(v.strahlen.faecher, kLayoutFaecherStrahlen);
    ASSERT_EQ(v.strahlen.flaechen.size(), 2u);
    EXPECT_EQ(v.strahlen.flaechen[1].art, c.bild);
}

INSTANTIATE_TEST_SUITE_P(
    TargetsAndModes, LayoutStagesSelection,
    testing::Values(
        // On the screen the measuring mode ends the selection; the picture leaves it alone.
        AuswahlFall{"ScreenMeasuring", LayoutZiel::Bildschirm, true, true, false, 1, true, FlaechenArt::Bildflaeche},
        AuswahlFall{"PictureMeasuring", LayoutZiel::Bild, true, true, true, 1, true, FlaechenArt::Brechend},
        // Without the zone ray no surface is chosen along it.
        AuswahlFall{"ScreenWithoutZoneRay", LayoutZiel::Bildschirm, false, false, true, 0, false,
                    FlaechenArt::Bildflaeche},
        // The picture's image surface is no mirror: the same medium lies on both its sides.
        AuswahlFall{"PictureWithoutZoneRay", LayoutZiel::Bild, false, false, true, 0, false, FlaechenArt::Brechend}),
    [](const testing::TestParamInfo<AuswahlFall>& i) { return std::string(i.param.name); });

TEST_F(LayoutStages, AFailingParaxialStageEndsThePaintsComputationAndFailingPlotsOnlyDropThePlots)
{
    m->Abstand[1] = 7;
    m->Radius[1] = 0; // no surface has a radius of 0
    const LayoutVorlauf paraxial = stages(LayoutZiel::Bildschirm);
    ASSERT_TRUE(paraxial.fehler);
    EXPECT_EQ(kindOf(paraxial.fehler), MathError::Kind::DivideByZero);
    EXPECT_FALSE(paraxial.berechnet);
    EXPECT_FALSE(paraxial.plots);
    EXPECT_EQ(paraxial.strahlen.faecher, 0);
    EXPECT_EQ(m->Abstand[1], 7);

    // An r⁴ term that levels the mirror at the height h0 of zone 12: the sphere's slope
    // h/sqrt(4 - h²) cancels 4·Asph2·h³ there, so that zone's fan ray leaves parallel to the
    // axis and meets it nowhere; the paraxial data and the layout rays still compute.
    m->Radius[1] = -2;
    const double h0 = m->Raster.ZonenRadius[12] / 20;
    m->Asph1[1] = 1e-12;
    m->Asph2[1] = 1 / (4 * h0 * h0 * std::sqrt(4 - h0 * h0));
    const LayoutVorlauf plots = stages(LayoutZiel::Bildschirm);
    ASSERT_TRUE(plots.fehler);
    EXPECT_EQ(kindOf(plots.fehler), MathError::Kind::Invalid);
    EXPECT_FALSE(plots.plots);
    EXPECT_TRUE(plots.berechnet);
    EXPECT_TRUE(plots.strahlen.fertig);
    EXPECT_EQ(plots.strahlen.flaechen.size(), 2u);
}

// A failure in the last stage, put where it falls by changing the geometry that RechneKoord left.
struct AbbruchFall {
    const char* wo;
    void (*stoere)(Model&);
    bool texte;
    int faecher;
    std::size_t flaechen; // the last one only with its lens edges
    MathError::Kind art;
};

class LayoutStagesFailure : public LayoutStages, public testing::WithParamInterface<AbbruchFall> {};

TEST_P(LayoutStagesFailure, KeepsWhatWasWrittenBeforeItAndWritesNothingAfter)
{
    const AbbruchFall c = GetParam();
    ASSERT_FALSE(stages(LayoutZiel::Bildschirm).fehler);
    c.stoere(*m);
    m->Layout.PixStrahlY[1][2][0] = -999;
    std::exception_ptr fehler;
    const LayoutStrahlen s = RechneLayoutStrahlen(*m, LayoutZiel::Bildschirm, {1, true, '.'}, fehler);

    ASSERT_TRUE(fehler) << c.wo;
    EXPECT_EQ(kindOf(fehler), c.art) << c.wo;
    EXPECT_FALSE(s.fertig);
    EXPECT_TRUE(s.zonenstrahl);
    EXPECT_EQ(s.zonenTexte.has_value(), c.texte) << c.wo;
    EXPECT_EQ(s.faecher, c.faecher) << c.wo;
    ASSERT_EQ(s.flaechen.size(), c.flaechen) << c.wo;
    if (c.flaechen > 0) {
        EXPECT_EQ(s.flaechen.back().art, FlaechenArt::NurKanten);
    }
    // Nothing after the failure is written: the last fan ray's start where the fans fail
    // before it, and the measuring mode's clear, which comes last.
    EXPECT_EQ(m->Layout.PixStrahlY[1][2][0] == -999, c.faecher < kLayoutFaecherStrahlen) << c.wo;
    EXPECT_TRUE(m->SelAktiv);
}

INSTANTIATE_TEST_SUITE_P(
    Points, LayoutStagesFailure,
    testing::Values(
        // The zone ray grazes the mirror: its angle has no value, and its texts are not made.
        AbbruchFall{"ZoneAngle", [](Model& m) { m.Layout.ZonenCosI[1] = 0; }, false, 0, 0,
                    MathError::Kind::DivideByZero},
        // The first ray of the +1° fan would start beyond the largest pixel coordinate.
        AbbruchFall{"FanStart",
                    [](Model& m) {
                        m.Layout.PixStrahlX[0][2][1] = 1000;
                        m.Layout.PixStrahlY[0][2][1] = std::numeric_limits<std::int32_t>::max() - 1;
                    },
                    true, 4, 0, MathError::Kind::Invalid},
        // The mirror's index is 0: whether it reflects cannot be told once its edges are drawn.
        AbbruchFall{"MirrorTest", [](Model& m) { m.Brechz[1][3] = 0; }, true, 6, 1,
                    MathError::Kind::DivideByZero}),
    [](const testing::TestParamInfo<AbbruchFall>& i) { return std::string(i.param.wo); });

} // namespace
