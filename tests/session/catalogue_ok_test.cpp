// The glass catalogue's OK for each of its errands: the file in the catalogue's own mode, the
// editor's current row, an assistant's glass slot; and Cancel in the catalogue's own mode.
#include "tests/session/session_fixture.h"

#include "engine/base/errors.h"
#include "tests/engine/file_bytes.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using Errand = CatalogueCommands::Errand;
using OkResult = CatalogueCommands::OkResult;

// The editor as the catalogue's OK finds it.
struct RecordingEditor final : EditorView {
    bool open = false;
    EditorFelder shown;
    std::vector<int> marked; // the colours of the wavelength fields turned red

    bool isOpen() override { return open; }
    EditorFelder fields() override { return shown; }
    void showFields(const EditorFelder& f) override { shown = f; }
    void markWavelength(int farbe, std::optional<double>) override { marked.push_back(farbe); }
};

struct DatedEnvironment final : Environment {
    std::string today() override { return "04.01.2027"; }
};

class CatalogueOk : public SessionTest {
protected:
    CatalogueOk() : folder(fs::temp_directory_path() / ("kv_catalogue_ok_" + std::to_string(::getpid())))
    {
        fs::create_directories(folder);
        fs::copy_file(KV_TEST_DATA "/Glasdaten.txt", file(), fs::copy_options::overwrite_existing);
        session.setEnvironment(dated);
        Views& v = session.views();
        v.editor = &editor;
        session.editor().create();
        session.editor().shown(); // the default mirror, on tab 1
        EXPECT_TRUE(catalogue().read(folder.string()));
    }
    ~CatalogueOk() override { fs::remove_all(folder); }

    CatalogueCommands& catalogue() { return session.catalogue(); }
    fs::path file() const { return folder / "Glasdaten.txt"; }
    // The fields of the entry whose line holds `name`.
    GlasEintrag glass(const std::string& name)
    {
        for (const KatalogEintrag& e : catalogue().katalog().eintraege())
            if (e.zeile.find(" " + name + " ") != std::string::npos) return ZerlegeEintrag(e);
        ADD_FAILURE() << name;
        return {};
    }

    const fs::path folder;
    DatedEnvironment dated;
    RecordingEditor editor;
};

TEST_F(CatalogueOk, InItsOwnModeWritesTheFileOnlyWhenAnEntryChanged)
{
    const std::string before = readBytes(file());
    EXPECT_EQ(catalogue().ok(Errand::None, 0, std::nullopt), OkResult::StaysOpen);
    EXPECT_EQ(catalogue().ok(Errand::Editing, 0, std::nullopt), OkResult::Closes);
    EXPECT_EQ(readBytes(file()), before);

    // N-FK5 sorts between quartz (458678) and the BK7 glasses (517642).
    const int index = catalogue().changeEntry(
        BaueEintrag("487704.239", "S     N-FK5  Sel", 1.48914, 70.23, 0.458,
                    {0.844309338, 0.344147824, 0.910790213, 0.004758283, 0.014928501, 97.8600293}),
        true, -1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(readBytes(file()), before); // only OK writes
    EXPECT_EQ(catalogue().ok(Errand::Editing, 0, std::nullopt), OkResult::Closes);
    const std::string after = readBytes(file());
    EXPECT_EQ(after.substr(0, after.find("\r\n")),
              "Glas-Datei mit Dispersions-Koeffizienten ab Kestrovalin V5.1 - Stand: 04.01.2027");
    EXPECT_EQ(LadeKatalog(file().string()).eintraege().size(), 5u);
    EXPECT_EQ(ZerlegeEintrag(LadeKatalog(file().string()).eintraege()[1]).typ.substr(0, 11), "S     N-FK5");

    // Written, the entries are as last written: Cancel has nothing to put back.
    EXPECT_FALSE(catalogue().cancel(Errand::Editing));
}

TEST_F(CatalogueOk, CancelPutsBackTheEntriesOnlyInItsOwnMode)
{
    const GlasKatalog read = catalogue().katalog();
    catalogue().changeEntry(catalogue().katalog().eintraege()[3], false, 0); // N-F2's line over quartz
    EXPECT_FALSE(catalogue().cancel(Errand::Editor));
    EXPECT_FALSE(catalogue().katalog() == read);
    EXPECT_TRUE(catalogue().cancel(Errand::Editing));
    EXPECT_TRUE(catalogue().katalog() == read);
}

TEST_F(CatalogueOk, AFileNotFoundAtStartUpIsNotWritten)
{
    fs::remove(file());
    Session other;
    other.model().StartVerz = folder.string();
    EXPECT_FALSE(other.catalogue().read(folder.string()));
    other.catalogue().changeEntry(KatalogEintrag{"a", "a", 0}, true, -1);
    EXPECT_THROW(other.catalogue().ok(Errand::Editing, 0, std::nullopt), FileError);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(CatalogueOk, GivesTheGlassToTheShownEditorsRow)
{
    // Closed, the editor gets nothing, and the catalogue closes.
    EXPECT_EQ(catalogue().ok(Errand::Editor, 0, glass("N-BK7")), OkResult::Closes);
    EXPECT_EQ(session.editor().puffer().BufBrechz[1][3], -1);

    editor.open = true;
    EXPECT_EQ(catalogue().ok(Errand::Editor, 0, std::nullopt), OkResult::NoGlassChosen);
    EXPECT_EQ(catalogue().ok(Errand::Editor, 0, glass("N-BK7")), OkResult::Closes);
    // N-BK7 at the system's e line 546.074 nm has the index its line gives, 1.51872; row 1
    // lies after the mirror, so the index takes its sign.
    const EditorPuffer& p = session.editor().puffer();
    EXPECT_NEAR(p.BufBrechz[1][3], -1.51872, 2e-5);
    EXPECT_EQ(editor.shown.MediumEdit.substr(0, 11), "S     N-BK7");
    EXPECT_TRUE(editor.marked.empty());

    // Quartz is given by its indices at 656.2725, 546.1 and 486.1 nm: the system's red and
    // green lie within 1 nm of them, its blue 435.8343 nm does not, so the blue field turns red
    // and the row keeps the glass's own blue wavelength.
    EXPECT_EQ(catalogue().ok(Errand::Editor, 0, glass("Quarz")), OkResult::Closes);
    EXPECT_EQ(editor.marked, std::vector<int>{2});
    EXPECT_EQ(p.BufLambdaKurz[1], 0.4861);
    EXPECT_EQ(p.BufBrechz[1][2], -1.4667);
}

TEST_F(CatalogueOk, FillsTheSlotOfTheAssistantThatAskedWhileItWaits)
{
    Model& m = model();
    m.AchrOffen = true;
    EXPECT_EQ(catalogue().ok(Errand::Slot, 2, glass("N-BK7")), OkResult::Closes); // nobody waits
    EXPECT_TRUE(m.SynthGlas[2].empty());

    m.SynthModus = true;
    EXPECT_EQ(catalogue().ok(Errand::Slot, 2, std::nullopt), OkResult::NoGlassChosen);
    EXPECT_EQ(catalogue().ok(Errand::Slot, 2, glass("N-BK7")), OkResult::SlotFilled);
    // N-BK7 at the achromat's C' 643.85, F' 479.99 and e 546.07 nm, without sign.
    EXPECT_NEAR(m.SynthBrechz[2][1], 1.51472, 2e-5);
    EXPECT_NEAR(m.SynthBrechz[2][2], 1.52283, 2e-5);
    EXPECT_NEAR(m.SynthBrechz[2][3], 1.51872, 2e-5);
    EXPECT_EQ(m.SynthGlas[2].substr(0, 11), "S     N-BK7");
}

} // namespace
} // namespace kv::test
