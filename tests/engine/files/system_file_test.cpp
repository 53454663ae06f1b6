// Reading and writing system files: the format, the refusals of the reader, the round trip.
#include "tests/engine/files/system_file_fixture.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

using namespace kv;
using namespace kv::test;

namespace {

// A program starts in the "C" locale, so a run with LC_ALL=de_DE.UTF-8 shows the comma here once
// setlocale has adopted the environment. Otherwise the file tests could pass in such a run while
// numbers were still written with a point.
TEST_F(SystemFile, RunsInTheLocaleOfItsEnvironment)
{
    const char* all = std::getenv("LC_ALL");
    // Five characters are compared so that an encoding suffix, as in de_DE.UTF-8, does not matter.
    const bool german = all != nullptr && std::strncmp(all, "de_DE", 5) == 0;
    EXPECT_STREQ(std::localeconv()->decimal_point, german ? "," : ".");
}

// The byte comparison fixes the layout of the file; loading the result into a second model shows
// that reader and writer agree on it.
TEST_F(SystemFile, WritesTheDefaultMirrorAfterNeu)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->DateiName = path("mirror.opt");
    test::FixedSettings settings; // SysMassEdit "1000", as the dialog's creation writes it
    Speichern(*m, settings);
    EXPECT_EQ(readBytes(m->DateiName), readBytes(kData + "/default_mirror.opt"));
    EXPECT_EQ(m->GrafMass, 1000);

    auto back = staleModel();
    back->DateiName = m->DateiName;
    UiHooks hooks;
    LadeDatei(*back, hooks);
    // Copied after saving, so GrafMass already holds the 1000 that Speichern took from the
    // settings. SysAutor needs no correction, because the reader keeps the author's blanks.
    auto want = std::make_unique<Model>(*m);
    want->SysTitel = "";     // one blank, trimmed
    want->Medium[1] = "Luft"; // trailing blank trimmed
    expectSameSystem(*back, *want);
}

TEST_F(SystemFile, WritesTheLensSystem)
{
    auto m = lensSystem();
    // What the writer recounts and takes from the settings.
    m->AnzSchmidt = m->AnzFrei = 4;
    // Wrong on purpose: Speichern must replace the 2 by surface 5 in one list and surface 3 in the
    // other, and bring both counts from 4 down to 1, in the model as well as in the file.
    m->SchmidtListe[1] = m->FreiListe[1] = 2;
    m->Winkel[0] = 0;
    m->GrafMass = 1;
    m->DateiName = path("lens.opt");
    test::FixedSettings settings;
    settings.scale = 1200;
    Speichern(*m, settings);
    EXPECT_EQ(readBytes(m->DateiName), readBytes(kData + "/lens_system.opt"));
    EXPECT_EQ(m->Winkel[0], 3);
    EXPECT_EQ(m->AnzSchmidt, 1);
    EXPECT_EQ(m->SchmidtListe[1], 5);
    EXPECT_EQ(m->AnzFrei, 1);
    EXPECT_EQ(m->FreiListe[1], 3);
    EXPECT_EQ(m->GrafMass, 1200);
}

TEST_F(SystemFile, ReadsTheLensSystemWithAnyLineEnd)
{
    // The stored file ends with CR LF, so cutting two characters removes its last line end; the LF
    // text is built with one character per line end, so there cutting one is enough.
    const std::string crlf = readBytes(kData + "/lens_system.opt");
    std::string lf;
    for (const std::string& l : splitLines(crlf)) lf += l + "\n";
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"CR LF", crlf},
        {"LF", lf},
        {"CR LF, last line without its end", crlf.substr(0, crlf.size() - 2)},
        {"LF, last line without its end", lf.substr(0, lf.size() - 1)},
    };
    const auto want = lensSystem();
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The name stays the same in each round because the expected caption is formed from it,
        // without directory and extension.
        writeBytes(path("lens_system.opt"), f.bytes);
        auto m = staleModel();
        m->DateiName = path("lens_system.opt");
        RecordingHooks hooks;
        LadeDatei(*m, hooks);
        expectSameSystem(*m, *want);
        // The whole vector is compared, so order and number of the calls count. The mark comes
        // from surface 4, whose medium is of the n/L kind and whose Koef6 is 0.4861.
        const std::vector<std::string> calls = {
            "SysMassEdit 1200",
            "mark row 4 colour 2 0.4861",
            "caption Kestrovalin - lens_system",
            "Start with 5 surfaces",
            "SpiderEdit 3",
            "DataToBuf",
            "invalidate",
        };
        EXPECT_EQ(hooks.calls, calls);
    }
}

TEST_F(SystemFile, RejectsBadFilesAndKeepsTheModel)
{
    const std::vector<std::string> good = splitLines(readBytes(kData + "/lens_system.opt"));
    // Apart from the header case, from and to have the same length, so the columns behind the
    // change stay in place and the fault is confined to its field.
    const struct {
        const char* fault;
        int line;                // 1-based line to change, or the number of lines to keep
        const char* from;        // nullptr: keep only `line` lines
        const char* to;
        // A value other than 0 is refused too if saving would turn it into 0: an f-number of
        // 0.0004 becomes 0.000 with three decimals, a scale of 0.4 becomes 0 with none, a radius
        // of -4E-8 becomes 0.0000000 with seven. The reader would then refuse the saved file.
        const char* message;     // after the file name
    } cases[] = {
        {"no column header", 14, "Radius", "Kurve", " is no Kestrovalin data file"},
        {"a token that is no number", 17, "0.6000000", "0.6O00000", ", line 17: Ung\xC3\xBCltige numerische Eingabe \"0.6O00000\""},
        {"a count that is no number", 8, "      5", "     x5", ", line 8: Ung\xC3\xBCltige numerische Eingabe \"x5\""},
        {"rows missing", 19, nullptr, nullptr, ", line 20: the file ends where a number is expected"},
        {"no surfaces", 8, "      5", "      0", ", line 8: the number of surfaces 0 is outside 1..99"},
        {"too many surfaces", 8, "      5", "    120", ", line 8: the number of surfaces 120 is outside 1..99"},
        {"a fractional count", 8, "      5", "    5.0", ", line 8: \"5.0\" is not a whole number"},
        {"vanes beyond a byte", 7, "      3", "    256", ", line 7: the number of spider vanes 256 is outside 0..255"},
        {"more corrector rows than surfaces", 9, "      1      1", "      6      1",
         ", line 9: the number of corrector-plate rows 6 is outside 0..5"},
        {"a surface number beyond the system", 23, "    5", "    6", ", line 23: the surface number 6 is outside 1..5"},
        {"a surface number 0", 24, "    3", "    0", ", line 24: the surface number 0 is outside 1..5"},
        {"a zero index", 19, "   1.0000000   1.0000000   1.0000000", "   1.0000000   0.0000000   1.0000000",
         ", line 19: the green index is 0"},
        {"an f-number 0", 5, "  8.000", "  0.000", ", line 5: the f-number is 0"},
        {"an f-number the file writes as 0", 5, "  8.000", " 0.0004",
         ", line 5: the f-number 0.0004 is too small for the file: it is written as 0.000"},
        {"a layout scale 0", 10, "   1200", "      0", ", line 10: the layout scale is 0"},
        {"a layout scale the file writes as 0", 10, "   1200", "    0.4",
         ", line 10: the layout scale 0.4 is too small for the file: it is written as 0"},
        {"a red wavelength 0", 15, "0.6562725", "0.0000000", ", line 15: the red wavelength is 0"},
        {"a green wavelength 0", 15, "0.5460740", "0.0000000", ", line 15: the green wavelength is 0"},
        {"a blue wavelength 0", 15, "0.4358343", "0.0000000", ", line 15: the blue wavelength is 0"},
        {"a radius 0", 19, "  -1.5000000", "   0.0000000", ", line 19: the radius is 0"},
        {"a radius the file writes as 0", 19, "  -1.5000000", " -0.00000004",
         ", line 19: the radius -4E-8 is too small for the file: it is written as 0.0000000"},
        {"an index the file writes as 0", 19, "   1.0000000   1.0000000   1.0000000",
         "   1.0000000  0.00000004   1.0000000",
         ", line 19: the green index 4E-8 is too small for the file: it is written as 0.0000000"},
        {"a formula without a real index", 17, "   2.271892900", "  -5.000000000",
         ", line 17: the indices of \"Schott BK7\" cannot be computed from its coefficients "
         "(Ung\xC3\xBCltige Gleitkommaoperation)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<std::string> lines = good;
        if (c.from == nullptr) {
            lines.resize(static_cast<std::size_t>(c.line));
        } else {
            std::string& l = lines[static_cast<std::size_t>(c.line - 1)];
            const std::size_t at = l.find(c.from);
            // At npos, replace would throw std::out_of_range; the assertion stops the test with
            // the name of the case instead.
            ASSERT_NE(at, std::string::npos);
            l.replace(at, std::strlen(c.from), c.to);
        }
        const std::string name = path("bad.opt");
        writeBytes(name, joinLines(lines));

        auto m = staleModel();
        m->DateiName = name;
        // Taken after DateiName is set, so a difference can come from LadeDatei alone.
        const auto before = std::make_unique<Model>(*m);
        RecordingHooks hooks;
        // EXPECT_THROW would not compare the message. An exception of another type passes the
        // handler and fails the test as well.
        try {
            LadeDatei(*m, hooks);
            ADD_FAILURE() << "accepted";
        } catch (const FileFormatError& e) {
            EXPECT_EQ(e.what(), name + c.message);
        }
        EXPECT_EQ(test::firstFileStateDifference(*m, *before), nullptr);
        EXPECT_TRUE(hooks.calls.empty());
    }
}

// The name of surface 4 now contains both "Luft" and "n/L", and air must win: the coefficient is
// still read, but no flag is set and no mark is requested.
TEST_F(SystemFile, AirNamedNLHasNoDeviationMarks)
{
    std::vector<std::string> lines = splitLines(readBytes(kData + "/lens_system.opt"));
    // Both texts have 12 characters, so the coefficients behind the name keep their columns.
    lines[19].replace(lines[19].find("n/L Quarz   "), 12, "L   Luft n/L");
    writeBytes(path("air.opt"), joinLines(lines));
    auto m = staleModel();
    m->DateiName = path("air.opt");
    RecordingHooks hooks;
    LadeDatei(*m, hooks);
    EXPECT_EQ(m->Medium[4], "L   Luft n/L");
    EXPECT_EQ(m->Koef6[4], 0.4861);
    EXPECT_FALSE(m->NLAbwBlau[4]);
    // Without the mark the caption moves up to index 1, where the unchanged system has the mark of
    // row 4.
    EXPECT_EQ(hooks.calls.at(1), "caption Kestrovalin - air");
}

// The copy for the comparison already holds the missing name, so DateiName keeps it after the
// failure.
TEST_F(SystemFile, MissingFileRaisesFileError)
{
    auto m = staleModel();
    m->DateiName = path("none.opt");
    const auto before = std::make_unique<Model>(*m);
    UiHooks hooks;
    try {
        LadeDatei(*m, hooks);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Datei nicht gefunden: " + m->DateiName);
    }
    EXPECT_EQ(test::firstFileStateDifference(*m, *before), nullptr);
}

// The title loses the blank and tab at its end, the author keeps the blanks on both sides, and a
// medium loses them on both, since blanks also fill its column before the name.
TEST_F(SystemFile, TextsLoseTrailingBlanksAndKeepLeadingOnes)
{
    std::vector<std::string> lines = splitLines(readBytes(kData + "/lens_system.opt"));
    lines[0] = "  Titel \t ";
    lines[1] = " Autor  ";
    // Nine characters replace nine: the name moves two places within its field, while the
    // coefficients stay where they are.
    lines[17].replace(lines[17].find("Sel F2"), 9, "  Sel F2 ");
    writeBytes(path("blanks.opt"), joinLines(lines));
    auto m = staleModel();
    m->DateiName = path("blanks.opt");
    UiHooks hooks;
    LadeDatei(*m, hooks);
    EXPECT_EQ(m->SysTitel, "  Titel");
    EXPECT_EQ(m->SysAutor, " Autor  ");
    EXPECT_EQ(m->Medium[2], "Sel F2");
    EXPECT_EQ(m->Koef6[2], 111.886764);
}

// Values that fill their field, and a medium name longer than its field, still read back.
TEST_F(SystemFile, WideValuesAndLongNamesReadBack)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->Winkel[1] = -135;
    m->SchmidtFakt[1] = 123456.5;
    m->Medium[1] = "Sellmeier-Glas mit langem Namen"; // 31 characters
    SetzeKoef(*m, 1, {1, 0, 0, 0.01, 0.02, 12345.678});
    RechneGlasformel(*m, 1);
    m->DateiName = path("wide.opt");
    test::FixedSettings settings;
    settings.scale = m->GrafMass;
    Speichern(*m, settings);

    const std::vector<std::string> lines = splitLines(readBytes(m->DateiName));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[16].substr(60, 50), "   0.0000000 -135.0000000     1.050     Sellmeier-");
    EXPECT_EQ(lines[16].substr(109, 26), "-Glas mit langem          ");
    EXPECT_EQ(lines[16].substr(lines[16].size() - 30), "   0.020000000 12345.678000000");
    EXPECT_EQ(lines[18].substr(0, 22), "    1 123456.500000000");

    auto back = staleModel();
    back->DateiName = m->DateiName;
    UiHooks hooks;
    LadeDatei(*back, hooks);
    auto want = std::make_unique<Model>(*m);
    want->SysTitel = "";
    want->Medium[0] = "Luft/Blende";
    want->Medium[1] = "Sellmeier-Glas mit langem";
    expectSameSystem(*back, *want);
}

// A medium field that starts with the name instead of five blanks still gives at most the 25
// characters the writer's field holds, and the keyword search looks at those alone: the file
// reads as it does after being saved.
TEST_F(SystemFile, AMediumKeepsWhatTheFieldHolds)
{
    std::vector<std::string> lines = splitLines(readBytes(kData + "/lens_system.opt"));
    std::string& row = lines[18]; // surface 3, air
    const std::size_t at = row.find("     Luft");
    ASSERT_NE(at, std::string::npos);
    // The field takes 30 characters, five blanks and 25 for the name. The first 25 here end with
    // the blank after "Na", which is trimmed to leave 24; "Sel" occupies 26 to 28.
    row.replace(at, 30, " Luft mit einem langen Na Sel "); // 28 characters between single blanks
    writeBytes(path("long.opt"), joinLines(lines));
    auto m = staleModel();
    m->DateiName = path("long.opt");
    UiHooks hooks;
    LadeDatei(*m, hooks);
    EXPECT_EQ(m->Medium[3], "Luft mit einem langen Na");
    EXPECT_EQ(m->Brechz[3][3], 1); // no Sellmeier formula: "Sel" lies beyond the field
}

// A glass formula whose index is too small for the file's field: the saved file would read
// the index as 0, so the file is refused at the formula's row.
TEST_F(SystemFile, RefusesAFormulaIndexTheFileWritesAs0)
{
    std::vector<std::string> lines = splitLines(readBytes(kData + "/lens_system.opt"));
    std::string& row = lines[17]; // surface 2, "Sel F2"
    // The six coefficients start here and run to the end of the row, so the replacement covers
    // them all.
    const std::size_t at = row.find("1.345333590");
    ASSERT_NE(at, std::string::npos);
    // n² = 1 - λ²/λ² - 1e-9·λ²/(λ² - 1e8), about 1e-17·λ²: the index is about 3.2e-9·λ, far
    // below the 7 decimals of its field.
    row.replace(at, std::string::npos,
                "-1.000000000  -0.000000001   0.000000000   0.000000000 100000000.000000000   0.000000000");
    writeBytes(path("tiny.opt"), joinLines(lines));
    auto m = staleModel();
    m->DateiName = path("tiny.opt");
    const auto before = std::make_unique<Model>(*m);
    UiHooks hooks;
    try {
        LadeDatei(*m, hooks);
        ADD_FAILURE() << "accepted";
    } catch (const FileFormatError& e) {
        const std::string what = e.what();
        // rfind from position 0 tests for a prefix. Red gives about 3.2e-9 · 0.656 = 2.1e-9; the
        // digits are left open and the exponent is checked.
        EXPECT_EQ(what.rfind(m->DateiName + ", line 18: the red index ", 0), 0u) << what;
        EXPECT_NE(what.find("E-9 is too small for the file: it is written as 0.0000000"), std::string::npos) << what;
    }
    EXPECT_EQ(test::firstFileStateDifference(*m, *before), nullptr);
}

// After a step edit FRel differs from 1; the file keeps the nominal focal length and f-number
// that the relative lengths refer to, so reading it back does not rescale the system.
TEST_F(SystemFile, HeaderKeepsTheNominalFocalLength)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    // Both values are 1.0125 times the nominal 1000 and 10, which Brennweite0 and OeffZahl0 still
    // hold.
    m->Brennweite = 1012.5;
    m->OeffZahl = 10.125;
    m->ObjWeite = -25.3; // two significant digits: -25
    m->DateiName = path("nominal.opt");
    test::FixedSettings settings;
    Speichern(*m, settings);
    const std::vector<std::string> lines = splitLines(readBytes(m->DateiName));
    EXPECT_EQ(lines[3].substr(0, 7), " 1000.0");
    EXPECT_EQ(lines[4].substr(0, 7), " 10.000");
    EXPECT_EQ(lines[11].substr(0, 10), "-2.5E+0001");

    UiHooks hooks;
    // Loading into the same model must bring Brennweite from 1012.5 back to 1000 and leave
    // Radius[1] at -2; a rescaling would show there.
    LadeDatei(*m, hooks);
    EXPECT_EQ(m->Brennweite0, 1000);
    EXPECT_EQ(m->Brennweite, 1000);
    EXPECT_EQ(m->OeffZahl0, 10);
    EXPECT_EQ(m->ObjWeite, -25);
    EXPECT_EQ(m->Radius[1], -2);
}

} // namespace
