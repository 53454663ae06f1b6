// The rows and system values every design writes, and what it leaves alone.
#include "engine/base/cp1252.h"
#include "engine/initialize.h"
#include "engine/synthesis/rahmen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kv {
namespace {

// A two-surface fixture with glass behind surface 1 and air behind surface 2. The last row gets no
// Abstand, which lets the tests check that the model's own value there survives.
Entwurf zweiFlaechen()
{
    Entwurf e = RahmenEntwurf(2, {1500, 15, 1.0, 1000}, "Test Synthese");
    // The indices run red, blue, green. All three differ, and the coefficients count 1 to 6, so a
    // swapped or shifted copy shows up in the model.
    GlasSlot glas{"S N-BK7  Sel", {1.51432, 1.52669, 1.51872}, {1, 2, 3, 4, 5, 6}};
    e.zeilen[1] = GlasZeile(glas, 0.5, 1, "N-BK7");
    e.zeilen[1].Abstand = 0.02;
    e.zeilen[2] = LuftZeile(-0.7, 1);
    return e;
}

TEST(DesignFrame, WritesRowsZeroToNAndTheSystemValues)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    // Rows 0 to 5 are filled with non-default values although the design ends at row 2. Rows 0 to
    // 2 can then show what is reset, and row 3 what is left untouched.
    for (int i = 0; i <= 5; ++i) {
        m->Deform[i] = 0.5, m->Winkel[i] = 3, m->SchmidtFakt[i] = 1, m->Asph4[i] = 2, m->Grenz[i] = 2;
        m->NeutrZone[i] = 0.6;
    }
    m->Radius[3] = 7;
    m->Medium[3] = "alt";
    m->Abstand[2] = 0.9;
    SchreibeEntwurf(*m, zweiFlaechen());

    EXPECT_EQ(m->AnzFl, 2);
    EXPECT_EQ(m->ObjWeite, kInfinite);
    EXPECT_EQ(m->Radius[0], kInfinite);
    EXPECT_EQ(m->EPf, 0);
    EXPECT_EQ(m->Brennweite, 1500);
    EXPECT_EQ(m->Brennweite0, 1500);
    EXPECT_EQ(m->OeffZahl, 15);
    EXPECT_EQ(m->OeffZahl0, 15);
    EXPECT_EQ(m->MaxWinkel, 0.5); // half the full field
    EXPECT_EQ(m->GrafMass, 1000);
    EXPECT_EQ(m->SysTitel, "Test Synthese");
    EXPECT_EQ(m->SysAutor, "Varnek");

    EXPECT_EQ(m->Medium[0], "Luft/Blende");
    // The model counts colours from 1 and the slot's array from 0, so brechz[0] arrives in
    // Brechz[i][1].
    EXPECT_EQ(m->Brechz[0][1], 1);
    EXPECT_EQ(m->Medium[1], "N-BK7");
    EXPECT_EQ(m->Brechz[1][1], 1.51432);
    EXPECT_EQ(m->Brechz[1][2], 1.52669);
    EXPECT_EQ(m->Brechz[1][3], 1.51872);
    EXPECT_EQ(m->Koef6[1], 6);
    EXPECT_EQ(m->Abstand[1], 0.02);
    EXPECT_EQ(m->Medium[2], "L   Luft n/L");
    EXPECT_EQ(m->Medium[2].size(), 12u);
    EXPECT_EQ(m->Koef1[2], 1);
    EXPECT_EQ(m->Koef3[2], 1);
    // Koef4 to Koef6 hold the wavelengths in the order red, green, blue, whereas the Brechz
    // columns run red, blue, green.
    EXPECT_EQ(m->Koef4[2], 0.64385);
    EXPECT_EQ(m->Koef5[2], 0.54607);
    EXPECT_EQ(m->Koef6[2], 0.47999);
    for (int i = 0; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m->Deform[i], 0);
        EXPECT_EQ(m->Winkel[i], 0);
        EXPECT_EQ(m->SchmidtFakt[i], 0);
        EXPECT_EQ(m->Asph4[i], 0);
        EXPECT_EQ(m->Grenz[i], 1.05);
        EXPECT_EQ(m->NeutrZone[i], 0.6);
    }
    // The distance to the image is left to the back focus, rows after N keep what they hold.
    EXPECT_EQ(m->Abstand[2], 0.9);
    EXPECT_EQ(m->Radius[3], 7);
    EXPECT_EQ(m->Medium[3], "alt");
    EXPECT_EQ(m->Deform[3], 0.5);
    EXPECT_EQ(m->Winkel[3], 3);
}

TEST(DesignFrame, MediaAreCutToThirtyCharacters)
{
    Entwurf e = zweiFlaechen();
    e.zeilen[1].Medium = std::string(40, 'x');
    Model m;
    SchreibeEntwurf(m, e);
    EXPECT_EQ(m.Medium[1], std::string(30, 'x'));
}

TEST(DesignFrame, RefusesBlockValuesNoComputationCanUse)
{
    // Each case spoils one value and keeps the others usable, so the reported field can only come
    // from that value.
    const struct {
        RahmenWerte werte;
        const char* feld;
    } faelle[] = {{{0, 10, 1, 1000}, kFeldBrennweite},
                  {{1000, 0, 1, 1000}, kFeldBlende},
                  {{1000, -2, 1, 1000}, kFeldBlende},
                  {{1000, 10, 1, 0}, kFeldMassstab}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        try {
            RahmenEntwurf(2, f.werte, "x");
            ADD_FAILURE();
        } catch (const EntwurfAbgelehnt& a) {
            EXPECT_EQ(a.feld(), f.feld);
        }
    }
}

TEST(DesignFrame, ANonFiniteValueWritesNothing)
{
    Entwurf e = zweiFlaechen();
    // The bad value sits in the last row, behind a valid row 1. Radius[1] staying 3 shows that the
    // whole design is checked before the first write.
    e.zeilen[2].Radius = std::numeric_limits<double>::infinity();
    Model m;
    m.AnzFl = 7;
    m.Radius[1] = 3;
    EXPECT_THROW(SchreibeEntwurf(m, e), MathError);
    EXPECT_EQ(m.AnzFl, 7);
    EXPECT_EQ(m.Radius[1], 3);
}

TEST(DesignFrame, AbbeNumberAndTheChosenGlass)
{
    // Green index less 1, over blue less red: 0.51872 / (1.52669 - 1.51432) = 0.51872 / 0.01237,
    // about 41.9. Equal red and blue would divide by zero and give 0 instead.
    EXPECT_NEAR(AbbeZahl({1.51432, 1.52669, 1.51872}), 0.51872 / 0.01237, 1e-12);
    EXPECT_EQ(AbbeZahl({1, 1, 1.52}), 0);
    // A glass counts as chosen once red and blue differ; a green index of its own is not enough.
    EXPECT_FALSE(GlasGewaehlt({1.5, 1.5, 1.52}));
    EXPECT_TRUE(GlasGewaehlt({1.5, 1.51, 1.52}));
}

TEST(DesignFrame, DescriptionsEndWithAnEmptyLine)
{
    const struct {
        Assistent a;
        std::size_t zeilen;
        // A null pointer skips the check of the first line. The literals are split after \xFC
        // because the hex escape would otherwise swallow the following "be" as further digits.
        const char* erste;
    } faelle[] = {{Assistent::Achromat, 4, "Verkitteter Achromat. Das Design wurde \xFC" "ber die Synthesefunktion"},
                  {Assistent::Cassegrain, 4, "Cassegrain Teleskop. Das Design wurde \xFC" "ber die Synthesefunktion"},
                  {Assistent::Schmidt, 8, "Schmidt Kamera. Das Design wurde \xFC" "ber die Synthesefunktion"},
                  {Assistent::KavrinTriplet, 5, nullptr},
                  {Assistent::KavrinCassegrain, 6, nullptr}};
    for (const auto& f : faelle) {
        const std::vector<std::string> z = BeschreibungsZeilen(f.a);
        // The count includes the closing empty line, so 4 means three lines of text. The assertion
        // must be fatal, since back() and z[0] need a non-empty vector.
        ASSERT_EQ(z.size(), f.zeilen);
        EXPECT_EQ(z.back(), "");
        if (f.erste) {
            EXPECT_EQ(z[0], f.erste);
        }
    }
    EXPECT_EQ(BeschreibungsZeilen(Assistent::Cassegrain)[1], " <Cassegrain> des von Olvar-Jesko Varnek geschriebenen ");
    EXPECT_EQ(BeschreibungsZeilen(Assistent::Achromat)[2],
              "Vindelraum Design Programms Kestrovalin automatisch erstellt .");
    EXPECT_EQ(DesignerZeile("Ina"), "Parameter Einstellung durch: Ina");
}

TEST(DesignFrame, TheFixedDescriptionLinesStandWordForWord)
{
    // Where the wording is the assistant's own (the plate function's source, the paper and its
    // date), only the part that is fixed is held: the start or the end of the line.
    enum Art { Gleich, Anfang, Ende, Frei };
    struct Zeile {
        Art art;
        const char* text;
    };
    const char* const kopf3 = "Vindelraum Design Programms Kestrovalin automatisch erstellt .";
    const struct {
        Assistent a;
        std::vector<Zeile> zeilen;
    } faelle[] = {
        {Assistent::Achromat,
         {{Gleich, "Verkitteter Achromat. Das Design wurde über die Synthesefunktion"},
          {Gleich, "<Achromat> des von Olvar-Jesko Varnek geschriebenen "},
          {Gleich, kopf3},
          {Gleich, ""}}},
        {Assistent::Cassegrain,
         {{Gleich, "Cassegrain Teleskop. Das Design wurde über die Synthesefunktion"},
          {Gleich, " <Cassegrain> des von Olvar-Jesko Varnek geschriebenen "},
          {Gleich, kopf3},
          {Gleich, ""}}},
        {Assistent::Schmidt,
         {{Gleich, "Schmidt Kamera. Das Design wurde über die Synthesefunktion"},
          {Gleich, " <Schmidt> des von Olvar-Jesko Varnek geschriebenen "},
          {Gleich, kopf3},
          {Gleich, "Die Korrektionsplatte wird durch eine Funktion 6. Grades beschrieben, "},
          {Frei, ""},
          {Gleich, "wurde. Dadurch ist der für eine Plattenkurve 4.Grades notwendige "},
          {Gleich, "Zielwert für den Öffnungsfehler 3. Ordnung überflüssig geworden."},
          {Gleich, ""}}},
        {Assistent::KavrinTriplet,
         {{Anfang, "Kavrin Triplet"},
          {Ende, "von Olvar-Jesko Varnek. Das Design wurde über die "},
          {Gleich, "Synthesefunktion <Kavrin-Triplet> des von Olvar-Jesko Varnek geschriebenen "},
          {Gleich, kopf3},
          {Gleich, ""}}},
        {Assistent::KavrinCassegrain,
         {{Anfang, "Kavrin Cassegrain"},
          {Ende, "von Olvar-Jesko Varnek. Das Design wurde über die "},
          {Gleich, "Synthesefunktion <Kavrin-Cassegr.> des von Olvar-Jesko Varnek "},
          {Gleich, "geschriebenen Vindelraum Design Programms Kestrovalin automatisch "},
          {Gleich, "erstellt ."},
          {Gleich, ""}}},
    };
    for (const auto& f : faelle) {
        const std::vector<std::string> ist = BeschreibungsZeilen(f.a);
        ASSERT_EQ(ist.size(), f.zeilen.size());
        for (std::size_t i = 0; i < ist.size(); ++i) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(f.a) << " line " << i + 1);
            const std::string soll = utf8ToCp1252(f.zeilen[i].text);
            switch (f.zeilen[i].art) {
            case Gleich: EXPECT_EQ(ist[i], soll); break;
            case Anfang: EXPECT_EQ(ist[i].substr(0, soll.size()), soll) << ist[i]; break;
            case Ende:
                ASSERT_GE(ist[i].size(), soll.size());
                EXPECT_EQ(ist[i].substr(ist[i].size() - soll.size()), soll) << ist[i];
                break;
            case Frei: EXPECT_FALSE(ist[i].empty()); break;
            }
        }
    }
}

} // namespace
} // namespace kv
