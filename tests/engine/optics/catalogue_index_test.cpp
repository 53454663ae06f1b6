// The index of a glass as the catalogue file holds it, by the formula its type names.
#include "engine/base/errors.h"
#include "engine/files/glass_catalog.h"
#include "engine/optics/glass.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Fraunhofer lines (µm): d, F, C and the system's green e.
constexpr double kD = 0.5875618, kF = 0.4861327, kC = 0.6562725, kE = 0.546074;

// The entry of the tests' catalogue whose type names `name`.
GlasEintrag glas(const char* name)
{
    const GlasKatalog katalog = LadeKatalog(KV_TEST_DATA "/Glasdaten.txt");
    for (const KatalogEintrag& e : katalog.eintraege()) {
        GlasEintrag g = ZerlegeEintrag(e);
        if (g.typ.find(name) != std::string::npos) return g;
    }
    ADD_FAILURE() << name;
    return {};
}

double index(const GlasEintrag& g, double lambda) { return *KatalogIndex(g.typ, g.koef, lambda, 3); }

TEST(CatalogueIndex, TheCataloguesSellmeierGlassesGiveTheirPublishedNdAndVd)
{
    const struct {
        const char* name;
        double nd, vd, ne;
    } published[] = {{" N-BK7 ", 1.51680, 64.17, 1.51872}, {" N-F2 ", 1.62005, 36.43, 1.62408}};
    for (const auto& p : published) {
        const GlasEintrag g = glas(p.name);
        const double nd = index(g, kD);
        EXPECT_NEAR(nd, p.nd, 2e-5) << p.name;
        EXPECT_NEAR((nd - 1) / (index(g, kF) - index(g, kC)), p.vd, 0.01) << p.name;
        EXPECT_NEAR(index(g, kE), p.ne, 2e-5) << p.name;
    }
    // The power series of BK7, in the catalogue as "Cau": nd 1.51680 too.
    EXPECT_NEAR(index(glas(" BK7 "), kD), 1.51680, 3e-5);
}

TEST(CatalogueIndex, APowerSeriesIsKnownByItsNegativeSecondCoefficient)
{
    GlasEintrag g = glas(" BK7 ");
    g.typ = "S     BK7                ";
    ASSERT_LT(g.koef[1], 0);
    EXPECT_NEAR(*KatalogIndex(g.typ, g.koef, kD, 3), 1.51680, 3e-5);
    g.koef[1] = 0.01; // no tag and a positive K2: no formula
    EXPECT_FALSE(KatalogIndex(g.typ, g.koef, kD, 3));
}

TEST(CatalogueIndex, IndicesThatCannotBeFormedRaise)
{
    // A Sellmeier pole at λ² = C1, and a power series whose n² is negative.
    EXPECT_THROW(KatalogIndex("Sel", {1, 0, 0, 0.25, 0, 0}, 0.5, 3), MathError);
    EXPECT_THROW(KatalogIndex("Cau", {-1, -0.01, 0, 0, 0, 0}, 0.6, 1), MathError);
}

} // namespace
} // namespace kv
