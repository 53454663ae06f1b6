#include "engine/optics/catalogue_glass.h"

#include "engine/base/errors.h"
#include "engine/files/glass_catalog.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Fraunhofer lines (µm): d, F, C and the system's green e.
constexpr double kD = 0.5875618, kF = 0.4861327, kC = 0.6562725, kE = 0.546074;

// The catalogue entry whose type names `name`.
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

// The index of the red column at one wavelength.
double index(const GlasEintrag& g, double lambda)
{
    return (*KatalogBrechzahlen(g.typ, g.koef, {lambda, lambda, lambda}))[1];
}

TEST(CatalogueGlass, SellmeierGlassesGiveTheirPublishedNdAndVd)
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
}

TEST(CatalogueGlass, FormulaByTagOrByANegativeSecondCoefficient)
{
    // Schott's power series of BK7: nd 1.51680.
    const std::array<double, 6> potenz = {2.2718929, -1.0108077e-2, 1.0592509e-2, 2.0816965e-4, -7.6472538e-6,
                                          4.9240991e-7};
    for (const char* typ : {"S BK7 Cau", "S BK7"}) {
        const auto n = KatalogBrechzahlen(typ, potenz, {kD, kD, kD});
        ASSERT_TRUE(n) << typ;
        EXPECT_NEAR((*n)[3], 1.51680, 3e-5) << typ;
    }
    // Three indices at their own wavelengths: red K1, green K2, blue K3, whatever the wavelength.
    const auto nl = KatalogBrechzahlen("L Quarz n/L", {1.4564, 1.4601, 1.4667, 0.6563, 0.5461, 0.4861}, {1, 2, 3});
    ASSERT_TRUE(nl);
    EXPECT_EQ(*nl, (std::array<double, 4>{0, 1.4564, 1.4667, 1.4601}));
    // No tag and a positive K2: no formula.
    EXPECT_FALSE(KatalogBrechzahlen("S N-BK7", {1, 0.2, 1, 0.006, 0.02, 100}, {kC, kF, kE}));
}

TEST(CatalogueGlass, IndicesThatCannotBeFormedRaise)
{
    // A Sellmeier pole at λ² = C1, and a power series whose n² is negative.
    EXPECT_THROW(KatalogBrechzahlen("Sel", {1, 0, 0, 0.25, 0, 0}, {0.6, 0.5, 0.5}), MathError);
    EXPECT_THROW(KatalogBrechzahlen("Cau", {-1, -0.01, 0, 0, 0, 0}, {0.6, 0.5, 0.5}), MathError);
    EXPECT_THROW(KatalogBrechzahlen("Cau", {0, -0.0, 0, 0, 0, 0}, {0.6, 0.5, 0.5}), MathError); // n² = 0
}

} // namespace
} // namespace kv
