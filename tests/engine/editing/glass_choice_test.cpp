/*
 * Exercises the two ways a catalogue glass enters the program: GlasInZeile fills one row of the
 * editor buffers with its visible fields, GlasInSlot fills a glass slot of the model. Two entries
 * drive most cases, one whose indices come from a Sellmeier formula and one that brings its own
 * three indices and wavelengths. The tests check the sign of the indices, which wavelengths they
 * are formed at, and that an entry that cannot be computed leaves buffers and fields as they were.
 */
#include "engine/editing/glass_choice.h"

#include "engine/base/errors.h"
#include "engine/initialize.h"
#include "tests/engine/editing/editor_fixtures.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Published indices of N-BK7 at C, e, g (0.6562725, 0.546074, 0.4358343 µm) and at C', F'
// (0.6438469, 0.4799914 µm).
constexpr double kNC = 1.51432, kNe = 1.51872, kNg = 1.52668, kNC1 = 1.51472, kNF1 = 1.52283;
// The order matches the index arrays, where element 1 is red, 2 blue and 3 green; element 0 holds
// no colour.
constexpr std::array<double, 3> kSystem = {0.6562725, 0.4358343, 0.546074}; // red, blue, green

// The six coefficients are the Sellmeier B1, B2, B3 followed by C1, C2, C3 in µm², so they give n²
// at a wavelength in µm.
GlasEintrag nbk7()
{
    return {"517642.251 ", "S     N-BK7         Sel ", 1.51872, 63.96, 0.4606,
            {1.03961212, 0.231792344, 1.01046945, 0.00600069867, 0.0200179144, 103.560653}};
}

// Here the six coefficients are no formula: three indices for red, green and blue, then their
// wavelengths in the same order. Green and blue therefore swap places on the way into BufBrechz
// and SynthBrechz.
GlasEintrag quarz(const char* typ = "L     Quarz         n/L ")
{
    return {"458678.220 ", typ, 1.4601, 67.82, 0.47, {1.4564, 1.4601, 1.4667, 0.6562725, 0.5461, 0.4861}};
}

TEST(GlassChoice, ASellmeierGlassAfterAMirrorGetsNegativeIndices)
{
    // The last number of each row is its index. Row 1 has -1, and the glass put into row 2 takes
    // over that sign.
    EditorPuffer p = puffer({{1e12, 0, 1}, {-2000, -1000, -1}, {1e12, -10, -1}});
    EditorFelder f = felder(p, 2);
    const Wellenlaengenmarken marken = GlasInZeile(nbk7(), kSystem, p, f, '.');
    EXPECT_EQ(marken, Wellenlaengenmarken{});
    EXPECT_NEAR(p.BufBrechz[2][1], -kNC, 2e-5);
    EXPECT_NEAR(p.BufBrechz[2][3], -kNe, 2e-5);
    EXPECT_NEAR(p.BufBrechz[2][2], -kNg, 2e-5);
    EXPECT_EQ(f.nRedEdit, "-1.51432");
    EXPECT_EQ(f.nGreenEdit, "-1.51872");
    EXPECT_EQ(f.nBlueEdit, "-1.52668");
    EXPECT_EQ(f.MediumEdit, "S     N-BK7         Sel ");
    EXPECT_EQ(p.BufMedium[2], "S     N-BK7         Sel ");
    EXPECT_EQ(p.BufKoef1[2], 1.03961212);
    EXPECT_EQ(p.BufKoef6[2], 103.560653);
    // A forward row takes them positive; the other rows are left alone.
    EXPECT_EQ(p.BufBrechz[1][3], -1);
    EditorPuffer q = linse();
    EditorFelder g = felder(q, 1);
    GlasInZeile(nbk7(), kSystem, q, g, '.');
    EXPECT_NEAR(q.BufBrechz[1][3], kNe, 2e-5);
}

TEST(GlassChoice, AnNLGlassKeepsItsOwnWavelengthsWhereTheyDiffer)
{
    EditorPuffer p = linse();
    EditorFelder f = felder(p, 1);
    // Red at the system's wavelength, green 0.026 nm off (within 0.001 µm), blue its own.
    const Wellenlaengenmarken marken = GlasInZeile(quarz(), kSystem, p, f, '.');
    // Only the third mark, blue, is set: 0.4861 is about 0.05 µm from the system's 0.4358343, far
    // outside the 0.001 µm limit.
    EXPECT_EQ(marken, (Wellenlaengenmarken{false, false, true}));
    EXPECT_EQ(p.BufLambdaKurz[1], 0.4861);
    // The buffer keeps µm while the field shows nm, hence 0.4861 and 486.10.
    EXPECT_EQ(f.LshortEdit, "486.10");
    EXPECT_EQ(p.BufLambdaMittel[1], 0.546074);
    EXPECT_EQ(p.BufBrechz[1], (std::array<double, 4>{0, 1.4564, 1.4667, 1.4601}));
    // "Luft" never marks.
    EditorPuffer q = linse();
    EditorFelder g = felder(q, 1);
    EXPECT_EQ(GlasInZeile(quarz("L     Luft          n/L "), kSystem, q, g, '.'), Wellenlaengenmarken{});
    // The entry's own 0.4861 is not taken over for this type; the row stays at the system's blue.
    EXPECT_EQ(q.BufLambdaKurz[1], 0.4358343);
}

TEST(GlassChoice, IndicesAreFormedBeforeAnythingIsWritten)
{
    GlasEintrag ohneFormel = nbk7();
    // Without the "Sel" tag the type names no dispersion formula, which is reported as
    // EditorFehler rather than MathError.
    ohneFormel.typ = "S     N-BK7             ";
    GlasEintrag pol = nbk7();
    // With C3 equal to λ² the denominator λ² - C3 is zero for blue alone. Red and green succeed
    // first, so writing each index as it is formed would leave a half-filled row.
    pol.koef[5] = 0.4358343 * 0.4358343; // the blue wavelength on a pole, blue computed last
    const GlasEintrag null = {"0", "L Null Cau", 1, 1, 1, {0, 0, 0, 0, 0, 0}}; // n² = 0
    for (const GlasEintrag& g : {ohneFormel, pol, null}) {
        EditorPuffer p = linse();
        EditorFelder f = felder(p, 1);
        const EditorPuffer before = p;
        const EditorFelder shown = f;
        EXPECT_ANY_THROW(GlasInZeile(g, kSystem, p, f, '.'));
        EXPECT_TRUE(p == before);
        EXPECT_TRUE(f == shown);
    }
    EditorPuffer p = linse();
    EditorFelder f = felder(p, 1);
    EXPECT_THROW(GlasInZeile(ohneFormel, kSystem, p, f, '.'), EditorFehler);
    EXPECT_THROW(GlasInZeile(pol, kSystem, p, f, '.'), MathError);
    EXPECT_THROW(GlasInZeile(null, kSystem, p, f, '.'), MathError);
}

TEST(GlassChoice, SlotsTakeTheOpenAssistantsWavelengths)
{
    const struct {
        bool Model::*offen;
        double red, blue;
    } cases[] = {{&Model::AchrOffen, kNC1, kNF1}, {&Model::SchmidtOffen, kNC1, kNF1},
                 {&Model::KavTriOffen, kNC, kNg},  {&Model::KavCasOffen, kNC, kNg},
                 {&Model::FraunhOffen, kNC, kNg}}; // the others: the system's wavelengths
    for (const auto& c : cases) {
        Model m;
        Initialize(m);
        m.*c.offen = true;
        GlasInSlot(nbk7(), m, 2);
        EXPECT_NEAR(m.SynthBrechz[2][1], c.red, 2e-5);
        EXPECT_NEAR(m.SynthBrechz[2][3], kNe, 2e-5);
        EXPECT_NEAR(m.SynthBrechz[2][2], c.blue, 2e-5);
        EXPECT_EQ(m.SynthGlas[2], "S     N-BK7         Sel ");
        EXPECT_EQ(m.SynthKoef2[2], 0.231792344);
        EXPECT_EQ(m.SynthKoef4[2], 0.00600069867);
    }
    // Both kinds open: the Kavrin wavelengths win.
    Model m;
    Initialize(m);
    m.AchrOffen = m.KavTriOffen = true;
    GlasInSlot(nbk7(), m, 1);
    // C and C' differ by 0.0004 in index, twenty times the tolerance, so the check tells the two
    // wavelength sets apart.
    EXPECT_NEAR(m.SynthBrechz[1][1], kNC, 2e-5);
    // An "n/L" glass gives its three indices, unsigned.
    GlasInSlot(quarz(), m, 1);
    EXPECT_EQ(m.SynthBrechz[1], (std::array<double, 4>{0, 1.4564, 1.4667, 1.4601}));
}

} // namespace
} // namespace kv::test
