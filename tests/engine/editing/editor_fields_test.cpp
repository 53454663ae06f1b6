/*
 * Checks the two-way path between the editor's buffers and its text fields: a row is formatted
 * into strings, the strings are edited as a user would edit them, and a store parses them back.
 * The fixture felder fills the fields and leaves the shown row in AktFlaeche; EditToBuf takes no
 * row argument and writes to that row, so fields have to be shown before they are stored. Because
 * formatting rounds, showing and storing a row can change its values although nothing was typed.
 * Failing stores are checked against copies taken beforehand, since a store has to take effect
 * completely or not at all.
 */
#include "engine/editing/editor_fields.h"

#include "engine/base/errors.h"
#include "tests/engine/editing/editor_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::test {
namespace {

// A row value, the text its field shows, and the value a store of that text reads back.
struct Format {
    // Exactly one of system and row is set in each case; the null one is skipped when the value is
    // written, and the read-back check picks its source by testing row.
    double EditorPuffer::*system; // a system value, or
    SurfaceReal EditorPuffer::*row;  // a value of row 1
    std::string EditorFelder::*field;
    double value;
    const char* text;
    double readBack;
};

TEST(EditorFields, EveryFormatRoundsOnceAndReadsBack)
{
    // Significant digits are cut first and fixed decimals applied second: -1234.567891 becomes
    // -1234.568 at seven digits and is then printed as -1234.56800. A2 to A6 keep four digits, so
    // 1.2345678e-7 reads back as 1.235e-7. The epEdit field keeps five, which turns 123456.7 into
    // 123460.
    const Format formats[] = {
        {nullptr, &EditorPuffer::BufRadius, &EditorFelder::rEdit, 1e15, "1E15", 1e15}, // flat: exponent form
        {nullptr, &EditorPuffer::BufRadius, &EditorFelder::rEdit, -1234.567891, "-1234.56800", -1234.568},
        {nullptr, &EditorPuffer::BufRadius, &EditorFelder::rEdit, 0.123456789, "0.12346", 0.12346},
        {nullptr, &EditorPuffer::BufDeform, &EditorFelder::kEdit, -1.0000004, "-1.00000", -1},
        {nullptr, &EditorPuffer::BufSchmidtFakt, &EditorFelder::SchmidtEdit, 0.5, "0.50000", 0.5},
        {nullptr, &EditorPuffer::BufNeutrZone, &EditorFelder::NZEdit, 0.70710678, "0.70711", 0.70711},
        {nullptr, &EditorPuffer::BufAsph1, &EditorFelder::A2Edit, 1.2345678e-7, "1.235E-7", 1.235e-7},
        {nullptr, &EditorPuffer::BufAsph2, &EditorFelder::A4Edit, -0.00012345678, "-0.0001235", -0.0001235},
        {nullptr, &EditorPuffer::BufAsph3, &EditorFelder::A6Edit, 1.5e-5, "0.000015", 1.5e-5},
        {nullptr, &EditorPuffer::BufAsph3, &EditorFelder::A6Edit, 0, "0", 0},
        {nullptr, &EditorPuffer::BufAsph4, &EditorFelder::A8Edit, 2.000004, "2.00000", 2},
        {nullptr, &EditorPuffer::BufWinkel, &EditorFelder::uEdit, -12.3456789, "-12.34568", -12.34568},
        {nullptr, &EditorPuffer::BufGrenz, &EditorFelder::hEdit, 1.056, "1.06", 1.06},
        {nullptr, &EditorPuffer::BufGrenz, &EditorFelder::hEdit, 1.2, "1.20", 1.2},
        {nullptr, &EditorPuffer::BufAbstand, &EditorFelder::eEdit, 10.000004, "10.00000", 10},
        {&EditorPuffer::BufMaxWinkel, nullptr, &EditorFelder::wmaxEdit, 0.25, "0.25", 0.25},
        {&EditorPuffer::BufMaxWinkel, nullptr, &EditorFelder::wmaxEdit, 1.23456, "1.23", 1.23},
        {&EditorPuffer::BufObjWeite, nullptr, &EditorFelder::s0Edit, 1e15, "1E15", 1e15}, // stays infinite
        {&EditorPuffer::BufObjWeite, nullptr, &EditorFelder::s0Edit, -500.004, "-500.00", -500},
        {&EditorPuffer::BufEPf, nullptr, &EditorFelder::epEdit, 12.3456, "12.35", 12.35},
        {&EditorPuffer::BufEPf, nullptr, &EditorFelder::epEdit, 123456.7, "1.2346E5", 123460},
    };
    for (const Format& c : formats) {
        // Each case starts from fresh buffers, because the store below rounds the whole shown row
        // and would otherwise alter the next case.
        EditorPuffer p = linse();
        if (c.row) (p.*c.row)[1] = c.value;
        if (c.system) p.*c.system = c.value;
        const EditorFelder f = felder(p, 1);
        EXPECT_EQ(f.*c.field, c.text) << c.value;
        // The store parses the other fields of the row too, so the lens has to supply legal values
        // for them.
        EditToBuf(f, p, false, '.');
        EXPECT_DOUBLE_EQ(c.row ? (p.*c.row)[1] : p.*c.system, c.readBack) << c.text;
    }
}

TEST(EditorFields, IndicesWavelengthsAndSystemFields)
{
    EditorPuffer p = linse();
    // The colours sit in slots 1 to 3 in the order red, blue, green; slot 0 holds no colour. Three
    // different values expose a swap: slot 2 has to appear in nBlueEdit and slot 3 in nGreenEdit.
    p.BufBrechz[1] = {0, 1.5143230, 1.5266855, 1.51872174};
    // Wavelengths are buffered in micrometres and shown in nanometres with two decimals, so
    // 0.5875618 appears as 587.56.
    p.BufLambdaMittel[1] = 0.5875618;
    p.BufBrennweite = 1234.5678f;
    p.BufOeffZahl0 = 12.345678;
    p.BufAnzFl = 2;
    EditorFelder f = felder(p, 1, true);
    EXPECT_EQ(f.nRedEdit, "1.51432");
    EXPECT_EQ(f.nGreenEdit, "1.51872");
    EXPECT_EQ(f.nBlueEdit, "1.52669");
    EXPECT_EQ(f.LlongEdit, "656.27");
    EXPECT_EQ(f.LmeanEdit, "587.56");
    EXPECT_EQ(f.LshortEdit, "435.83");
    EXPECT_EQ(f.MediumEdit, "Glas");
    EXPECT_EQ(f.KopfEdit, "Test");
    EXPECT_EQ(f.AutorEdit, "Autor");
    EXPECT_EQ(f.BrwEdit, "1234.60"); // five digits, then two decimals
    EXPECT_TRUE(f.BrwEnabled);
    EXPECT_EQ(f.BlendeEdit, "100.00"); // 1234.5678 / 12.345678
    EXPECT_EQ(f.flzEdit, "2");
    EXPECT_EQ(p.AktFlaeche, 1);

    // Outside design mode the disabled field shows the focal length of the system as it is.
    p.AnzeigeBrennweite = 987.654;
    f = felder(p, 1, false);
    EXPECT_EQ(f.BrwEdit, "987.65");
    EXPECT_FALSE(f.BrwEnabled);

    // The user's separator.
    p.BufRadius[1] = -1234.567891;
    p.BufAsph1[1] = 1.2345678e-7;
    EditorFelder g;
    // Called directly because the fixture felder is fixed to '.' as separator; the store below has
    // to be given the same ',' to parse these texts.
    BufToEdit(p, 1, false, ',', g);
    EXPECT_EQ(g.rEdit, "-1234,56800");
    EXPECT_EQ(g.A2Edit, "1,235E-7");
    EditToBuf(g, p, false, ',');
    EXPECT_EQ(p.BufRadius[1], -1234.568);
}

TEST(EditorFields, FNumberFollowsFocalLengthAndShownAperture)
{
    // 1000/7.7 = 129.870... is shown as 129.87, so the f-number drifts to 1000/129.87.
    EditorPuffer p = spiegel();
    p.BufOeffZahl0 = 7.7;
    EditorFelder f = felder(p, 1);
    EXPECT_EQ(f.BlendeEdit, "129.87");
    EditToBuf(f, p, false, '.');
    EXPECT_DOUBLE_EQ(p.BufOeffZahl0, 1000 / 129.87);
    EXPECT_EQ(p.BufOeffZahl, 10); // left alone

    // In design mode the typed focal length counts, outside it is not read.
    f.BrwEdit = "500";
    f.BlendeEdit = "50";
    EditToBuf(f, p, true, '.');
    EXPECT_EQ(p.BufBrennweite, 500.0f);
    EXPECT_DOUBLE_EQ(p.BufOeffZahl0, 10);
    // The text cannot be parsed, so the absence of an exception proves that the field is skipped
    // outside design mode, and the 500 stored before has to survive.
    f.BrwEdit = "kein Wert";
    EXPECT_NO_THROW(EditToBuf(f, p, false, '.'));
    EXPECT_EQ(p.BufBrennweite, 500.0f);
}

TEST(EditorFields, OnlyTheShownRowIsRounded)
{
    EditorPuffer p = linse();
    // Both rows get the same value with too many digits. After the store, row 1 holds the
    // four-digit value, while row 2 is compared exactly and would reveal a store that touched its
    // neighbours.
    p.BufAsph2[1] = 1.2345678e-9;
    p.BufAsph2[2] = 1.2345678e-9;
    EditorFelder f = felder(p, 1);
    EditToBuf(f, p, false, '.');
    EXPECT_DOUBLE_EQ(p.BufAsph2[1], 1.235e-9);
    EXPECT_EQ(p.BufAsph2[2], 1.2345678e-9);
}

TEST(EditorFields, AFieldThatHoldsNoNumberIsNamedAndChangesNothing)
{
    // The label is the German field name that the error message has to start with, so that a user
    // can find the wrong field.
    const struct {
        std::string EditorFelder::*field;
        const char* label;
    } fields[] = {
        {&EditorFelder::epEdit, "Eintrittspupille"}, {&EditorFelder::s0Edit, "Objektweite"},
        {&EditorFelder::wmaxEdit, "Bildwinkel"},     {&EditorFelder::BrwEdit, "Brennweite"},
        {&EditorFelder::BlendeEdit, "Öffnung"},      {&EditorFelder::nBlueEdit, "Brechzahl blau"},
        {&EditorFelder::nGreenEdit, "Brechzahl grün"}, {&EditorFelder::nRedEdit, "Brechzahl rot"},
        {&EditorFelder::eEdit, "Abstand"},           {&EditorFelder::hEdit, "Grenze"},
        {&EditorFelder::uEdit, "Winkel"},            {&EditorFelder::kEdit, "SC"},
        {&EditorFelder::rEdit, "Radius"},            {&EditorFelder::SchmidtEdit, "SchmidtFakt"},
        {&EditorFelder::NZEdit, "NeutrZone"},        {&EditorFelder::A2Edit, "A2"},
        {&EditorFelder::A4Edit, "A4"},               {&EditorFelder::A6Edit, "A6"},
        {&EditorFelder::A8Edit, "Torus"},
    };
    for (const auto& c : fields) {
        EditorPuffer p = linse();
        // Design mode is on so that BrwEdit is read as well; outside it, the bad text in that
        // field would raise no error.
        EditorFelder f = felder(p, 1, true);
        // Other fields typed too: none of them may reach the buffers.
        f.rEdit = "55";
        f.MediumEdit = "Neu";
        f.KopfEdit = "Neuer Titel";
        // Written after the other edits, so in the rEdit case the bad text replaces the 55. The
        // byte E4 is ä in Latin-1, and the message is expected to show it as a readable ä.
        f.*c.field = "1,5\xE4";
        // The copy is taken after felder, which itself changes the buffers by setting AktFlaeche.
        const EditorPuffer before = p;
        try {
            EditToBuf(f, p, true, '.');
            ADD_FAILURE() << c.label << " was read";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.label) + ": '1,5ä' ist kein gültiger Gleitkommawert");
        }
        EXPECT_TRUE(p == before) << c.label;
    }
}

TEST(EditorFields, AStoreGivesIndicesAndDistanceTheRowsSign)
{
    const struct {
        double richtung;
        const char *typedIndex, *typedDistance;
        double index, distance;
    } cases[] = {
        {-1, "1.5", "100", -1.5, -100}, // typed without sign after a mirror
        {-1, "-1.5", "-100", -1.5, -100},
        {1, "-1.5", "-100", 1.5, 100},  // a minus typed on a forward row is dropped
        {1, "1.5", "100", 1.5, 100},
    };
    for (const auto& c : cases) {
        // The fixture derives BufRichtung from the sign of the third value, so passing richtung as
        // the index sets the direction of row 2. The index and the distance 100 given here are
        // then replaced by the typed ones.
        EditorPuffer p = puffer({{1e15, 0, 1}, {-2000, -1000, -1}, {1e15, 100, c.richtung}});
        EditorFelder f = felder(p, 2);
        f.nRedEdit = f.nGreenEdit = f.nBlueEdit = c.typedIndex;
        f.eEdit = c.typedDistance;
        EditToBuf(f, p, false, '.');
        for (int colour = 1; colour <= 3; ++colour) EXPECT_EQ(p.BufBrechz[2][colour], c.index) << c.typedIndex;
        EXPECT_EQ(p.BufAbstand[2], c.distance) << c.typedDistance;
    }
}

TEST(EditorFields, CountAndWavelengthsAreNeverReadAndMediaKeepTheirLength)
{
    EditorPuffer p = linse();
    EditorFelder f = felder(p, 1);
    // A 7 would parse, so only the unchanged count shows that this field is ignored. The x in the
    // wavelength fields would not parse, so reading one of them would throw.
    f.flzEdit = "7";
    f.LlongEdit = f.LmeanEdit = f.LshortEdit = "x";
    // Exactly 30 characters, with a run of blanks inside that has to survive the store.
    const std::string thirty = "S   N-BK7 Sellmeier mit Namen!";
    f.MediumEdit = thirty;
    f.DirCheck = true;
    EditToBuf(f, p, false, '.');
    EXPECT_EQ(p.BufAnzFl, 2);
    EXPECT_EQ(p.BufLambdaLang[1], 0.6562725);
    EXPECT_EQ(p.BufMedium[1], thirty);
    EXPECT_TRUE(p.BufGruppe[1]);
    // With 35 characters the text is cut to its first 30 and no error is raised.
    f.MediumEdit = thirty + "12345";
    EditToBuf(f, p, false, '.');
    EXPECT_EQ(p.BufMedium[1], thirty);
}

TEST(EditorFields, ATabChangeStoresTheRowLeftAndShowsTheNewOne)
{
    EditorPuffer p = linse();
    EditorFelder f = felder(p, 1);
    f.rEdit = "150";
    // The store has to come before the display: filling the fields with row 2 first would
    // overwrite the typed 150 before it reached row 1.
    TabWechseln(p, f, 2, false, '.');
    EXPECT_EQ(p.BufRadius[1], 150);
    EXPECT_EQ(p.AktFlaeche, 2);
    EXPECT_EQ(p.AktTab, 2);
    EXPECT_EQ(f.rEdit, "-100.00000");

    f.rEdit = "x";
    const EditorPuffer before = p;
    const EditorFelder shown = f;
    // Row 2 is now the row being left, and its x stops the change before row 0 is shown.
    // AktFlaeche stays 2 and the wrong text stays in the field for correction.
    EXPECT_THROW(TabWechseln(p, f, 0, false, '.'), ConversionError);
    EXPECT_TRUE(p == before);
    EXPECT_TRUE(f == shown);
}

TEST(EditorFields, TabTexts)
{
    // The literal is split because a hex escape takes in all hex digits that follow it, and the c
    // of "che" is one.
    EXPECT_EQ(TabText(0), "Fl\xE4" "che0");
    EXPECT_EQ(TabText(12), "Fl\xE4" "che12");
}

} // namespace
} // namespace kv::test
