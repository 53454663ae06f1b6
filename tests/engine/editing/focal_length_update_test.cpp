#include "engine/editing/focal_length_update.h"

#include "engine/base/errors.h"
#include "tests/engine/editing/editor_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kv::test {
namespace {

// A plane-parallel plate (index 1.5, 10 mm) at the centre of curvature of a concave mirror of
// radius 2000 mm, the corrector factor `sf` on its rear face (row 2), f = 1000 mm, f/10.
EditorPuffer schmidt(double sf, double neutrZone = 0)
{
    EditorPuffer p = puffer(
        {{1e12, 0, 1, "Luft/Blende"}, {1e12, 10, 1.5, "Glas"}, {1e12, 2000, 1}, {-2000, -1000, -1}}, 1000);
    p.BufSchmidtFakt[2] = sf;
    p.BufNeutrZone[2] = neutrZone;
    return p;
}

void expectNear(double actual, double expected, double relative, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * relative) << what;
}

TEST(FocalLengthUpdate, OutsideDesignModeTheTracedFocalLengthIsTaken)
{
    // f = 1000 mm at an aperture of 100 mm.
    EditorPuffer p = spiegel();
    EditorFelder f = felder(p, 1);
    Aktualisieren(p, f, false, '.');
    EXPECT_EQ(f.AktBrennEdit, "1000.00000");
    EXPECT_EQ(f.BlEdit, "10.00000");

    // The thick lens: f = 6000/59 mm at the aperture 10 mm shown for f/10 of 100 mm.
    EditorPuffer q = linse();
    EditorFelder g = felder(q, 1);
    ASSERT_EQ(g.BlendeEdit, "10.00");
    Aktualisieren(q, g, false, '.');
    EXPECT_EQ(g.AktBrennEdit, "101.69490"); // seven digits, then five decimals
    EXPECT_EQ(g.BlEdit, "10.16949");
    EXPECT_EQ(q.BufBrennweite, static_cast<float>(6000.0 / 59));
    expectNear(q.BufOeffZahl0, 6000.0 / 59 / 10, 1e-10, "f-number");
    EXPECT_EQ(q.BufOeffZahl, q.BufOeffZahl0);
    // The disabled focal-length field shows the traced value; the lengths stay.
    EXPECT_EQ(g.BrwEdit, "101.69");
    EXPECT_EQ(q.BufRadius[1], 100);
}

TEST(FocalLengthUpdate, DesignModeRescalesToTheTypedFocalLength)
{
    // A flat dummy in air carries aspheric terms (no power there); typing 500 for a system of
    // 1000 mm halves every length and multiplies A2, A4, A6 by 2, 8 and 32.
    EditorPuffer p = puffer({{1e12, 0, 1, "Luft/Blende"}, {1e12, 500, 1}, {-2000, -1000, -1}}, 1000);
    p.BufAsph1[1] = 1e-4;
    p.BufAsph2[1] = 1e-9;
    p.BufAsph3[1] = 1e-15;
    p.BufAsph4[1] = 0.5;
    p.BufEPf = 20;
    p.BufObjWeite = 1e15;
    EditorFelder f = felder(p, 1, true);
    f.BrwEdit = "500";
    Aktualisieren(p, f, true, '.');
    const double rel = 1e-9;
    expectNear(p.BufRadius[2], -1000, rel, "mirror radius");
    expectNear(p.BufRadius[1], 5e11, rel, "flat radius");
    expectNear(p.BufAbstand[1], 250, rel, "distance 1");
    expectNear(p.BufAbstand[2], -500, rel, "distance 2");
    expectNear(p.BufEPf, 10, rel, "pupil");
    expectNear(p.BufObjWeite, 5e14, rel, "object");
    expectNear(p.BufAsph1[1], 2e-4, rel, "A2");
    expectNear(p.BufAsph2[1], 8e-9, rel, "A4");
    expectNear(p.BufAsph3[1], 3.2e-14, rel, "A6");
    EXPECT_EQ(p.BufAsph4[1], 0.5);
    EXPECT_EQ(f.AktBrennEdit, "500.00000");
    // The aperture stays 100 mm: f/5.
    EXPECT_EQ(f.BlEdit, "5.00000");
    EXPECT_EQ(f.BrwEdit, "500.00");
    EXPECT_EQ(f.rEdit, "5E11");
}

TEST(FocalLengthUpdate, CorrectorPlateFormsFromHandValues)
{
    // Third-order form, factor 0.5, n 1.5, R -2000, D 100: A2 = 3·0.5·100²/(32·0.5·(-2000)³),
    // A4 = -0.5/(4·0.5·(-2000)³); A6 is kept.
    const PlattenKoeffizienten t = Korrektorplatte(0.5, 1.5, -2000, 100, 0, 7e-20);
    EXPECT_DOUBLE_EQ(t.asph1, -1.171875e-7);
    EXPECT_DOUBLE_EQ(t.asph2, 3.125e-11);
    EXPECT_EQ(t.asph3, 7e-20);
    // Neutral-zone form at factor 1: f/2 camera normalised to f = 1 (R = -2, D = 0.5), neutral
    // zone 0.707, n 1.52; the published profile A2 -0.0037622, A4 0.059149, A6 0.022728.
    const PlattenKoeffizienten z = Korrektorplatte(1, 1.52, -2, 0.5, 0.707, 0);
    expectNear(z.asph1, -0.0037622, 2e-5, "A2");
    expectNear(z.asph2, 0.059149, 2e-5, "A4");
    expectNear(z.asph3, 0.022728, 2e-5, "A6");
    // Within 0.02 of 1 the neutral-zone form applies, beyond it the third-order form.
    EXPECT_NE(Korrektorplatte(1.019, 1.52, -2, 0.5, 0.707, 5).asph3, 5);
    EXPECT_EQ(Korrektorplatte(1.021, 1.52, -2, 0.5, 0.707, 5).asph3, 5);
}

TEST(FocalLengthUpdate, ThePlateFollowsTheNewSizeInBothForms)
{
    for (const double sf : {0.5, 1.0}) {
        EditorPuffer p = schmidt(sf, 0.707);
        p.BufAsph3[2] = 1e-19;
        EditorFelder f = felder(p, 1, true);
        f.BrwEdit = "1500";
        Aktualisieren(p, f, true, '.');
        // The final buffers: the mirror grew by 1.5; the aperture stays the 100 mm typed, f/15.
        const double r = p.BufRadius[3];
        const double d = 100;
        const double n = 1.5;
        expectNear(r, -3000, 1e-3, "mirror radius");
        if (sf == 0.5) {
            expectNear(p.BufAsph1[2], 3 * sf * d * d / (32 * (n - 1) * r * r * r), 1e-9, "A2");
            expectNear(p.BufAsph2[2], -sf / (4 * (n - 1) * r * r * r), 1e-9, "A4");
            expectNear(p.BufAsph3[2], 1e-19 * std::pow(-2000 / r, 5), 1e-9, "A6 only rescaled");
        } else {
            // A4 and A6 are small differences of large terms: long double, as the update.
            const long double h = 0.707L * d / 2, q = h * h, u = (h / r) * (h / r);
            const long double s = r / (2 * std::sqrt(1 - u));
            const long double t = (2 * (r - s) - r * std::sqrt(1 - u)) / (1 - n);
            const long double a = (s - r / 2) * sf / (s * r * (n - 1));
            expectNear(p.BufAsph1[2], static_cast<double>(a), 1e-9, "A2");
            expectNear(p.BufAsph2[2], static_cast<double>((3 * sf * t - 2 * q * a) / (q * q)), 1e-9, "A4");
            expectNear(p.BufAsph3[2], static_cast<double>((q * a - 2 * sf * t) / (q * q * q)), 1e-7, "A6");
        }
    }
    // Without a mirror the last surface counts as one: a plate whose rear face is the row
    // before the last gets its coefficients from the last surface's radius.
    EditorPuffer lens = puffer({{1e12, 0, 1}, {1e12, 10, 1.5, "Glas"}, {1e12, 20, 1}, {100, 300, 1.5, "Glas"}}, 300);
    lens.BufSchmidtFakt[2] = 0.5;
    EditorFelder g = felder(lens, 1, true);
    Aktualisieren(lens, g, true, '.');
    const double r = lens.BufRadius[3];
    expectNear(lens.BufAsph2[2], -0.5 / (4 * 0.5 * r * r * r), 1e-9, "A4 of the last surface's radius");
}

TEST(FocalLengthUpdate, RefusalsChangeNothing)
{
    const struct {
        const char* name;
        bool normiert;
        EditorPuffer (*system)();
        void (*prepare)(EditorPuffer&, EditorFelder&);
        bool editorRefusal; // else a floating-point error of the trace
    } cases[] = {
        {"focal length 0", true, spiegel, [](EditorPuffer&, EditorFelder& f) { f.BrwEdit = "0"; }, true},
        {"negative focal length", true, spiegel, [](EditorPuffer&, EditorFelder& f) { f.BrwEdit = "-500"; }, true},
        {"aperture 0", true, spiegel, [](EditorPuffer&, EditorFelder& f) { f.BlendeEdit = "0"; }, true},
        {"aperture 0 outside design mode", false, spiegel,
         [](EditorPuffer&, EditorFelder& f) { f.BlendeEdit = "0"; }, true},
        {"negative aperture", false, spiegel, [](EditorPuffer&, EditorFelder& f) { f.BlendeEdit = "-100"; }, true},
        {"plate of index 1", true, [] { return schmidt(0.5); },
         [](EditorPuffer& p, EditorFelder&) { p.BufBrechz[1] = {0, 1, 1, 1}; }, true},
        {"neutral zone 0", true, [] { return schmidt(1, 0); }, [](EditorPuffer&, EditorFelder&) {}, true},
        {"neutral zone beyond the mirror", true, [] { return schmidt(1, 50); }, [](EditorPuffer&, EditorFelder&) {},
         true},
        {"mirror radius 0", true, [] { return schmidt(0.5); },
         [](EditorPuffer& p, EditorFelder&) { p.BufRadius[3] = 0; }, false},
    };
    for (const auto& c : cases) {
        EditorPuffer p = c.system();
        EditorFelder shown;
        c.prepare(p, shown);
        EditorFelder f = felder(p, 1, c.normiert);
        c.prepare(p, f);
        const EditorPuffer before = p;
        const EditorFelder typed = f;
        if (c.editorRefusal)
            EXPECT_THROW(Aktualisieren(p, f, c.normiert, '.'), EditorFehler) << c.name;
        else
            EXPECT_THROW(Aktualisieren(p, f, c.normiert, '.'), MathError) << c.name;
        EXPECT_TRUE(p == before) << c.name;
        EXPECT_TRUE(f == typed) << c.name;
    }
}

TEST(FocalLengthUpdate, AFocalLengthNotReachedIn50PassesKeepsTheLastRescaleAndSaysSo)
{
    // At f/0.1 the plate's own power outweighs the mirror's: every rescale moves the focal
    // length further off. The first update finds the system at its focal length before the
    // plate exists; the second traces the plate and does not settle.
    EditorPuffer p = schmidt(0.5);
    p.BufOeffZahl0 = 0.1;
    EditorFelder f = felder(p, 1, true);
    const Aktualisierung erste = Aktualisieren(p, f, true, '.');
    EXPECT_TRUE(erste.erreicht);
    EXPECT_EQ(erste.brennweite, 1000);
    const EditorPuffer before = p;
    const Aktualisierung a = Aktualisieren(p, f, true, '.');
    EXPECT_FALSE(a.erreicht);
    // The buffers of the last rescale are kept, and the focal length reported is theirs, still
    // off the typed 1000 mm by more than the tolerance.
    EXPECT_FALSE(p == before);
    EditorPuffer traced = p;
    EXPECT_EQ(a.brennweite, PufferBrennweite(traced, 1e15));
    EXPECT_GT(std::fabs(a.brennweite - 1000) / 1000, 1e-5) << a.brennweite;
    // The fields show those buffers; "f" shows the focal length the system is to have.
    EditorPuffer shown = p;
    EditorFelder expected = felder(shown, 1, true);
    expected.AktBrennEdit = "1000.00000";
    expected.BlEdit = f.BlEdit;
    EXPECT_TRUE(f == expected) << f.rEdit << " " << expected.rEdit;
    EXPECT_EQ(f.BrwEdit, "1000.00");
}

} // namespace
} // namespace kv::test
