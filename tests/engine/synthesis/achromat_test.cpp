// The cemented achromat and the Fraunhofer doublet against the thin-lens conditions they solve
// and the engine's third-order and colour sums.
#include "engine/optics/paraxial.h"
#include "engine/synthesis/achromat.h"
#include "tests/engine/synthesis/glasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

namespace kv {
namespace {

using test::nbk7;
using test::nf2;

constexpr RahmenWerte kRahmen{1500, 15, 1.0, 1000};

DoubletGlas glas(const GlasSlot& s) { return {s, AbbeZahl(s.brechz)}; }

AchromatEingabe achromat(double zielChr = 0, double zielOeff = 0)
{
    return {kRahmen, glas(nbk7()), glas(nf2()), 0.02, 0.01, zielChr, zielOeff};
}

std::unique_ptr<Model> gerechnet(const Entwurf& e)
{
    auto m = EntwurfsModell(e);
    RechneParaxial(*m);
    return m;
}

// The thin system of a design: every distance between its surfaces 0.
Entwurf duenn(Entwurf e)
{
    for (int i = 1; i < e.anzFl(); ++i) e.zeilen[static_cast<std::size_t>(i)].Abstand = 0;
    return e;
}

TEST(CatalogueGlass, SellmeierIndicesOfTheTwoGlassesAreThePublishedOnes)
{
    // nd at 587.56 nm and the Abbe numbers nu_d of the data sheets.
    const auto nd = [](const std::array<double, 6>& k) { return *KatalogIndex("Sel", k, 0.5875618, 3); };
    EXPECT_NEAR(nd(test::kNBK7), 1.5168, 5e-5);
    EXPECT_NEAR(nd(test::kNF2), 1.62004, 5e-5);
    const auto nyd = [&](const std::array<double, 6>& k) {
        return (nd(k) - 1) / (*KatalogIndex("Sel", k, 0.4861327, 2) - *KatalogIndex("Sel", k, 0.6562725, 1));
    };
    EXPECT_NEAR(nyd(test::kNBK7), 64.17, 0.02);
    EXPECT_NEAR(nyd(test::kNF2), 36.43, 0.02);
}

TEST(CatalogueGlass, FormulaByTheTypeText)
{
    const std::array<double, 6> nl = {1.61, 1.62, 1.63, 0.6438469, 0.546074, 0.4799914};
    EXPECT_EQ(*KatalogIndex("L Glas  n/L", nl, 0.65, 1), 1.61);
    EXPECT_EQ(*KatalogIndex("L Glas  n/L", nl, 0.55, 3), 1.62);
    EXPECT_EQ(*KatalogIndex("L Glas  n/L", nl, 0.48, 2), 1.63);
    // A power series without its tag, by its negative second coefficient: n² = 2.25 - 0.01·λ².
    const std::array<double, 6> reihe = {2.26, -0.04, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(*KatalogIndex("Glas", reihe, 0.5, 3), 1.5);
    EXPECT_FALSE(KatalogIndex("Glas", {1, 1, 1, 0, 0, 0}, 0.5, 3).has_value());
    EXPECT_THROW(KatalogIndex("Sel", {1, 0, 0, 0.25, 0, 0}, 0.5, 3), MathError); // pole at λ² = C1
}

// --- Achromat -----------------------------------------------------------------------------

TEST(Achromat, PowerSplitMeetsTheThinLensColourCondition)
{
    for (double ziel : {0.0, 1e-4, -2e-4}) {
        const AchromatEingabe in = achromat(ziel);
        const Leistungen l = EntwirfAchromat(in).leistungen;
        EXPECT_NEAR(l.phi1 + l.phi2, 1, 1e-15);
        EXPECT_NEAR(l.phi1 / in.glas1.ny + l.phi2 / in.glas2.ny, ziel, 1e-15);
    }
    // The crown in front carries the positive power.
    EXPECT_GT(EntwirfAchromat(achromat()).leistungen.phi1, 1);
}

TEST(Achromat, TheThinLensSphericalAberrationIsTheEnginesSum)
{
    for (double ziel : {0.0, 0.05, -0.1, 0.3}) {
        SCOPED_TRACE(ziel);
        const DoubletErgebnis r = EntwirfAchromat(achromat(0, ziel));
        ASSERT_TRUE(r.geloest);
        const auto m = gerechnet(duenn(r.entwurf));
        EXPECT_NEAR(m->SeidelOeffn, ziel, 2e-5);
        EXPECT_NEAR(m->FRel, 1, 1e-10);
        EXPECT_NEAR(m->FarbChr, 0, 1e-6);
    }
}

TEST(Achromat, AfterOkTheThickSystemIsColourCorrectedNearTheTargets)
{
    const DoubletErgebnis r = EntwirfAchromat(achromat());
    const auto m = gerechnet(r.entwurf);
    EXPECT_EQ(m->Abstand[1], 0.02);
    EXPECT_EQ(m->Abstand[2], 0.01);
    EXPECT_LT(std::fabs(m->FarbChr), 5e-4);
    EXPECT_LT(std::fabs(m->SeidelOeffn), 0.05);
    EXPECT_NEAR(m->FRel, 1, 0.02);
    // The crown in front, its rear face cemented to the flint.
    EXPECT_EQ(m->Medium[1], "S N-BK7  Sel");
    EXPECT_EQ(m->Medium[2], "S N-F2  Sel");
    EXPECT_EQ(m->Medium[3], "L   Luft n/L");
    EXPECT_EQ(m->Brechz[2][3], nf2().brechz[2]);
    EXPECT_EQ(m->Koef4[2], test::kNF2[3]);
}

TEST(Achromat, AnUnattainableTargetGivesTheBendingOfLeastSphericalAberration)
{
    const DoubletErgebnis r = EntwirfAchromat(achromat(0, -5));
    ASSERT_FALSE(r.geloest);
    // The engine's sum of the thin pair is quadratic in the bending: the parabola through
    // three bendings around the design has its vertex there, at the attainable value.
    const auto sa = [&](double c1) {
        Entwurf e = r.entwurf;
        const double c2 = c1 - r.leistungen.phi1 / (nbk7().brechz[2] - 1);
        const double c3 = c2 - r.leistungen.phi2 / (nf2().brechz[2] - 1);
        e.zeilen[1].Radius = 1 / c1, e.zeilen[2].Radius = 1 / c2, e.zeilen[3].Radius = 1 / c3;
        return static_cast<double>(gerechnet(duenn(e))->SeidelOeffn);
    };
    const double c1 = 1 / r.entwurf.zeilen[1].Radius, h = 0.5;
    const double links = sa(c1 - h), mitte = sa(c1), rechts = sa(c1 + h);
    const double scheitel = c1 + h * (links - rechts) / (2 * (links - 2 * mitte + rechts));
    EXPECT_NEAR(scheitel, c1, 1e-3);
    EXPECT_NEAR(r.erreichbar, mitte, 1e-4);
    EXPECT_GT(r.erreichbar, -5);
}

TEST(Achromat, TheRootFollowsTheOrderOfTheAbbeNumbers)
{
    // Crown in front (nu1 > nu2): the minus root, the flatter front face; flint in front: plus.
    const DoubletErgebnis krone = EntwirfAchromat(achromat());
    AchromatEingabe flintVorn = achromat();
    std::swap(flintVorn.glas1, flintVorn.glas2);
    const DoubletErgebnis flint = EntwirfAchromat(flintVorn);
    for (const DoubletErgebnis* r : {&krone, &flint}) {
        const auto m = gerechnet(duenn(r->entwurf));
        EXPECT_NEAR(m->SeidelOeffn, 0, 2e-5);
    }
    EXPECT_GT(krone.entwurf.zeilen[1].Radius, 0);
}

TEST(Achromat, APlaneSurfaceIsWrittenAsInfiniteRadius)
{
    EXPECT_EQ(RadiusAusKruemmung(0), kInfinite);
    EXPECT_EQ(RadiusAusKruemmung(-0.5), -2);
}

TEST(Achromat, RefusesPairsWithoutAnAchromat)
{
    AchromatEingabe gleich = achromat();
    gleich.glas2.ny = gleich.glas1.ny;
    AchromatEingabe luft = achromat();
    luft.glas1.slot.brechz[2] = 1;
    const struct {
        AchromatEingabe in;
        const char* feld;
    } faelle[] = {{gleich, kFeldVe}, {luft, kFeldNe}};
    for (const auto& f : faelle) {
        try {
            EntwirfAchromat(f.in);
            ADD_FAILURE() << f.feld;
        } catch (const EntwurfAbgelehnt& a) {
            EXPECT_EQ(a.feld(), f.feld);
        }
    }
}

// --- Fraunhofer ---------------------------------------------------------------------------

FraunhoferEingabe fraunhofer(double zielOeff = 0, double zielKoma = 0)
{
    return {kRahmen, glas(nbk7()), glas(nf2()), 0.02, 0.01, 0.001, 0, zielOeff, zielKoma};
}

TEST(Fraunhofer, TheThinPairMeetsSphericalAndComaTargets)
{
    const struct {
        double oeff, koma;
    } ziele[] = {{0, 0}, {0.05, 0}, {0, 0.05}, {-0.1, -0.02}};
    for (const auto& z : ziele) {
        SCOPED_TRACE(testing::Message() << z.oeff << " " << z.koma);
        const DoubletErgebnis r = EntwirfFraunhofer(fraunhofer(z.oeff, z.koma));
        ASSERT_TRUE(r.geloest);
        const auto m = gerechnet(duenn(r.entwurf));
        EXPECT_NEAR(m->SeidelOeffn, z.oeff, 2e-5);
        EXPECT_NEAR(m->SeidelKoma, z.koma, 2e-5);
        EXPECT_NEAR(m->FarbChr, 0, 1e-6);
    }
}

TEST(Fraunhofer, TheThickSystemDepartsFromTheThinSumsInProportionToItsThickness)
{
    const DoubletErgebnis r = EntwirfFraunhofer(fraunhofer());
    const auto m = gerechnet(r.entwurf);
    EXPECT_EQ(m->AnzFl, 4);
    EXPECT_EQ(m->Abstand[1], 0.02);
    EXPECT_EQ(m->Abstand[2], 0.001);
    EXPECT_EQ(m->Abstand[3], 0.01);
    EXPECT_EQ(m->Medium[2], "L   Luft n/L");
    EXPECT_EQ(m->Medium[3], "S N-F2  Sel");
    EXPECT_LT(std::fabs(m->FarbChr), 5e-4);
    // The classic form: a biconvex crown, a flint meniscus after a thin air gap.
    EXPECT_GT(m->Radius[1], 0);
    EXPECT_LT(m->Radius[2], 0);
    EXPECT_LT(m->Radius[3], 0);
    EXPECT_LT(m->Radius[4], 0);

    // A tenth of every distance leaves a tenth of the sums: what the thin design does not
    // see is the thickness alone.
    Entwurf zehntel = r.entwurf;
    for (int i = 1; i <= 3; ++i) *zehntel.zeilen[static_cast<std::size_t>(i)].Abstand /= 10;
    const auto t = gerechnet(zehntel);
    EXPECT_NEAR(t->SeidelOeffn, m->SeidelOeffn / 10, 0.01 * std::fabs(m->SeidelOeffn));
    EXPECT_NEAR(t->SeidelKoma, m->SeidelKoma / 10, 0.01 * std::fabs(m->SeidelKoma));
    EXPECT_LT(std::fabs(m->SeidelOeffn), 0.5);
    EXPECT_LT(std::fabs(m->SeidelKoma), 0.1);
}

TEST(Fraunhofer, ARearLensWithoutPowerIsRefused)
{
    FraunhoferEingabe in = fraunhofer();
    in.zielChr = 1 / in.glas1.ny; // all the power in the front lens
    try {
        EntwirfFraunhofer(in);
        ADD_FAILURE();
    } catch (const EntwurfAbgelehnt& a) {
        EXPECT_EQ(a.feld(), kFeldFarbe);
    }
}

// Both doublets refuse the same glasses, the design indices first: an index of 1 or 0 gives no
// lens, then equal Abbe numbers (or none) give no colour correction.
TEST(Doublets, BothRefuseTheSameGlassesIndexBeforeAbbeNumber)
{
    const auto mit = [](double n1, double n2, double ny1, double ny2) {
        std::pair<DoubletGlas, DoubletGlas> g{glas(nbk7()), glas(nf2())};
        g.first.slot.brechz[2] = n1, g.second.slot.brechz[2] = n2;
        g.first.ny = ny1, g.second.ny = ny2;
        return g;
    };
    const double n1 = nbk7().brechz[2], n2 = nf2().brechz[2], ny1 = glas(nbk7()).ny, ny2 = glas(nf2()).ny;
    const struct {
        std::pair<DoubletGlas, DoubletGlas> glaeser;
        const char* feld;
    } faelle[] = {
        {mit(1, n2, ny1, ny2), kFeldNe},  {mit(n1, 0, ny1, ny2), kFeldNe}, {mit(n1, 1, ny1, ny1), kFeldNe},
        {mit(n1, n2, ny2, ny2), kFeldVe}, {mit(n1, n2, 0, ny2), kFeldVe},
    };
    for (const auto& f : faelle) {
        AchromatEingabe a = achromat();
        std::tie(a.glas1, a.glas2) = f.glaeser;
        FraunhoferEingabe b = fraunhofer();
        std::tie(b.glas1, b.glas2) = f.glaeser;
        const std::function<void()> entwuerfe[] = {[&] { EntwirfAchromat(a); }, [&] { EntwirfFraunhofer(b); }};
        for (const auto& entwirf : entwuerfe) {
            try {
                entwirf();
                ADD_FAILURE() << f.feld;
            } catch (const EntwurfAbgelehnt& e) {
                EXPECT_EQ(e.feld(), f.feld);
            }
        }
    }
}

} // namespace
} // namespace kv
