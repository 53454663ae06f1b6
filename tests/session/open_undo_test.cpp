// "Öffnen" as a whole: a file the reader takes opens with its caption, its settings and Start;
// when Start cannot compute what the reader took, the open is undone: the model with its flags,
// the caption and the settings the open wrote, without an edit of the settings.
#include "tests/session/session_fixture.h"

#include "engine/base/errors.h"
#include "tests/engine/file_bytes.h"
#include "tests/engine/file_state.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace kv::test {
namespace {

using E = Einstellungen;

const std::string kLensFile = KV_TEST_DATA "/lens_system.opt";
const std::string kDoubletFile = KV_TEST_DATA "/cemented_doublet.opt";

struct CaptionViews final : MainView {
    std::vector<std::string> captions;
    void showCaption(const std::string& caption) override { captions.push_back(caption); }
};

class OpenUndo : public SessionTest {
protected:
    OpenUndo()
    {
        session.views().main = &captions;
        commands().create();
        session.start();
        session.system().openSystem(kLensFile);
        // The user changes the settings that an open writes.
        commands().change(&E::SysMassEdit, "900");
        commands().change(&E::SpiderEdit, "5");
        commands().change(&E::ZoneDirGroup, 0);
        model().SystemGeaendert = false;
        before = std::make_unique<Model>(model());
        captions.captions.clear();
    }
    ~OpenUndo() override { std::filesystem::remove(unplaceable); }

    // lens_system.opt with a layout scale of 1e300: the reader takes it, but no vertex behind
    // surface 1 has a pixel position any more.
    std::string unplaceableFile()
    {
        std::string bytes = readBytes(kLensFile);
        const std::string scale = "   1200        Grafik";
        const auto at = bytes.find(scale);
        EXPECT_NE(at, std::string::npos);
        bytes.replace(at, scale.size(), "  1E300        Grafik");
        writeBytes(unplaceable, bytes);
        return unplaceable;
    }

    void expectTheOpenUndone()
    {
        const Model& m = model();
        EXPECT_EQ(firstFileStateDifference(m, *before), nullptr);
        // What Start had changed before it failed, and the flags.
        EXPECT_EQ(m.LayoutMass, before->LayoutMass);
        EXPECT_EQ(m.Raster.Generation, before->Raster.Generation);
        EXPECT_EQ(m.MarkWinkel, before->MarkWinkel);
        EXPECT_EQ(m.Layout.ScheitelX, before->Layout.ScheitelX);
        EXPECT_EQ(m.OptGeaendert, before->OptGeaendert);
        EXPECT_EQ(m.LambdaGeaendert, before->LambdaGeaendert);
        EXPECT_EQ(session.caption(), "Kestrovalin - lens_system");
        ASSERT_FALSE(captions.captions.empty());
        EXPECT_EQ(captions.captions.back(), "Kestrovalin - lens_system");
        EXPECT_EQ(settings().SysMassEdit, "900");
        EXPECT_EQ(settings().SpiderEdit, "5");
        EXPECT_EQ(settings().ZoneDirGroup, 0);
    }

    CaptionViews captions;
    std::unique_ptr<Model> before;
    // Of this process only: the tests of this fixture run side by side, each removing it.
    const std::string unplaceable =
        (std::filesystem::temp_directory_path() / ("kv_unplaceable_" + std::to_string(::getpid()) + ".opt")).string();
};

TEST_F(OpenUndo, AFileThatOpensGivesItsCaptionAndItsSettings)
{
    EXPECT_EQ(session.caption(), "Kestrovalin - lens_system");
    session.system().openSystem(kDoubletFile);
    EXPECT_EQ(session.caption(), "Kestrovalin - cemented_doublet");
    EXPECT_EQ(captions.captions, std::vector<std::string>{"Kestrovalin - cemented_doublet"});
    EXPECT_EQ(model().DateiName, kDoubletFile);
    EXPECT_TRUE(model().SystemGeaendert);
    // Start wrote "+wmax" over the user's choice.
    EXPECT_EQ(settings().ZoneDirGroup, 2);
}

TEST_F(OpenUndo, ASystemStartCannotComputeIsNotOpened)
{
    const std::string bad = unplaceableFile();
    try {
        session.system().openSystem(bad);
        ADD_FAILURE() << "opened";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(std::string(e.what()), bad + ": the system cannot be computed (Ungültige Gleitkommaoperation)");
    }
    expectTheOpenUndone();
}

TEST_F(OpenUndo, AStartThatFailsOnASettingUndoesTheOpenToo)
{
    commands().change(&E::RadStepEdit, "abc");
    before = std::make_unique<Model>(model());
    EXPECT_THROW(session.system().openSystem(kDoubletFile), ConversionError);
    expectTheOpenUndone();
    EXPECT_EQ(model().DateiName, kLensFile);
}

} // namespace
} // namespace kv::test
