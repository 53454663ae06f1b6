#pragma once
// What the system-file tests share: byte and line helpers, the recording hooks, the lens
// system of tests/engine/data/lens_system.opt, a model full of stale values, the comparison of
// what a file holds, and a fixture that runs every test in a folder of its own.
#include "engine/base/errors.h"
#include "engine/optics/glass.h"
#include "engine/initialize.h"
#include "engine/base/number_format.h"
#include "engine/files/system_file.h"
#include "engine/model/coefficients.h"
#include "tests/engine/file_state.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/file_bytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {

namespace fs = std::filesystem;

inline const std::string kData = KV_TEST_DATA;

inline std::vector<std::string> splitLines(const std::string& bytes)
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

inline std::string joinLines(const std::vector<std::string>& lines)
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

inline void setRow(Model& m, int i, const Row& r)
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

// A cemented doublet of a power-series crown and a Sellmeier flint, an "n/L" plate and a
// corrector surface behind it, at the default wavelengths. Holds what reading
// lens_system.opt gives; the writer takes Winkel[0], the row lists and GrafMass itself.
inline std::unique_ptr<Model> lensSystem()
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
    SetzeKoef(*m, 1, {2.2718929, -0.010108077, 0.010592509, 0.000208170, -0.000007647, 0.000000492});
    setRow(*m, 2, {-0.4, 0.01, 1, 1, 1, 0, 0, 1.05, "Sel F2"});
    SetzeKoef(*m, 2, {1.345333590, 0.209073176, 0.937357162, 0.009977439, 0.047045077, 111.886764});
    setRow(*m, 3, {-1.5, 0.05, 1, 1, 1, -0.25, 2.5, 1.1, "Luft"});
    setRow(*m, 4, {1e12, 0.005, 1.4564, 1.4601, 1.4667, 0, 0, 1.05, "n/L Quarz"});
    SetzeKoef(*m, 4, {1.4564, 1.4601, 1.4667, 0.6562725, 0.5461, 0.4861});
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
inline std::unique_ptr<Model> staleModel()
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    for (int i = 0; i <= kMaxRow; ++i) {
        m->Radius[i] = m->Abstand[i] = m->Deform[i] = m->Winkel[i] = m->Grenz[i] = m->Richtung[i] = 7;
        m->Brechz[i] = {7, 7, 7, 7};
        m->Medium[i] = "alt";
        SetzeKoef(*m, i, {7, 7, 7, 7, 7, 7});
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
inline void expectSameSystem(const Model& got, const Model& want)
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

} // namespace kv::test
