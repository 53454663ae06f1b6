#include "engine/base/errors.h"
#include "engine/optics/glass.h"
#include "engine/initialize.h"
#include "engine/base/number_format.h"
#include "engine/files/system_file.h"
#include "tests/engine/file_state.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <memory>
#include <string>
#include <vector>

using namespace kv;
namespace fs = std::filesystem;

namespace {

const std::string kData = KV_TEST_DATA;

std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = std::min(bytes.find("\r\n", pos), bytes.size());
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The window effects in the order the reader causes them.
struct RecordingHooks : UiHooks {
    std::vector<std::string> calls;

    void setSysMassText(const std::string& text) override { calls.push_back("SysMassEdit " + text); }
    void markWavelengthDeviation(int row, int farbe, double lambda) override
    {
        calls.push_back("mark row " + fileInt(row, 0) + " colour " + fileInt(farbe, 0) + " " +
                        formatShortest(lambda, '.'));
    }
    void setCaption(const std::string& caption) override { calls.push_back("caption " + caption); }
    void runStart(Model& m) override { calls.push_back("Start with " + fileInt(m.AnzFl, 0) + " surfaces"); }
    void setSpiderText(const std::string& text) override { calls.push_back("SpiderEdit " + text); }
    void reloadEditorBuffers() override { calls.push_back("DataToBuf"); }
    void invalidateMainWindow() override { calls.push_back("invalidate"); }
};

struct Row {
    double radius, abstand, nRed, nGreen, nBlue, deform, winkel, grenz;
    const char* medium;
};

void setRow(Model& m, int i, const Row& r)
{
    m.Radius[i] = r.radius;
    m.Abstand[i] = r.abstand;
    m.Brechz[i][1] = r.nRed;
    m.Brechz[i][3] = r.nGreen;
    m.Brechz[i][2] = r.nBlue;
    m.Richtung[i] = r.nGreen > 0 ? 1 : -1;
    m.Deform[i] = r.deform;
    m.Winkel[i] = r.winkel;
    m.Grenz[i] = r.grenz;
    m.Medium[i] = r.medium;
}

void setKoef(Model& m, int i, std::array<double, 6> k)
{
    m.Koef1[i] = k[0];
    m.Koef2[i] = k[1];
    m.Koef3[i] = k[2];
    m.Koef4[i] = k[3];
    m.Koef5[i] = k[4];
    m.Koef6[i] = k[5];
}

// A cemented doublet of a power-series crown and a Sellmeier flint, an "n/L" plate and a
// corrector surface behind it, at the default wavelengths. Holds what reading
// lens_system.opt gives; the writer takes Winkel[0], the row lists and GrafMass itself.
std::unique_ptr<Model> lensSystem()
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->SysTitel = "Achromat mit Platte";
    m->SysAutor = "Pr\xFC" "fung";
    m->Brennweite = m->Brennweite0 = 800;
    m->OeffZahl = m->OeffZahl0 = 8;
    m->MaxWinkel = 0.75;
    m->AnzStreben = 3;
    m->AnzFl = 5;
    m->GrafMass = 1200;
    m->EPf = -0.0125;
    m->ObjWeite = -25;
    setRow(*m, 0, {1e12, 0.05, 1, 1, 1, 0, 3, 1.01, "Luft/Blende"});
    setRow(*m, 1, {0.6, 0.02, 1, 1, 1, 0, 0, 1.05, "Schott BK7"});
    setKoef(*m, 1, {2.2718929, -0.010108077, 0.010592509, 0.000208170, -0.000007647, 0.000000492});
    setRow(*m, 2, {-0.4, 0.01, 1, 1, 1, 0, 0, 1.05, "Sel F2"});
    setKoef(*m, 2, {1.345333590, 0.209073176, 0.937357162, 0.009977439, 0.047045077, 111.886764});
    setRow(*m, 3, {-1.5, 0.05, 1, 1, 1, -0.25, 2.5, 1.1, "Luft"});
    setRow(*m, 4, {1e12, 0.005, 1.4564, 1.4601, 1.4667, 0, 0, 1.05, "n/L Quarz"});
    setKoef(*m, 4, {1.4564, 1.4601, 1.4667, 0.6562725, 0.5461, 0.4861});
    setRow(*m, 5, {1e12, 0.9, 1, 1, 1, 0, 0, 1.2, "Luft"});
    RechneGlasformel(*m, 1);
    RechneGlasformel(*m, 2);
    m->Gruppe[3] = m->Gruppe[4] = true; // the plate's tilt group starts at surface 3
    m->Asph1[3] = 0.001;
    m->Asph2[3] = -0.02;
    m->Asph4[3] = 0.5;
    m->SchmidtFakt[5] = 1.0;
    m->Asph2[5] = -0.25;
    m->Asph3[5] = 0.0625;
    m->NeutrZone[5] = 0.866;
    m->NLAbwBlau[4] = true; // 0.4861 µm against 0.4358343 µm; green 0.5461 is within 0.001
    m->AnzSchmidt = 1;
    m->SchmidtListe[1] = 5;
    m->AnzFrei = 1;
    m->FreiListe[1] = 3;
    m->DescrMemo = {"Achromat aus BK7 und F2,", "dahinter eine Quarzplatte mit Schmidtfl\xE4" "che.", "", "Ende"};
    return m;
}

// A model whose every member that a system file holds has a value no file below carries.
std::unique_ptr<Model> staleModel()
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    for (int i = 0; i <= kMaxRow; ++i) {
        m->Radius[i] = m->Abstand[i] = m->Deform[i] = m->Winkel[i] = m->Grenz[i] = m->Richtung[i] = 7;
        m->Brechz[i] = {7, 7, 7, 7};
        m->Medium[i] = "alt";
        setKoef(*m, i, {7, 7, 7, 7, 7, 7});
        m->Asph1[i] = m->Asph2[i] = m->Asph3[i] = m->Asph4[i] = m->SchmidtFakt[i] = m->NeutrZone[i] = 7;
        m->Gruppe[i] = m->NLAbwRot[i] = m->NLAbwGruen[i] = m->NLAbwBlau[i] = true;
        m->SchmidtListe[i] = m->FreiListe[i] = 7;
    }
    m->SysTitel = m->SysAutor = "alt";
    m->Brennweite = m->Brennweite0 = m->OeffZahl = m->OeffZahl0 = m->MaxWinkel = 7;
    m->AnzStreben = 7;
    m->AnzFl = m->AnzSchmidt = m->AnzFrei = 7;
    m->GrafMass = m->EPf = m->ObjWeite = 7;
    m->Lambda = {0.7, 0.4, 0.5};
    m->DescrMemo = {"alt"};
    m->SystemGeaendert = false;
    return m;
}

// The members a system file holds, as the reader leaves them. The extras of every row are
// compared, beyond AnzFl too; Gruppe is cleared by every load.
void expectSameSystem(const Model& got, const Model& want)
{
    EXPECT_EQ(got.SysTitel, want.SysTitel);
    EXPECT_EQ(got.SysAutor, want.SysAutor);
    EXPECT_EQ(got.Brennweite, want.Brennweite0);
    EXPECT_EQ(got.Brennweite0, want.Brennweite0);
    EXPECT_EQ(got.OeffZahl, want.OeffZahl0);
    EXPECT_EQ(got.OeffZahl0, want.OeffZahl0);
    EXPECT_EQ(got.MaxWinkel, want.MaxWinkel);
    EXPECT_EQ(got.AnzStreben, want.AnzStreben);
    ASSERT_EQ(got.AnzFl, want.AnzFl);
    EXPECT_EQ(got.GrafMass, want.GrafMass);
    EXPECT_EQ(got.EPf, want.EPf);
    EXPECT_EQ(got.ObjWeite, want.ObjWeite);
    EXPECT_EQ(got.Lambda, want.Lambda);
    for (int i = 0; i <= want.AnzFl; ++i) {
        SCOPED_TRACE("row " + fileInt(i, 0));
        EXPECT_EQ(got.Radius[i], want.Radius[i]);
        EXPECT_EQ(got.Abstand[i], want.Abstand[i]);
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(got.Brechz[i][c], want.Brechz[i][c]) << "colour " << c;
        EXPECT_EQ(got.Richtung[i], want.Richtung[i]);
        EXPECT_EQ(got.Deform[i], want.Deform[i]);
        EXPECT_EQ(got.Winkel[i], want.Winkel[i]);
        EXPECT_EQ(got.Grenz[i], want.Grenz[i]);
        EXPECT_EQ(got.Medium[i], want.Medium[i]);
        if (got.Medium[i] != "Luft" && got.Medium[i] != "Luft/Blende") {
            EXPECT_EQ(got.Koef1[i], want.Koef1[i]);
            EXPECT_EQ(got.Koef2[i], want.Koef2[i]);
            EXPECT_EQ(got.Koef3[i], want.Koef3[i]);
            EXPECT_EQ(got.Koef4[i], want.Koef4[i]);
            EXPECT_EQ(got.Koef5[i], want.Koef5[i]);
            EXPECT_EQ(got.Koef6[i], want.Koef6[i]);
        }
    }
    for (int i = 0; i <= kMaxRow; ++i) {
        SCOPED_TRACE("extras of row " + fileInt(i, 0));
        EXPECT_EQ(got.Asph1[i], want.Asph1[i]);
        EXPECT_EQ(got.Asph2[i], want.Asph2[i]);
        EXPECT_EQ(got.Asph3[i], want.Asph3[i]);
        EXPECT_EQ(got.Asph4[i], want.Asph4[i]);
        EXPECT_EQ(got.SchmidtFakt[i], want.SchmidtFakt[i]);
        EXPECT_EQ(got.NeutrZone[i], want.NeutrZone[i]);
        EXPECT_EQ(got.NLAbwRot[i], want.NLAbwRot[i]);
        EXPECT_EQ(got.NLAbwGruen[i], want.NLAbwGruen[i]);
        EXPECT_EQ(got.NLAbwBlau[i], want.NLAbwBlau[i]);
        EXPECT_FALSE(got.Gruppe[i]);
    }
    EXPECT_EQ(got.AnzSchmidt, want.AnzSchmidt);
    EXPECT_EQ(got.AnzFrei, want.AnzFrei);
    for (int n = 1; n <= want.AnzSchmidt; ++n) EXPECT_EQ(got.SchmidtListe[n], want.SchmidtListe[n]);
    for (int n = 1; n <= want.AnzFrei; ++n) EXPECT_EQ(got.FreiListe[n], want.FreiListe[n]);
    EXPECT_EQ(got.DescrMemo, want.DescrMemo);
    EXPECT_TRUE(got.SystemGeaendert);
}

// Every test runs in the locale of its environment (C, or de_DE.UTF-8 for the second
// registration) and in a folder of its own.
class SystemFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::locale::global(std::locale(""));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("kv_system_file_" + std::string(info->name()) + "_" + fileInt(getpid(), 0));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::locale::global(std::locale::classic());
        fs::remove_all(dir_);
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(SystemFile, RunsInTheLocaleOfItsEnvironment)
{
    const char* all = std::getenv("LC_ALL");
    const bool german = all != nullptr && std::strncmp(all, "de_DE", 5) == 0;
    EXPECT_STREQ(std::localeconv()->decimal_point, german ? "," : ".");
}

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
        writeBytes(path("lens_system.opt"), f.bytes);
        auto m = staleModel();
        m->DateiName = path("lens_system.opt");
        RecordingHooks hooks;
        LadeDatei(*m, hooks);
        expectSameSystem(*m, *want);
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
    const struct {
        const char* fault;
        int line;                // 1-based line to change, or the number of lines to keep
        const char* from;        // nullptr: keep only `line` lines
        const char* to;
        const char* message;     // after the file name
    } cases[] = {
        {"no column header", 14, "Radius", "Kurve", " is no Kestrovalin data file"},
        {"a token that is no number", 17, "0.6000000", "0.6O00000", ", line 17: \"0.6O00000\" is not a number"},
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
            ASSERT_NE(at, std::string::npos);
            l.replace(at, std::strlen(c.from), c.to);
        }
        const std::string name = path("bad.opt");
        writeBytes(name, joinLines(lines));

        auto m = staleModel();
        m->DateiName = name;
        const auto before = std::make_unique<Model>(*m);
        RecordingHooks hooks;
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

TEST_F(SystemFile, AirNamedNLHasNoDeviationMarks)
{
    std::vector<std::string> lines = splitLines(readBytes(kData + "/lens_system.opt"));
    lines[19].replace(lines[19].find("n/L Quarz   "), 12, "L   Luft n/L");
    writeBytes(path("air.opt"), joinLines(lines));
    auto m = staleModel();
    m->DateiName = path("air.opt");
    RecordingHooks hooks;
    LadeDatei(*m, hooks);
    EXPECT_EQ(m->Medium[4], "L   Luft n/L");
    EXPECT_EQ(m->Koef6[4], 0.4861);
    EXPECT_FALSE(m->NLAbwBlau[4]);
    EXPECT_EQ(hooks.calls.at(1), "caption Kestrovalin - air");
}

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

TEST_F(SystemFile, TextsLoseTrailingBlanksAndKeepLeadingOnes)
{
    std::vector<std::string> lines = splitLines(readBytes(kData + "/lens_system.opt"));
    lines[0] = "  Titel \t ";
    lines[1] = " Autor  ";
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
    setKoef(*m, 1, {1, 0, 0, 0.01, 0.02, 12345.678});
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

// After a step edit FRel differs from 1; the file keeps the nominal focal length and f-number
// that the relative lengths refer to, so reading it back does not rescale the system.
TEST_F(SystemFile, HeaderKeepsTheNominalFocalLength)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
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
    LadeDatei(*m, hooks);
    EXPECT_EQ(m->Brennweite0, 1000);
    EXPECT_EQ(m->Brennweite, 1000);
    EXPECT_EQ(m->OeffZahl0, 10);
    EXPECT_EQ(m->ObjWeite, -25);
    EXPECT_EQ(m->Radius[1], -2);
}

class SystemFileSaveFailure : public SystemFile {
protected:
    // An old file with a content of its own, and a model to save over it.
    void SetUp() override
    {
        SystemFile::SetUp();
        m_ = lensSystem();
        m_->DateiName = path("old.opt");
        writeBytes(m_->DateiName, kOld);
    }
    void expectFailureKeepsOldFile()
    {
        EXPECT_THROW(Speichern(*m_, settings_), FileError);
        EXPECT_EQ(readBytes(m_->DateiName), kOld);
        EXPECT_FALSE(fs::exists(m_->DateiName + ".kvtmp"));
    }

    static constexpr const char* kOld = "the old file\r\n";
    std::unique_ptr<Model> m_;
    test::FixedSettings settings_;
};

TEST_F(SystemFileSaveFailure, WriteErrorKeepsTheOldFile)
{
    // A file size limit below the system file's size: the write fails at the flush.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    expectFailureKeepsOldFile();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(SystemFileSaveFailure, RenameErrorKeepsTheTarget)
{
    // A folder of that name cannot be replaced by a file.
    m_->DateiName = path("folder.opt");
    fs::create_directory(m_->DateiName);
    EXPECT_THROW(Speichern(*m_, settings_), FileError);
    EXPECT_TRUE(fs::is_directory(m_->DateiName));
    EXPECT_FALSE(fs::exists(m_->DateiName + ".kvtmp"));
}

TEST_F(SystemFileSaveFailure, MissingFolderRaisesFileError)
{
    m_->DateiName = path("no/such/folder.opt");
    EXPECT_THROW(Speichern(*m_, settings_), FileError);
    EXPECT_FALSE(fs::exists(path("no")));
}

} // namespace
