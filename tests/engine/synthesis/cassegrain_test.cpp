// The Cassegrain design against the textbook two-mirror relations and the engine's own
// third-order sums.
#include "engine/optics/paraxial.h"
#include "engine/synthesis/cassegrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kv {
namespace {

constexpr RahmenWerte kRahmen{2000, 10, 0.5, 2000};

CassGeometrie geometrie(double b, CassParameter p, double wert)
{
    CassGeometrie g;
    g.b = b;
    if (p == CassParameter::Abstand) g.e = wert;
    if (p == CassParameter::Vergroesserung) g.m = wert;
    if (p == CassParameter::Obstruktion) g.eps = wert;
    return CassGeometrieAus(g, p);
}

Entwurf entwurf(const CassGeometrie& g, CassTyp typ, double zielOeff = 0, double zielKoma = 0)
{
    return EntwirfCassegrain({kRahmen, g, typ, zielOeff, zielKoma}, CassParameter::Vergroesserung);
}

// The Seidel sums of the design as the engine computes them.
std::unique_ptr<Model> gerechnet(const Entwurf& e)
{
    auto m = EntwurfsModell(e);
    RechneParaxial(*m);
    return m;
}

// --- Geometry -----------------------------------------------------------------------------

TEST(CassegrainGeometry, DefaultsGiveTheStatedMagnificationObstructionAndRadiusRatio)
{
    const CassGeometrie g = geometrie(0.05, CassParameter::Abstand, 0.2);
    EXPECT_DOUBLE_EQ(g.m, 3.75);
    EXPECT_DOUBLE_EQ(g.eps, 0.25);
    EXPECT_DOUBLE_EQ(g.me, 0.75);
    EXPECT_NEAR(g.fakt, 0.25 * 3.75 / 2.75, 1e-15);
}

TEST(CassegrainGeometry, ObstructionGivenSolvesMagnificationAndSeparation)
{
    const CassGeometrie g = geometrie(0.05, CassParameter::Obstruktion, 0.3);
    EXPECT_NEAR(g.m, 0.7 / 0.25, 1e-14);
    EXPECT_NEAR(g.e, 0.95 / 3.8, 1e-15);
}

// Textbook two-mirror relations for focal length 1: primary focal length f1 = 1/m, the
// secondary at e intercepts the cone at k = (f1 - e)/f1 of the aperture (the obstruction), the
// focus lies k behind the secondary, so b = k - e; the secondary images the primary's focus,
// u = f1 - e before it, to v = e + b, with |R2| = 2uv/(v - u) and v/u = m.
TEST(CassegrainGeometry, AgreesWithTheTwoMirrorEquationsForEveryWayOfGivingIt)
{
    const struct {
        double b;
        CassParameter p;
        double wert;
    } faelle[] = {{0.05, CassParameter::Abstand, 0.2},        {0.2, CassParameter::Abstand, 0.15},
                  {-0.1, CassParameter::Abstand, 0.3},        {0.05, CassParameter::Vergroesserung, 5},
                  {0.3, CassParameter::Vergroesserung, 2.5},  {0.12, CassParameter::Vergroesserung, 10.4},
                  {0.05, CassParameter::Obstruktion, 0.3},    {0.25, CassParameter::Obstruktion, 0.45}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        const CassGeometrie g = geometrie(f.b, f.p, f.wert);
        const double f1 = 1 / g.m;
        const double k = (f1 - g.e) / f1;
        EXPECT_NEAR(g.eps, k, 1e-13);
        EXPECT_NEAR(f.b, k - g.e, 1e-13);
        const double u = f1 - g.e, v = g.e + f.b;
        EXPECT_NEAR(v / u, g.m, 1e-12);

        const Entwurf e = entwurf(g, CassTyp::Klassisch);
        EXPECT_NEAR(e.zeilen[1].Radius, -2 * f1, 1e-13);
        EXPECT_NEAR(std::fabs(e.zeilen[2].Radius), 2 * u * v / (v - u), 1e-12);
        EXPECT_LT(e.zeilen[2].Radius, 0); // convex towards the primary
        EXPECT_DOUBLE_EQ(*e.zeilen[1].Abstand, -g.e);

        // The engine finds focal length 1 and the focus b behind the primary (to the 1e-12
        // of an object at 1e12 focal lengths).
        const auto m = gerechnet(e);
        EXPECT_NEAR(m->FRel, 1, 1e-10);
        EXPECT_NEAR(m->SBild[2], g.e + f.b, 1e-10);
    }
}

TEST(CassegrainGeometry, AFlatSecondaryHasTheInfiniteRadiusRatio)
{
    EXPECT_EQ(geometrie(0.05, CassParameter::Vergroesserung, 1).fakt, kInfinite);
}

TEST(CassegrainGeometry, RefusesValuesThatDivideByZeroAndNamesTheField)
{
    const struct {
        double b;
        CassParameter p;
        double wert;
        const char* feld;
    } faelle[] = {{0.05, CassParameter::Abstand, 0, kFeldTubus},
                  {1, CassParameter::Abstand, 0.2, kFeldFokusPrimaer},
                  {0.05, CassParameter::Vergroesserung, -1, kFeldVergroesserung},
                  {0.3, CassParameter::Obstruktion, 0.3, kFeldObstruktion},
                  {1, CassParameter::Obstruktion, 0.5, kFeldFokusPrimaer}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        try {
            geometrie(f.b, f.p, f.wert);
            ADD_FAILURE() << "accepted";
        } catch (const EntwurfAbgelehnt& a) {
            EXPECT_EQ(a.feld(), f.feld);
            EXPECT_EQ(std::string(a.what()).rfind(std::string(f.feld) + ": ", 0), 0u);
        }
    }
}

// --- Conics -------------------------------------------------------------------------------

// The standard conic constants for zero third-order spherical aberration (and coma for the
// Ritchey-Chrétien), with k the obstruction and beta = m·b the back focus in primary focal
// lengths.
struct Konik {
    double k1, k2;
};
Konik lehrbuch(CassTyp typ, const CassGeometrie& g)
{
    const double m = g.m, k = g.eps, beta = m * g.b;
    const double klassisch = -std::pow((m + 1) / (m - 1), 2);
    switch (typ) {
    case CassTyp::Klassisch: return {-1, klassisch};
    case CassTyp::DallKirkham: return {k * (m - 1) * (m + 1) * (m + 1) / (m * m * m) - 1, 0};
    case CassTyp::RitcheyChretien:
        return {-1 - 2 * (1 + beta) / (m * m * (m - beta)),
                klassisch - 2 * m * (m + 1) / ((m - beta) * std::pow(m - 1, 3))};
    case CassTyp::PressmannCamichel: return {0, std::pow(m, 3) / (k * std::pow(m - 1, 3)) + klassisch};
    }
    return {};
}

TEST(CassegrainConics, EachTypeHasTheTextbookConicsAndNoSphericalAberration)
{
    const CassGeometrie geometrien[] = {geometrie(0.05, CassParameter::Abstand, 0.2),
                                        geometrie(0.25, CassParameter::Vergroesserung, 4),
                                        geometrie(0.1, CassParameter::Obstruktion, 0.35)};
    for (const CassGeometrie& g : geometrien) {
        for (CassTyp typ : {CassTyp::Klassisch, CassTyp::DallKirkham, CassTyp::RitcheyChretien,
                            CassTyp::PressmannCamichel}) {
            SCOPED_TRACE(testing::Message() << "m " << g.m << " type " << static_cast<int>(typ));
            const Entwurf e = entwurf(g, typ);
            const Konik soll = lehrbuch(typ, g);
            EXPECT_NEAR(e.zeilen[1].Deform, soll.k1, 1e-12);
            EXPECT_NEAR(e.zeilen[2].Deform, soll.k2, 1e-12);
            const auto m = gerechnet(e);
            EXPECT_NEAR(m->SeidelOeffn, 0, 1e-5);
            if (typ == CassTyp::RitcheyChretien) {
                EXPECT_NEAR(m->SeidelKoma, 0, 1e-5);
            }
        }
    }
}

TEST(CassegrainConics, TheTypesOtherThanTheRitcheyChretienKeepTheirComa)
{
    // Only the aplanat cancels coma; the classic Cassegrain keeps that of its paraboloid.
    const auto m = gerechnet(entwurf(geometrie(0.05, CassParameter::Abstand, 0.2), CassTyp::Klassisch));
    EXPECT_GT(std::fabs(m->SeidelKoma), 0.01);
}

TEST(CassegrainConics, TheEnginesSumsMeetNonZeroTargets)
{
    const CassGeometrie g = geometrie(0.05, CassParameter::Abstand, 0.2);
    for (CassTyp typ :
         {CassTyp::Klassisch, CassTyp::DallKirkham, CassTyp::RitcheyChretien, CassTyp::PressmannCamichel}) {
        SCOPED_TRACE(static_cast<int>(typ));
        const auto m = gerechnet(entwurf(g, typ, 0.02, -0.03));
        EXPECT_NEAR(m->SeidelOeffn, 0.02, 1e-5);
        if (typ == CassTyp::RitcheyChretien) {
            EXPECT_NEAR(m->SeidelKoma, -0.03, 1e-5);
        }
    }
}

TEST(CassegrainConics, DefaultClassicHasTheStatedRadiiAndSecondaryConic)
{
    const Entwurf e = entwurf(geometrie(0.05, CassParameter::Abstand, 0.2), CassTyp::Klassisch);
    EXPECT_NEAR(e.zeilen[1].Radius, -2 / 3.75, 1e-15);
    EXPECT_NEAR(e.zeilen[2].Radius, -0.18181818181818, 1e-13);
    EXPECT_NEAR(e.zeilen[2].Deform, -std::pow(4.75 / 2.75, 2), 1e-13);
    EXPECT_NEAR(e.zeilen[2].Deform, -2.9835, 1e-4);
}

TEST(CassegrainConics, RefusesMirrorsThatCannotBeFormed)
{
    const struct {
        const char* fall;
        CassGeometrie g;
        CassTyp typ;
    } faelle[] = {
        {"flat secondary", geometrie(0.05, CassParameter::Vergroesserung, 1), CassTyp::Klassisch},
        {"no primary", geometrie(0.05, CassParameter::Vergroesserung, 0), CassTyp::DallKirkham},
        {"secondary in the focus", geometrie(0.5, CassParameter::Obstruktion, 0), CassTyp::PressmannCamichel},
        {"secondary in the focus", geometrie(0.5, CassParameter::Obstruktion, 0), CassTyp::DallKirkham},
        {"no separation", geometrie(1, CassParameter::Vergroesserung, 3), CassTyp::RitcheyChretien},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_THROW(EntwirfCassegrain({kRahmen, f.g, f.typ, 0, 0}, CassParameter::Vergroesserung),
                     EntwurfAbgelehnt);
    }
}

// --- A published aplanat ------------------------------------------------------------------

// A Ritchey-Chrétien of 57.6 m focal length at f/24: a 2.4 m primary of f/2.3, the focus
// 1.5 m behind the primary, 6.406 m behind the secondary.
TEST(CassegrainPublished, RitcheyChretienOfFiftySevenMetres)
{
    const double f = 57.6, f1 = 2.3 * 2.4;
    const CassGeometrie g = geometrie(1.5 / f, CassParameter::Vergroesserung, f / f1);
    EXPECT_NEAR(g.m, 10.43, 0.005);
    EXPECT_NEAR(g.e * f, 4.906, 0.0005);
    EXPECT_NEAR((g.e + g.b) * f, 6.406, 0.0005);

    const Entwurf e = EntwirfCassegrain({{57600, 24, 0.2, 1000}, g, CassTyp::RitcheyChretien, 0, 0},
                                        CassParameter::Vergroesserung);
    const Konik soll = lehrbuch(CassTyp::RitcheyChretien, g);
    EXPECT_NEAR(e.zeilen[1].Deform, soll.k1, 1e-4);
    EXPECT_NEAR(e.zeilen[2].Deform, soll.k2, 1e-4);
    EXPECT_NEAR(e.zeilen[1].Deform, -1.00230, 5e-5);
    EXPECT_NEAR(e.zeilen[2].Deform, -1.49686, 5e-5);
    EXPECT_EQ(e.Brennweite, 57600);
    EXPECT_EQ(e.OeffZahl, 24);

    const auto m = gerechnet(e);
    EXPECT_NEAR(m->SeidelOeffn, 0, 1e-4);
    EXPECT_NEAR(m->SeidelKoma, 0, 1e-4);
    EXPECT_NEAR(m->Brennweite, 57600, 1e-6);
}

} // namespace
} // namespace kv
