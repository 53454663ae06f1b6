// The paraxial computation with its reciprocals formed once is the first form bit for bit:
// the synthesis loops branch on single-precision comparisons of its sums.
#include "engine/optics/paraxial.h"
#include "tests/engine/optics/paraxial_reference.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kv::test {
namespace {

template <class T>
bool bits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every member the paraxial computation writes, compared bit for bit; the first that differs.
std::string unterschied(const Model& a, const Model& b)
{
    const int n = a.AnzFl;
#define KV_GLEICH(x)                                                                                                   \
    if (!bits(a.x, b.x)) return #x;
    KV_GLEICH(FRel) KV_GLEICH(OeffZahl) KV_GLEICH(Brennweite) KV_GLEICH(AchsWinkel) KV_GLEICH(AchsVerh)
    KV_GLEICH(SchnittweiteParax) KV_GLEICH(BildRichtung) KV_GLEICH(BezugsAbstand) KV_GLEICH(ObjWeiteN) KV_GLEICH(EPfN)
    KV_GLEICH(SBildRot) KV_GLEICH(SBildBlau) KV_GLEICH(SBildGruen) KV_GLEICH(VergrRot) KV_GLEICH(VergrBlau)
    KV_GLEICH(ErsterSpiegel) KV_GLEICH(SpiegelGef) KV_GLEICH(FangFl) KV_GLEICH(FangPlus) KV_GLEICH(ParaxFarbe)
    KV_GLEICH(SeidelOeffn) KV_GLEICH(SeidelKoma) KV_GLEICH(SeidelAstig) KV_GLEICH(SeidelKruemm) KV_GLEICH(SeidelVerz)
    KV_GLEICH(FarbChr) KV_GLEICH(FarbSek) KV_GLEICH(FarbCVD)
#undef KV_GLEICH
    for (int i = 0; i <= n; ++i) {
        const std::string zeile = "[" + std::to_string(i) + "]";
        if (!bits(a.SBild[i], b.SBild[i])) return "SBild" + zeile;
        if (!bits(a.HRel[i], b.HRel[i])) return "HRel" + zeile;
        if (!bits(a.AbstandN[i], b.AbstandN[i])) return "AbstandN" + zeile;
        if (!bits(a.Radius[i], b.Radius[i])) return "Radius" + zeile;
        if (!bits(a.Abstand[i], b.Abstand[i])) return "Abstand" + zeile;
        if (i == 0) continue;
        if (!bits(a.RadiusN[i], b.RadiusN[i])) return "RadiusN" + zeile;
        if (!bits(a.Asph1N[i], b.Asph1N[i]) || !bits(a.Asph2N[i], b.Asph2N[i]) || !bits(a.Asph3N[i], b.Asph3N[i]))
            return "AsphN" + zeile;
        if (!bits(a.Asph1[i], b.Asph1[i])) return "Asph1" + zeile;
        if (i < n && !bits(a.Brechkraft[i], b.Brechkraft[i])) return "Brechkraft" + zeile;
    }
    return {};
}

// Systems that reach every branch: mirrors flat and curved, a Mangin pair, a corrector plate,
// conics, aspheric r² terms, tilts, a flat fold, an object on a surface, a finite object, the
// stop away from surface 1, design mode.
std::vector<std::unique_ptr<Model>> systeme()
{
    std::vector<std::unique_ptr<Model>> s;
    s.push_back(makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}}));
    s.push_back(makeSystem({air(1e12, 0), {0.62, 0.02, 1.514, 1.526, 1.519}, {-0.45, 0.01, 1.612, 1.635, 1.620},
                            air(-1.9, 0.9), {0.4, 0.005, 1.514, 1.526, 1.519}, air(1e12, 0.1)}));
    // Cassegrain with conics.
    auto cass = makeSystem({air(1e12, 0), {-0.5333, -0.2, -1, -1, -1, 0, -1.05}, {-0.18, 0.25, 1, 1, 1, 0, -2.9}});
    s.push_back(std::move(cass));
    // Kavrin-like triplet: a Mangin mirror and a field lens in the returning beam.
    s.push_back(makeSystem({air(1e12, 0), {3.45, 0.032, 1.514, 1.527, 1.519}, air(-8.5, 0.8),
                            {-1.156, 0.032, 1.514, 1.527, 1.519}, {-1.88, -0.032, -1.514, -1.527, -1.519},
                            {-1.156, -0.85, -1, -1, -1}, {-0.283, -0.015, -1.514, -1.527, -1.519},
                            {-6.2, -0.1, -1, -1, -1}}));
    // Schmidt camera: plate with corrector factor and r² term before a mirror.
    auto schmidt = makeSystem({air(1e12, 0), {1e12, 0.01, 1.514, 1.527, 1.519}, air(1e12, 2), {-2, -1, -1, -1, -1}});
    schmidt->SchmidtFakt[2] = 1;
    schmidt->Asph1[2] = -0.0037;
    schmidt->Asph2[2] = 0.059;
    schmidt->Asph3[2] = 0.023;
    s.push_back(std::move(schmidt));
    // Tilted lens behind a flat fold mirror.
    s.push_back(makeSystem({air(1e12, 0), {-2, -0.5, -1, -1, -1}, {2e5, 0.3, 1, 1, 1, 45},
                            {0.5, 0.02, 1.5, 1.51, 1.505, 2}, air(-0.5, 0.3, -1)}));
    // A finite object, the stop 0.2 before surface 1, design mode.
    auto endlich = thinBiconvexLens();
    endlich->ObjWeite = -6;
    endlich->EPf = 0.2;
    s.push_back(std::move(endlich));
    auto normiert = thinBiconvexLens();
    normiert->Normiert = true;
    s.push_back(std::move(normiert));
    // The object a hair's breadth before a surface.
    s.push_back(makeSystem({air(1e12, 0), glass(2, 0, 1.5), air(-2, 2 - 5e-5), glass(1e12, 0.01, 1.6), air(1e12, 1)}));
    return s;
}

bool gleichGerechnet(Model& a, Model& b, std::string& was)
{
    bool warfA = false, warfB = false;
    try {
        RechneParaxialReferenz(a);
    } catch (const MathError&) {
        warfA = true;
    }
    try {
        RechneParaxial(b);
    } catch (const MathError&) {
        warfB = true;
    }
    if (warfA != warfB) {
        was = "one raised, the other did not";
        return false;
    }
    if (warfA) return true;
    was = unterschied(a, b);
    return was.empty();
}

TEST(ParaxialIdentity, EverySystemBitForBitAsTheFirstForm)
{
    for (auto& s : systeme()) {
        SCOPED_TRACE(s->AnzFl);
        auto a = std::make_unique<Model>(*s), b = std::make_unique<Model>(*s);
        std::string was;
        EXPECT_TRUE(gleichGerechnet(*a, *b, was)) << was;
    }
}

TEST(ParaxialIdentity, HundredsOfPerturbedSystemsBitForBit)
{
    std::mt19937_64 zufall(20241226);
    std::uniform_real_distribution<double> faktor(0.7, 1.3), klein(-0.02, 0.02);
    int verglichen = 0;
    for (auto& s : systeme()) {
        for (int k = 0; k < 100; ++k) {
            auto a = std::make_unique<Model>(*s);
            for (int i = 1; i <= a->AnzFl; ++i) {
                a->Radius[i] *= faktor(zufall);
                a->Abstand[i] *= faktor(zufall);
                a->Deform[i] += klein(zufall);
                for (int c = 1; c <= 3; ++c)
                    if (a->Brechz[i][c] != 1 && a->Brechz[i][c] != -1) a->Brechz[i][c] += klein(zufall) / 10;
            }
            auto b = std::make_unique<Model>(*a);
            std::string was;
            ASSERT_TRUE(gleichGerechnet(*a, *b, was)) << was << " (system of " << s->AnzFl << " surfaces, " << k << ")";
            ++verglichen;
        }
    }
    EXPECT_EQ(verglichen, 900);
}

TEST(ParaxialIdentity, AKeptStoreGivesTheSameSumsAsAFreshOne)
{
    // A loop changes radii and distances of one system; the store follows every change and is
    // formed anew when the indices change.
    auto s = std::move(systeme()[3]);
    ParaxialVorrat vorrat;
    std::mt19937_64 zufall(7);
    std::uniform_real_distribution<double> faktor(0.98, 1.02);
    for (int k = 0; k < 300; ++k) {
        const int i = 1 + k % s->AnzFl;
        if (k % 3 == 0) s->Radius[i] *= faktor(zufall);
        if (k % 3 == 1) s->Abstand[i] *= faktor(zufall);
        if (k % 50 == 49) s->Brechz[2][3] *= faktor(zufall);
        auto a = std::make_unique<Model>(*s), b = std::make_unique<Model>(*s);
        RechneParaxialReferenz(*a);
        RechneParaxial(*b, vorrat);
        ASSERT_EQ(unterschied(*a, *b), "") << k;
    }
}

TEST(ParaxialIdentity, TheColourErrorsAloneAreThoseOfTheFullComputation)
{
    for (auto& s : systeme()) {
        auto a = std::make_unique<Model>(*s), b = std::make_unique<Model>(*s);
        ParaxialVorrat vorrat;
        RechneParaxialReferenz(*a);
        RechneFarbfehler(*b, vorrat);
        EXPECT_TRUE(bits(a->FarbChr, b->FarbChr)) << s->AnzFl;
        EXPECT_TRUE(bits(a->FarbSek, b->FarbSek));
        EXPECT_TRUE(bits(a->FarbCVD, b->FarbCVD));
        EXPECT_TRUE(bits(a->FRel, b->FRel));
        EXPECT_TRUE(bits(a->SBildGruen, b->SBildGruen));
        EXPECT_EQ(a->Radius, b->Radius); // design mode writes back in both
    }
}

TEST(ParaxialIdentity, SystemsThatCannotBeComputedRaiseInBoth)
{
    std::vector<std::unique_ptr<Model>> s;
    s.push_back(makeSystem({air(1e12, 0), {-2, -1, -1, -1, -1}}));
    s.back()->ObjWeite = -1; // the object in the focus
    s.push_back(makeSystem({air(1e12, 0), glass(2, 0, 0), air(-2, 2)}));
    s.push_back(makeSystem({air(1e12, 0), glass(0, 0, 1.5), air(-2, 2)}));
    s.push_back(makeSystem({air(1e12, 0), {2, 0, 0, 1.5, 1.5}, air(-2, 2)})); // red index 0 only
    s.push_back(makeSystem({air(1e12, 0), glass(2, 0, 1.5), air(-2, 2, 60)}));
    for (auto& m : s) {
        auto a = std::make_unique<Model>(*m), b = std::make_unique<Model>(*m);
        EXPECT_THROW(RechneParaxialReferenz(*a), MathError);
        EXPECT_THROW(RechneParaxial(*b), MathError);
    }
}

} // namespace
} // namespace kv::test
