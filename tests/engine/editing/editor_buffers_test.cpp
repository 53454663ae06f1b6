#include "engine/editing/editor_buffers.h"

#include "engine/initialize.h"
#include "tests/engine/editing/editor_fixtures.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv::test {
namespace {

TEST(EditorBuffers, DataToBufShowsTheDefaultMirrorInMillimetres)
{
    Model m;
    Initialize(m);
    m.FRel = 0.75; // left by some earlier computation; outside design mode it is set to 1
    EditorPuffer p;
    DataToBuf(m, p, false);
    EXPECT_EQ(m.FRel, 1.0);
    EXPECT_EQ(p.BufAnzFl, 1);
    EXPECT_EQ(p.BufRadius[1], -2000);
    EXPECT_EQ(p.BufAbstand[1], -1000);
    EXPECT_EQ(p.BufRadius[2], 1e15); // the image row comes along
    EXPECT_EQ(p.BufBrechz[1][3], -1);
    EXPECT_EQ(p.BufRichtung[1], -1);
    EXPECT_EQ(p.BufMedium[0], "Luft/Blende");
    EXPECT_EQ(p.BufBrennweite, 1000.0f);
    EXPECT_EQ(p.BufOeffZahl0, 10);
    EXPECT_EQ(p.BufMaxWinkel, 1);
    EXPECT_EQ(p.BufObjWeite, 1e15);
    EXPECT_EQ(p.AnzeigeBrennweite, m.Brennweite);
}

TEST(EditorBuffers, DesignModeScalesByTheRelativeFocalLength)
{
    // k = F0/|FRel| = 2000 mm per model unit; aspheric terms by 1/k, 1/k³, 1/k⁵.
    for (const double frel : {0.5, -0.5}) {
        Model m;
        Initialize(m);
        m.FRel = frel;
        m.Asph1[1] = m.Asph2[1] = m.Asph3[1] = 1e-3;
        m.Asph4[1] = 0.25;
        m.EPf = 0.1;
        EditorPuffer p;
        DataToBuf(m, p, true);
        EXPECT_EQ(m.FRel, frel);
        EXPECT_DOUBLE_EQ(p.BufRadius[1], -4000);
        EXPECT_DOUBLE_EQ(p.BufAbstand[1], -2000);
        EXPECT_DOUBLE_EQ(p.BufEPf, 200);
        EXPECT_DOUBLE_EQ(p.BufAsph1[1], 5e-7);
        EXPECT_DOUBLE_EQ(p.BufAsph2[1], 1.25e-13);
        EXPECT_DOUBLE_EQ(p.BufAsph3[1], 3.125e-20);
        EXPECT_EQ(p.BufAsph4[1], 0.25);
        EXPECT_EQ(p.BufBrennweite, 1000.0f);
    }
}

TEST(EditorBuffers, MediaDescriptionAndRowsSurviveARoundTrip)
{
    auto m = makeSystem({air(1e12, 0), glass(0.45, 0.02, 1.52), glass(-0.45, 0.01, 1.62), air(-7.78, 0.97)});
    const std::string longMedium = "S   N-BK7 Sellmeier mit Namen!"; // 30 characters
    ASSERT_EQ(longMedium.size(), 30u);
    m->Medium[2] = longMedium;
    m->Asph1[2] = 0.01;
    m->Asph2[2] = -0.3;
    m->Asph3[3] = 2;
    m->Koef4[1] = 0.006;
    m->Gruppe[1] = m->Gruppe[2] = true;
    m->DescrMemo = {"Erste Zeile", "", "dritte Zeile"};
    const Model before = *m;

    EditorPuffer p;
    DataToBuf(*m, p, false);
    EXPECT_EQ(p.BufMedium[2], longMedium);
    BufToData(p, *m, false);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(m->Radius[i], before.Radius[i]) << i;
        EXPECT_DOUBLE_EQ(m->Asph1[i], before.Asph1[i]) << i;
        EXPECT_DOUBLE_EQ(m->Asph2[i], before.Asph2[i]) << i;
        EXPECT_DOUBLE_EQ(m->Asph3[i], before.Asph3[i]) << i;
        EXPECT_EQ(m->Brechz[i], before.Brechz[i]) << i;
        EXPECT_EQ(m->Medium[i], before.Medium[i]) << i;
        EXPECT_EQ(m->Koef4[i], before.Koef4[i]) << i;
    }
    for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(m->Abstand[i], before.Abstand[i]) << i;
    EXPECT_EQ(m->DescrMemo, before.DescrMemo);
    EXPECT_TRUE(m->GruppeAktiv);
    EXPECT_EQ(m->AnzFl, 3);
    EXPECT_EQ(m->Brennweite0, 1000);
}

TEST(EditorBuffers, CommitDividesByTheNominalFocalLengthOutsideDesignMode)
{
    EditorPuffer p = puffer({{1e15, 0, 1}, {-3000, -1500, -1}}, 1500);
    p.BufAsph1[1] = 1e-4;
    p.BufAsph2[1] = 1e-10;
    p.BufAsph3[1] = 1e-16;
    p.BufEPf = 30;
    p.BufOeffZahl0 = 8;
    p.BufOeffZahl = 8.1;
    p.BufMemo = {"a", "b"};
    Model m;
    Initialize(m);
    const double brennweite = m.Brennweite;
    BufToData(p, m, false);
    EXPECT_DOUBLE_EQ(m.Radius[1], -2);
    EXPECT_DOUBLE_EQ(m.Abstand[1], -1);
    EXPECT_DOUBLE_EQ(m.Asph1[1], 0.15);
    EXPECT_DOUBLE_EQ(m.Asph2[1], 1e-10 * 1500.0 * 1500 * 1500);
    EXPECT_DOUBLE_EQ(m.Asph3[1], 1e-16 * std::pow(1500.0, 5));
    EXPECT_DOUBLE_EQ(m.EPf, 0.02);
    EXPECT_DOUBLE_EQ(m.Abstand[0], -0.02); // the entrance row's distance is the negative pupil position
    EXPECT_EQ(m.Brennweite0, 1500);
    EXPECT_EQ(m.OeffZahl0, 8);
    EXPECT_EQ(m.OeffZahl, 8.1);
    EXPECT_EQ(m.SysTitel, "Test");
    EXPECT_EQ(m.DescrMemo, p.BufMemo);
    EXPECT_EQ(m.Brennweite, brennweite); // the next paraxial computation sets it
    EXPECT_FALSE(m.GruppeAktiv);
}

TEST(EditorBuffers, CommitInDesignModeNormalisesToTheTracedFocalLength)
{
    // A mirror of radius 3000 mm has f = 1500 mm (to 1e-12: the object is 1e15 mm away); the
    // nominal focal length stays 1000.
    EditorPuffer p = puffer({{1e15, 0, 1}, {-3000, -1500, -1}}, 1000);
    Model m;
    Initialize(m);
    BufToData(p, m, true);
    EXPECT_NEAR(m.Radius[1], -2, 1e-10);
    EXPECT_NEAR(m.Abstand[1], -1, 1e-10);
    EXPECT_EQ(m.Brennweite0, 1000);
}

TEST(EditorBuffers, CommitClearsWhatADeletedSurfaceLeftInTheImageRow)
{
    Model m;
    Initialize(m);
    m.AnzFl = 2;
    m.Asph1[2] = m.Asph2[2] = m.Asph3[2] = m.Asph4[2] = 1;
    m.SchmidtFakt[2] = m.NeutrZone[2] = 0.5;
    m.Gruppe[2] = m.NLAbwRot[2] = m.NLAbwGruen[2] = m.NLAbwBlau[2] = true;
    EditorPuffer p = spiegel(); // one surface: row 2 becomes the image row
    BufToData(p, m, false);
    EXPECT_EQ(m.AnzFl, 1);
    for (double v : {m.Asph1[2], m.Asph2[2], m.Asph3[2], m.Asph4[2], m.SchmidtFakt[2], m.NeutrZone[2]}) EXPECT_EQ(v, 0);
    for (bool b : {m.Gruppe[2], m.NLAbwRot[2], m.NLAbwGruen[2], m.NLAbwBlau[2]}) EXPECT_FALSE(b);
}

TEST(EditorBuffers, TraceGivesTheThickLensFocalLength)
{
    // 1/f = (n-1)(1/R1 - 1/R2 + (n-1)d/(n R1 R2)) = 0.5 (0.02 - 1/3000): f = 6000/59 mm.
    EditorPuffer p = linse();
    EXPECT_NEAR(PufferBrennweite(p, 1e15), 6000.0 / 59, 1e-9);
    // The r² aspheric term adds 2·A2 to the curvature: a flat first surface with A2 = 1/200
    // acts as the radius 100.
    p.BufRadius[1] = 1e15;
    p.BufAsph1[1] = 1.0 / 200;
    EXPECT_NEAR(PufferBrennweite(p, 1e15), 6000.0 / 59, 1e-9);
    EditorPuffer m = spiegel();
    EXPECT_NEAR(PufferBrennweite(m, 1e15), 1000, 1e-9);
    EXPECT_EQ(m.BufAbstand[0], -m.BufEPf);
}

TEST(EditorBuffers, TraceTakesAnImageLyingExactlyOnASurface)
{
    // Object 5e-5 mm before a flat dummy surface that is 5e-5 mm before the flat face of a
    // plate (n 1.5, 10 mm): the image lies exactly on that face (s = 0), where the height
    // scales by n'/n = 1.5; leaving the plate it scales by 6.667/10, back to 5e-5.
    EditorPuffer p = puffer({{1e15, 0, 1}, {1e15, 5e-5, 1}, {1e15, 10, 1.5}, {1e15, 100, 1}});
    EXPECT_NEAR(PufferBrennweite(p, 5e-5), 5e-5, 1e-15);
}

TEST(EditorBuffers, RowKindsFollowDirectionAndMedium)
{
    const struct {
        const char* medium;
        double nBefore, n;
        int row;
        int kind;
    } cases[] = {
        {"Luft", 1, -1, 1, Reflexion},       {"Luft/Obstr", 1, -1, 1, Reflexion}, {"Luft/Obstr", 1, 1, 1, Obstruktion},
        {"Schatten", -1, -1, 1, Obstruktion}, {"Luft/Blende", 1, 1, 1, Blende},     {"Stop", 1, 1, 1, Blende},
        {"Luft", 1, 1, 1, Refraktion},       {"Luft/Blende", 1, 1, 0, Blende},     {"Glas", 1, 1.5, 0, Refraktion},
    };
    for (const auto& c : cases) {
        EditorPuffer p = puffer({{1e15, 0, c.nBefore}, {-2000, -1000, c.n}});
        p.BufMedium[c.row] = c.medium;
        EXPECT_EQ(FlaechenartVon(p, c.row), c.kind) << c.medium << " row " << c.row;
    }
}

} // namespace
} // namespace kv::test
