#include "engine/files/glass_catalog.h"

#include "engine/base/errors.h"
#include "tests/engine/file_bytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Glasdaten.txt, written by hand after the file's column table: a quartz given by three indices
// and their wavelengths, BK7 by the power series, N-BK7 and N-F2 by Sellmeier (the makers'
// published coefficients, 9 decimals); ne and ve published, PF'e only shown.
const std::string kKatalog = KV_TEST_DATA "/Glasdaten.txt";

// Cuts off the title line, the one that carries the date of saving, so that the rest can be
// compared between files of different dates. The text must contain a CR LF.
std::string fromLine2(const std::string& bytes) { return bytes.substr(bytes.find("\r\n") + 2); }

// Removes blanks at both ends, no tabs or line ends.
std::string trim(const std::string& s)
{
    // For "  123456  " the first non-blank is at 2 and the last at 7, which gives 6 characters. A
    // text of blanks only has no first position, and substr would throw on npos, hence the
    // separate case.
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A folder that lives as long as its object and goes with all its content, also when an assertion
// leaves the test early.
class TempDir {
public:
    // The process id keeps test programs running at the same time apart, the counter keeps folders
    // within one program apart.
    TempDir() : path_(fs::temp_directory_path() / ("kv_glass_" + std::to_string(::getpid()) + "_" + std::to_string(++n_)))
    {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    // Shared by all instances: a test that holds two folders at once gets two different names.
    static inline int n_ = 0;
    fs::path path_;
};

TEST(GlassCatalog, TheHandWrittenCatalogueReadsFieldByField)
{
    const GlasKatalog k = LadeKatalog(kKatalog);
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(k.eintraege().size(), 4u);
    const KatalogEintrag& bk7 = k.eintraege()[2];
    EXPECT_EQ(bk7.dateiZeile, 5);
    EXPECT_EQ(bk7.anzeige, "517642.251 S     N-BK7         Sel       1.51872   63.96      0.4606");
    EXPECT_EQ(bk7.zeile.substr(0, 68), bk7.anzeige);

    const GlasEintrag g = ZerlegeEintrag(bk7);
    EXPECT_EQ(g.code, "517642.251 ");                 // the 11-character window
    EXPECT_EQ(g.typ, "S     N-BK7         Sel ");     // 24 characters: the blank after the type
    EXPECT_EQ(g.ne, 1.51872);
    EXPECT_EQ(g.ve, 63.96);
    EXPECT_EQ(g.pfe, 0.4606);
    const std::array<double, 6> koef = {1.03961212, 0.231792344, 1.01046945, 0.006000699, 0.020017914, 103.560653};
    EXPECT_EQ(g.koef, koef);

    const GlasEintrag quarz = ZerlegeEintrag(k.eintraege()[0]);
    EXPECT_EQ(quarz.typ, "L     Quarz         n/L ");
    EXPECT_EQ(quarz.koef[5], 0.4861);
    const GlasEintrag potenz = ZerlegeEintrag(k.eintraege()[1]);
    EXPECT_EQ(potenz.koef[1], -0.010108077);
    EXPECT_EQ(potenz.koef[5], 0.000000492);
}

TEST(GlassCatalog, AnUntouchedCatalogueIsWrittenBackByteForByte)
{
    const std::string file = test::readBytes(kKatalog);
    const std::string written = KatalogInhalt(LadeKatalog(kKatalog), "24.12.2026");
    EXPECT_EQ(written.substr(0, written.find("\r\n")),
              "Glas-Datei mit Dispersions-Koeffizienten ab Kestrovalin V5.1 - Stand: 24.12.2026");
    EXPECT_EQ(fromLine2(written), fromLine2(file));
}

TEST(GlassCatalog, ReadingSortsSkipsEmptyLinesAndIgnoresTheHeader)
{
    const std::string text = "anything\r\nwhatever\r\n"
                             "b 2\r\n"
                             "\r\n"
                             "   \r\n"
                             "A 3\n" // a line ended by LF alone
                             "a 1\r\n"
                             "C 4";  // the last line without its end
    const GlasKatalog k = LiesKatalog(text);
    std::vector<std::string> order;
    for (const KatalogEintrag& e : k.eintraege()) order.push_back(e.zeile);
    // Letters compare without case: "a 1" before "A 3".
    EXPECT_EQ(order, (std::vector<std::string>{"a 1", "A 3", "b 2", "C 4"}));
    // Skipped lines count too: "a 1" is the seventh line of the text although it is only the
    // fourth entry in it.
    EXPECT_EQ(k.eintraege()[0].dateiZeile, 7);
    EXPECT_TRUE(LiesKatalog("title\r\nheader\r\n").eintraege().empty());
    EXPECT_TRUE(LiesKatalog("").eintraege().empty());
}

TEST(GlassCatalog, InsertSortsReplaceKeepsThePlace)
{
    // The list grows from b, d to b, c, d and then A, b, c, d; both calls return the index at
    // which the entry landed.
    GlasKatalog k = LiesKatalog("t\r\nh\r\nb\r\nd\r\n");
    EXPECT_EQ(k.einfuegen({"c", "c line", 0}), 1);
    EXPECT_EQ(k.einfuegen({"A", "A line", 0}), 0);
    // A changed entry stays where it was, though its text sorts first now.
    EXPECT_EQ(k.ersetzen(3, {"0", "0 line", 0}), 3);
    // Replacing with no entry selected adds at the end.
    EXPECT_EQ(k.ersetzen(-1, {"B", "B line", 0}), 4);
    std::vector<std::string> order;
    for (const KatalogEintrag& e : k.eintraege()) order.push_back(e.anzeige);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "b", "c", "0", "B"}));
}

TEST(GlassCatalog, BuiltLinesStandInTheirColumnsAndReadBack)
{
    const struct {
        const char *code, *typ;
        double ne, ve, pfe;
        std::array<double, 6> koef;
        const char* neText;
        const char* veText;
        const char* pfeText;
        const char* c3Text;
    } cases[] = {
        {"517642.251", "S     N-BK7 xxxxxxx Sel", 1.51872, 63.96, 0.4606,
         {1.03961212, 0.231792344, 1.01046945, 0.00600069867, 0.0200179144, 103.560653}, "1.51872", "63.96", "0.4606",
         "103.560653000"},
        // A short type is padded to its column; a ve of 8.5 gets a third decimal zero.
        {"1", "S N-X Sel", 1.5, 8.5, 0.5, {-1.5, 0, 0.25, 1e-12, -0.001, 2}, "1.50000", "8.500", "0.5000",
         "2.0000000000"},
        // Blanks around code and type are not kept.
        {"  123456  ", "  L Luft n/L  ", 1, 10, 0.25, {1, 1, 1, 0.6562725, 0.546074, 0.4358343}, "1.00000", "10.00",
         "0.2500", "0.4358343000"},
    };
    for (const auto& c : cases) {
        // Each case is built into a line, checked column by column, then taken apart again and
        // compared with the input.
        const KatalogEintrag e = BaueEintrag(c.code, c.typ, c.ne, c.ve, c.pfe, c.koef);
        const std::string& z = e.zeile;
        EXPECT_EQ(z.substr(0, e.anzeige.size()), e.anzeige);
        EXPECT_EQ(e.anzeige.size(), 68u) << c.typ; // 11 + 23 + 7 + 7 + 3 + 5 + 6 + 6
        EXPECT_EQ(z.substr(41, 7), c.neText) << c.typ;  // columns 42-48
        EXPECT_EQ(z.substr(51, 5), c.veText) << c.typ;  // 52-56
        EXPECT_EQ(z.substr(62, 6), c.pfeText) << c.typ; // 63-68
        EXPECT_EQ(z.substr(156), c.c3Text) << c.typ;    // from 157
        EXPECT_EQ(z.substr(34, 7), "       ");
        const GlasEintrag g = ZerlegeEintrag(e);
        // Trimmed on both sides, since the fields read back carry their padding and the third case
        // has blanks in its input.
        EXPECT_EQ(trim(g.code), trim(c.code));
        EXPECT_EQ(trim(g.typ), trim(c.typ));
        // The 23 columns of the type plus the first of the seven blanks checked above.
        EXPECT_EQ(g.typ.size(), 24u);
        EXPECT_EQ(g.ne, c.ne);
        EXPECT_EQ(g.ve, c.ve);
        EXPECT_EQ(g.pfe, c.pfe);
        // Half a unit of the ninth decimal: 0.00600069867 is written as 0.006000699, and 1e-12
        // comes back as 0.
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(g.koef[k], c.koef[k], 5e-10) << c.typ << " " << k;
    }
    // The published N-BK7 coefficients keep nine decimals.
    const GlasEintrag g = ZerlegeEintrag(BaueEintrag("517642.251", "S N-BK7 Sel", 1.51872, 63.96, 0.4606,
                                                     {0, 0, 0, 0.00600069867, 0.0200179144, 0}));
    EXPECT_EQ(g.koef[3], 0.006000699);
    EXPECT_EQ(g.koef[4], 0.020017914);
}

TEST(GlassCatalog, FieldsThatWouldNotReadBackAreRefusedByName)
{
    const std::array<double, 6> k = {1, 1, 1, 1, 1, 1};
    const struct {
        const char *code, *typ;
        double ne, ve, pfe;
        int koef; // the coefficient set to `wert`, -1 none
        double wert;
        const char* field;
    } cases[] = {
        {"12345678901", "S N Sel", 1.5, 60, 0.5, -1, 0, "Code"},
        {"   ", "S N Sel", 1.5, 60, 0.5, -1, 0, "Code"},
        {"1", "S N-BK7 with a long name", 1.5, 60, 0.5, -1, 0, "Source Type Calc"}, // 24 characters
        {"1", "", 1.5, 60, 0.5, -1, 0, "Source Type Calc"},
        // A line feed would make two lines of the entry; the blanks around a field are dropped,
        // a control character inside it is refused.
        {"1234\n56", "S N Sel", 1.5, 60, 0.5, -1, 0, "Code"},
        {"1", "S N-BK7\nSel", 1.5, 60, 0.5, -1, 0, "Source Type Calc"},
        {"1", "S N-BK7\tSel", 1.5, 60, 0.5, -1, 0, "Source Type Calc"},
        {"1", "S N Sel", 10, 60, 0.5, -1, 0, "ne"},
        {"1", "S N Sel", -1.5, 60, 0.5, -1, 0, "ne"},
        {"1", "S N Sel", 1.5, 100, 0.5, -1, 0, "ve"},
        {"1", "S N Sel", 1.5, 60, 1e7, -1, 0, "PF'e"},
        {"1", "S N Sel", 1.5, 60, 0.5, 0, 1000.5, "B1"}, // "1000.50000000": 13 characters
        {"1", "S N Sel", 1.5, 60, 0.5, 4, -100.25, "C2"},
        {"1", "S N Sel", 1.5, 60, 0.5, 5, 12345.6, "C3"},
    };
    for (const auto& c : cases) {
        std::array<double, 6> koef = k;
        if (c.koef >= 0) koef[c.koef] = c.wert;
        try {
            BaueEintrag(c.code, c.typ, c.ne, c.ve, c.pfe, koef);
            ADD_FAILURE() << c.field << " taken";
        } catch (const KatalogFehler& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ":", 0), 0u) << e.what();
        }
    }
    // The last column takes 13 characters.
    EXPECT_NO_THROW(BaueEintrag("1", "S N Sel", 1.5, 60, 0.5, {1, 1, 1, 1, 1, 123.456789}));
}

TEST(GlassCatalog, ALineThatIsNoNumberNamesLineAndField)
{
    // Reading the text accepts the bad number; the error comes only when the entry is taken apart.
    const GlasKatalog k = LiesKatalog("t\r\nh\r\n517642.251 S     N-BK7         Sel       1.51872   63.9x      0.4606\r\n");
    try {
        ZerlegeEintrag(k.eintraege()[0]);
        ADD_FAILURE();
    } catch (const KatalogFehler& e) {
        EXPECT_EQ(std::string(e.what()), "Glasdaten.txt, line 3: ve '63.9x' is not a number.");
    }
    // A line that ends early lacks its coefficients.
    const GlasKatalog kurz = LiesKatalog("t\r\nh\r\n517642.251 S     N-BK7         Sel       1.51872   63.96\r\n");
    EXPECT_THROW(ZerlegeEintrag(kurz.eintraege()[0]), KatalogFehler);
}

TEST(GlassCatalog, TheFileIsFoundInTheCurrentFolderThenInTheStartFolder)
{
    TempDir current, start;
    const fs::path inCurrent = current.path() / "Glasdaten.txt";
    const fs::path inStart = start.path() / "Glasdaten.txt";
    // Found in neither folder, the result is an empty path.
    EXPECT_EQ(FindeKatalog(current.path().string(), start.path().string()), "");
    // The unnamed stream closes at the end of the statement, so the file exists before the next
    // search. Its content is no catalogue; being there is enough.
    std::ofstream(inStart) << "x";
    EXPECT_EQ(FindeKatalog(current.path().string(), start.path().string()), inStart.string());
    std::ofstream(inCurrent) << "x";
    EXPECT_EQ(FindeKatalog(current.path().string(), start.path().string()), inCurrent.string());
}

TEST(GlassCatalog, SavedThroughATemporaryFileAndReadBack)
{
    TempDir dir;
    const fs::path file = dir.path() / "Glasdaten.txt";
    GlasKatalog k = LadeKatalog(kKatalog);
    k.einfuegen(BaueEintrag("487704.239", "S N-FK5 Sel", 1.48914, 70.23, 0.4580, {1, 0.2, 0.9, 0.006, 0.02, 100}));
    SpeichereKatalog(file.string(), k, "1.1.2027");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) files.push_back(entry.path());
    // The folder must hold the catalogue alone, so the temporary file is gone after the save.
    EXPECT_EQ(files, std::vector<fs::path>{file});
    const GlasKatalog back = LadeKatalog(file.string());
    ASSERT_EQ(back.eintraege().size(), 5u);
    // Code 487704.239 sorts to index 1, both when inserted and when the saved file is read again.
    EXPECT_EQ(back.eintraege()[1].zeile, k.eintraege()[1].zeile);
    EXPECT_EQ(ZerlegeEintrag(back.eintraege()[1]).ne, 1.48914);

    EXPECT_THROW(SpeichereKatalog((dir.path() / "missing" / "Glasdaten.txt").string(), k, "1.1.2027"), FileError);
    EXPECT_THROW(LadeKatalog((dir.path() / "missing.txt").string()), FileError);
}

} // namespace
} // namespace kv
