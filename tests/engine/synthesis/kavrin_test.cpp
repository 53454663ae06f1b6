// The Kavrin designs: the start table, the equivalent thin system against the engine's sums on
// the zero-thickness system, and the correction loops of both designs.
#include "engine/optics/paraxial.h"
#include "engine/synthesis/kavrin.h"
#include "tests/engine/synthesis/glasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kv {
namespace {

// N-BK7 and N-F2 as the catalogue fills a Kavrin slot: red 656.27 nm, blue 435.83 nm.
GlasSlot kavrinGlas(const char* typ, const std::array<double, 6>& k) { return test::slot(typ, k, 0.6562725, 0.4358343); }
GlasSlot bk7() { return kavrinGlas("S N-BK7  Sel", test::kNBK7); }
GlasSlot f2() { return kavrinGlas("S N-F2  Sel", test::kNF2); }

KavTriEingabe triplet(const GlasSlot& glas = bk7(), KavrinDicken d = {0.032, 0.032, 0.015})
{
    return {{1000, 3, 4, 500}, glas, d, {}, 1.05, 0, -1};
}

KavCasEingabe cassegrain(const GlasSlot& glas = bk7(), KavrinDicken d = {0.027, 0.027, 0.011})
{
    return {{1000, 3, 3, 800}, glas, d, {}, 0.77, 1.1, -3.3, true, 0.12, 0, 1};
}

// No correction: the thin design as the first outer pass writes it.
KavrinGrenzen ohneKorrektur()
{
    KavrinGrenzen g;
    g.aussen = 1;
    g.mitte = 0;
    return g;
}

std::unique_ptr<Model> gerechnet(const Entwurf& e)
{
    auto m = EntwurfsModell(e);
    RechneParaxial(*m);
    return m;
}

// --- Start table ----------------------------------------------------------------------------

TEST(KavrinStartTable, LinearFromTheNearestNodeInEachDirection)
{
    // n 1.52 lies 0.2 from row 1.5 towards 1.6, G1 1.05 half way from column 1.0 to 1.1.
    EXPECT_NEAR(KavTriStartwert(1.52, 1.05), 0.8086 + 0.2 * (0.8011 - 0.8086) + 0.5 * (0.8265 - 0.8086), 1e-12);
    EXPECT_NEAR(KavTriStartwert(1.52, 1.05), 0.81605, 1e-12);
    // Nearest node above: n 1.58 is row 1.6 with the neighbour 1.5 at 0.2, G1 0.78 column 0.8.
    EXPECT_NEAR(KavTriStartwert(1.58, 0.78), 0.7455 + 0.2 * (0.7615 - 0.7455) + 0.2 * (0.7165 - 0.7455), 1e-12);
    // The last column holds ratios like the others: between 2.0 and 2.1 the value stays below 1.
    EXPECT_NEAR(KavTriStartwert(1.5, 2.06), 0.8960 + 0.4 * (0.8922 - 0.8960), 1e-12);
    EXPECT_LT(KavTriStartwert(2.4, 2.04), 1);
}

TEST(KavrinStartTable, ValuesOutsideTheTableAreRefused)
{
    const struct {
        double n, g1;
        const char* feld;
    } faelle[] = {{1.52, 2.1, kFeldGeo1},  {1.52, 0.45, kFeldGeo1},           {1.52, 3, kFeldGeo1}, {1.52, 1e300, kFeldGeo1},
                  {1.25, 1.0, kFeldHauptbrechzahl}, {2.5, 1.0, kFeldHauptbrechzahl}, {1, 1.0, kFeldHauptbrechzahl}};
    for (const auto& f : faelle) {
        try {
            KavTriStartwert(f.n, f.g1);
            ADD_FAILURE() << f.n << " " << f.g1;
        } catch (const EntwurfAbgelehnt& a) {
            EXPECT_EQ(a.feld(), f.feld);
        }
    }
    EXPECT_NO_THROW(KavTriStartwert(2.49, 2.09));
    EXPECT_NO_THROW(KavTriStartwert(1.3, 0.5));
}

// --- Equivalent thin system -------------------------------------------------------------------

TEST(KavrinEquivalentSystem, TheThinDesignHasUnitPowerAndTheEnginesSumsOnTheZeroThicknessSystem)
{
    struct Fall {
        const char* was;
        KavrinErgebnis r;
        KavrinEingabe in;
        bool sekanteTrifft = true; // three secant steps from M0 bring the equivalent coma near 0
    };
    std::vector<Fall> faelle;
    for (const GlasSlot& glas : {bk7(), f2()}) {
        KavrinEingabe tri;
        tri.n = glas.brechz[2], tri.g1 = 1.05, tri.korrFl = -1, tri.m0 = KavTriStartwert(tri.n, 1.05);
        faelle.push_back({"triplet", EntwirfKavrinTriplet(triplet(glas, {}), ohneKorrektur()), tri});
        KavrinEingabe cas;
        cas.n = glas.brechz[2], cas.g1 = 0.77, cas.g2 = 1.1, cas.fang = -3.3, cas.korrFl = 1, cas.m0 = 0.89;
        faelle.push_back({"Cassegrain", EntwirfKavrinCassegrain(cassegrain(glas, {}), ohneKorrektur()), cas});
        // A flat secondary: the field lens still sees the beam after the gap behind it. Its M
        // lies farther from the start value than three secant steps reach.
        KavCasEingabe flach = cassegrain(glas, {});
        flach.fang = cas.fang = 0;
        faelle.push_back({"flat secondary", EntwirfKavrinCassegrain(flach, ohneKorrektur()), cas, false});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Aequivalentsystem a = GetEquSys(f.in, 0);
        const auto m = gerechnet(f.r.entwurf);
        EXPECT_NEAR(m->FRel, 1, 1e-10);
        EXPECT_NEAR(m->SeidelOeffn, a.sph, 1e-6);
        EXPECT_NEAR(m->SeidelKoma, a.koma, 1e-6);
        EXPECT_NEAR(m->SeidelAstig, a.ast, 1e-6);
        // Flat field, spherical aberration and astigmatism at their targets (0), the equivalent
        // coma near its target after three secant steps.
        EXPECT_NEAR(m->SeidelKruemm, 0, 1e-6);
        EXPECT_NEAR(a.sph, 0, 1e-12);
        EXPECT_NEAR(a.ast, 0, 1e-12);
        if (f.sekanteTrifft) {
            EXPECT_NEAR(a.komaPass3, 0, 1e-3);
            EXPECT_NEAR(a.koma, 0, 1e-5);
        }
    }
}

TEST(KavrinEquivalentSystem, TheBendingsMeetNonZeroTargetsWithTheirSign)
{
    KavrinEingabe in;
    in.n = bk7().brechz[2], in.g1 = 1.05, in.korrFl = -1, in.m0 = KavTriStartwert(in.n, 1.05);
    in.ziele.sph = -0.01;
    in.ziele.ast = -0.02;
    const Aequivalentsystem a = AequivalentFuer(in, 0.82);
    EXPECT_NEAR(a.sph, 0.01, 1e-12); // SPH + T_sph = 0
    EXPECT_NEAR(a.ast, 0.02, 1e-12);  // AST + T_ast = 0
    EXPECT_NEAR(a.l2, 1.05 * a.l1, 1e-15);
}

TEST(KavrinEquivalentSystem, RatiosWithoutAnEquivalentSystemAreRefused)
{
    KavrinEingabe in;
    in.n = 1.52, in.g1 = 1.05, in.korrFl = -1;
    EXPECT_THROW(AequivalentFuer(in, 0.5), EntwurfAbgelehnt); // 2M - 1 = 0
    EXPECT_THROW(AequivalentFuer(in, 0), EntwurfAbgelehnt);   // M = 0
    EXPECT_THROW(AequivalentFuer(in, 1), EntwurfAbgelehnt);   // no front-lens power
    KavCasEingabe f3 = cassegrain();
    f3.fang = 3;
    try {
        EntwirfKavrinCassegrain(f3);
        ADD_FAILURE();
    } catch (const EntwurfAbgelehnt& a) {
        EXPECT_EQ(a.feld(), kFeldFang);
    }
}

// --- Correction -------------------------------------------------------------------------------

// At most 51 outer passes of at most 101 middle passes of (101 inner passes of 5 computations,
// and 5 more), and one at the end.
constexpr std::int64_t kAufrufGrenze = 51LL * 101 * (101 * 5 + 5) + 1;

TEST(KavrinCorrection, DefaultRunsOfBothDesignsSucceedWithinTheirBound)
{
    const KavrinErgebnis ergebnisse[] = {EntwirfKavrinTriplet(triplet()), EntwirfKavrinCassegrain(cassegrain())};
    for (const KavrinErgebnis& r : ergebnisse) {
        SCOPED_TRACE(r.entwurf.SysTitel);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.komaEingeschlossen);
        EXPECT_LT(r.rechnungen + r.gespart, kAufrufGrenze);
        EXPECT_LT(r.aeussereDurchlaeufe, 51);
        // The engine's sums of the written system: colour within a few times its tolerance (the
        // last lens steps come after the last colour correction), spherical aberration within
        // the front lens's fixed step, astigmatism and coma near zero.
        const auto m = gerechnet(r.entwurf);
        EXPECT_EQ(m->FarbChr, r.chr);
        EXPECT_LT(std::fabs(m->FarbChr), 1e-5);
        EXPECT_LT(std::fabs(m->FarbCVD), 1e-5);
        EXPECT_LT(std::fabs(m->SeidelOeffn), 2e-3);
        EXPECT_LT(std::fabs(m->SeidelAstig), 1e-3);
        EXPECT_LT(std::fabs(m->SeidelKoma), 5e-3);
        EXPECT_NEAR(m->FRel, 1, 0.05);
    }
}

TEST(KavrinCorrection, TheTripletsRowsAreThoseOfItsTable)
{
    const KavrinErgebnis r = EntwirfKavrinTriplet(triplet());
    const Entwurf& e = r.entwurf;
    ASSERT_EQ(e.anzFl(), 7);
    const double n = bk7().brechz[2];
    const struct {
        int zeile;
        double brechz, richtung, grenz;
        const char* medium;
        double abstand;
    } zeilen[] = {{1, n, 1, 1.05, "S N-BK7  Sel", 0.032}, {2, 1, 1, 1.05, "L   Luft n/L", 0},
                  {3, n, 1, 1.06, "S N-BK7  Sel", 0.032}, {4, -n, -1, 1.05, "S N-BK7  Sel", -0.032},
                  {5, -1, -1, 1.09, "L   Luft n/L", 0},    {6, -n, -1, 1.05, "S N-BK7  Sel", -0.015},
                  {7, -1, -1, 1.05, "L   Luft n/L", -0.1}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.zeile);
        const EntwurfZeile& row = e.zeilen[static_cast<std::size_t>(z.zeile)];
        EXPECT_EQ(row.Brechz[2], z.brechz);
        EXPECT_EQ(*row.Richtung, z.richtung);
        EXPECT_EQ(row.Grenz, z.grenz);
        EXPECT_EQ(*row.Medium, z.medium);
        if (z.abstand != 0) {
            EXPECT_EQ(*row.Abstand, z.abstand);
        }
    }
    // The Mangin front surface is passed twice with one radius; the gaps are the iterated ones.
    EXPECT_EQ(e.zeilen[3].Radius, e.zeilen[5].Radius);
    EXPECT_GT(*e.zeilen[2].Abstand, 0.5);
    EXPECT_LT(*e.zeilen[5].Abstand, -0.5);
}

TEST(KavrinCorrection, TheCassegrainsSecondaryAndFieldLensFollowTheMangin)
{
    const KavrinErgebnis r = EntwirfKavrinCassegrain(cassegrain());
    const Entwurf& e = r.entwurf;
    ASSERT_EQ(e.anzFl(), 8);
    EXPECT_EQ(*e.zeilen[6].Medium, "S   Luft n/L");
    EXPECT_EQ(e.zeilen[6].Brechz[2], 1); // back into the forward direction
    EXPECT_EQ(*e.zeilen[7].Abstand, 0.011);
    EXPECT_EQ(*e.zeilen[8].Abstand, 0.1);
    EXPECT_EQ(e.zeilen[7].Brechz[2], bk7().brechz[2]);
    const auto m = gerechnet(e);
    EXPECT_TRUE(m->SpiegelGef);
    EXPECT_EQ(m->ErsterSpiegel, 4);
}

TEST(KavrinCorrection, AFreeBackParameterReplacesTheFlatField)
{
    KavCasEingabe in = cassegrain({}, {});
    in.glas = bk7();
    in.ebenesFeld = false;
    in.bfl = 0.12;
    KavrinEingabe k;
    k.n = in.glas.brechz[2], k.g1 = 0.77, k.g2 = 1.1, k.fang = -3.3, k.ebenesFeld = false, k.bfl = 0.12;
    EXPECT_EQ(AequivalentFuer(k, 0.89).bfl, 0.12);
    EXPECT_TRUE(EntwirfKavrinCassegrain(in).ok);
}

TEST(KavrinCorrection, AFlatSecondaryIsTheLimitOfAWeakOne)
{
    // The thin design of F = 0 is that of F = -1e-9 up to the weak secondary's own power; the
    // corrected one follows it through the same passes, its bendings as close as the loops'
    // single-precision sums settle them (about 2e-6 relative, however small F is).
    const struct {
        const char* was;
        KavrinGrenzen grenzen;
        double toleranz;
    } faelle[] = {{"thin", ohneKorrektur(), 1e-6}, {"corrected", {}, 1e-5}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        KavCasEingabe flach = cassegrain(), schwach = cassegrain();
        flach.fang = 0;
        schwach.fang = -1e-9;
        const KavrinErgebnis r0 = EntwirfKavrinCassegrain(flach, fall.grenzen);
        const KavrinErgebnis r1 = EntwirfKavrinCassegrain(schwach, fall.grenzen);
        EXPECT_TRUE(r1.ok);
        EXPECT_EQ(r0.ok, r1.ok);
        EXPECT_EQ(r0.aeussereDurchlaeufe, r1.aeussereDurchlaeufe);
        for (int i = 1; i <= 8; ++i) {
            SCOPED_TRACE(i);
            const EntwurfZeile& z0 = r0.entwurf.zeilen[static_cast<std::size_t>(i)];
            const EntwurfZeile& z1 = r1.entwurf.zeilen[static_cast<std::size_t>(i)];
            EXPECT_NEAR(*z0.Abstand, *z1.Abstand, fall.toleranz * std::fabs(*z1.Abstand));
            if (i == 6) {
                // The secondary: plane, and its weak neighbour's radius some 1e9 focal lengths.
                EXPECT_EQ(z0.Radius, kInfinite);
                EXPECT_GT(std::fabs(z1.Radius), 1e8);
            } else {
                EXPECT_NEAR(z0.Radius, z1.Radius, fall.toleranz * std::fabs(z1.Radius));
            }
        }
    }
}

TEST(KavrinCorrection, AColourTargetThatCannotBeHeldFailsAndSaysSo)
{
    KavTriEingabe in = triplet();
    in.ziele.chr = 0.001;
    const KavrinErgebnis r = EntwirfKavrinTriplet(in);
    EXPECT_FALSE(r.ok);
    EXPECT_GT(std::fabs(r.chr - 0.001) + std::fabs(r.cvd), 0.001);
    EXPECT_EQ(r.aeussereDurchlaeufe, 1); // stopped at once
}

TEST(KavrinCorrection, TheLoopsRunTheirPassesInOrder)
{
    // Goals that are never met: every loop runs to its bound, and exactly the bound's number
    // of computations is asked for.
    KavrinGrenzen g;
    g.aussen = 3, g.mitte = 4, g.innen = 5;
    g.farbToleranz = 0, g.bildToleranz = 0;
    KavTriEingabe in = triplet();
    in.ziele.koma = 1; // never crossed
    const KavrinErgebnis r = EntwirfKavrinTriplet(in, g);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.komaEingeschlossen);
    EXPECT_FALSE(r.bildKorrigiert);
    EXPECT_EQ(r.aeussereDurchlaeufe, 3);
    EXPECT_EQ(r.rechnungen + r.gespart, 3 * 4 * (5 * 5 + 5) + 1);
    EXPECT_GT(r.gespart, 0);
}

TEST(KavrinCorrection, TheMissedTargetsAreThoseWhoseLoopEndedShortOfItsGoal)
{
    // The astigmatism and spherical loop's goal is each sum within 1e-4 of its target.
    const struct {
        bool bild, koma;
        float sph, ast;
        double zielSph, zielAst;
        std::vector<std::string> verfehlt;
    } faelle[] = {
        {true, true, 0, 0, 0, 0, {}},
        {false, true, 2e-3f, 5e-5f, 0, 0, {"Öffnungsfehler"}},
        {false, true, -5e-5f, -5e-4f, 0, 0, {"Astigmatismus"}},
        {false, false, 2e-3f, 5e-4f, 0, 0, {"Öffnungsfehler", "Astigmatismus", "Koma"}},
        {true, false, 0, 0, 0, 0, {"Koma"}},
        // Measured from the targets, not from 0.
        {false, true, 0.01f, 0, 0.01, -0.02, {"Astigmatismus"}},
    };
    for (const auto& f : faelle) {
        KavrinErgebnis r;
        r.ok = true;
        r.bildKorrigiert = f.bild;
        r.komaEingeschlossen = f.koma;
        r.sph = f.sph;
        r.ast = f.ast;
        KavrinZiele z;
        z.sph = f.zielSph;
        z.ast = f.zielAst;
        EXPECT_EQ(VerfehlteZiele(r, z), f.verfehlt) << f.sph << " " << f.ast;
    }
    // A coma target the design never crosses: its loop runs to its bound.
    KavTriEingabe in = triplet();
    in.ziele.koma = 1;
    const KavrinErgebnis r = EntwirfKavrinTriplet(in);
    const std::vector<std::string> verfehlt = VerfehlteZiele(r, in.ziele);
    EXPECT_EQ(r.aeussereDurchlaeufe, 51);
    ASSERT_FALSE(verfehlt.empty());
    EXPECT_EQ(verfehlt.back(), "Koma");
}

TEST(KavrinCorrection, TheComaLoopEndsOnePassAfterTheSignChange)
{
    // The triplet's coma error changes sign between outer passes 3 and 4 (offsets 0.004 and
    // 0.006): one more pass at the interpolated offset, then the end.
    const KavrinErgebnis r = EntwirfKavrinTriplet(triplet());
    EXPECT_TRUE(r.komaEingeschlossen);
    EXPECT_EQ(r.aeussereDurchlaeufe, 5);
}

} // namespace
} // namespace kv
