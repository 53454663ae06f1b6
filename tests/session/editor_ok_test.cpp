// The system-data editor's OK: all of it or nothing. A good OK commits the fields, the focal-
// length update and the description and recomputes; a field that is no number, a system the
// main window's check refuses, or a recomputation that fails leaves the model, the buffers and
// the windows as they were.
#include "tests/session/session_fixture.h"

#include "engine/base/errors.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kv::test {
namespace {

// The editor and the description window as the session tells them.
struct RecordingEditor final : EditorView, DescriptionView {
    EditorFelder shown; // what the editor's fields show
    std::vector<std::string> memo;
    bool hidden = false;

    bool isOpen() override { return true; }
    EditorFelder fields() override { return shown; }
    void showFields(const EditorFelder& f) override { shown = f; }
    std::vector<std::string> lines() override { return memo; }
    void showLines(const std::vector<std::string>& lines) override { memo = lines; }
    void hideWindow() override { hidden = true; }
};

// A main window whose check refuses every system of a nominal focal length above 1200 mm.
struct FocalLengthLimit final : Systemprobe {
    void pruefe(const Model& m, SettingsSource&, Art) override
    {
        if (m.Brennweite0 > 1200) throw std::runtime_error("zu lang");
    }
};

class EditorOk : public SessionTest {
protected:
    EditorOk()
    {
        Views& v = session.views();
        passes = v.probe;
        v.editor = &editor;
        v.description = &editor;
        session.settings().create();
        session.editor().create();
        session.editor().shown(); // the default mirror, f = 1000 mm, R = -2000 mm, on tab 1
        Model& m = model();
        m.SystemGeaendert = m.PSFGeaendert = false;
    }

    // The message of the OK's failure; empty when it goes through.
    std::string okFailure(const EditorFelder& f)
    {
        try {
            session.editor().ok(f, false);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    RecordingEditor editor;
    Systemprobe* passes; // the check of a session without a main window: every system passes
};

TEST_F(EditorOk, CommitsTheFieldsAndTheDescriptionAndRecomputes)
{
    ASSERT_EQ(editor.shown.rEdit, "-2000.00000");
    EditorFelder f = editor.shown;
    f.rEdit = "-3000";
    f.KopfEdit = "Spiegel";
    editor.memo = {"Ein Hohlspiegel."};
    const int starts = views.starts;

    ASSERT_EQ(okFailure(f), "");
    const Model& m = model();
    // A mirror of radius 3000 mm has its focus at 1500 mm: outside design mode the traced focal
    // length becomes the nominal one, and the model's lengths are taken in units of it.
    EXPECT_FLOAT_EQ(m.Brennweite0, 1500);
    EXPECT_NEAR(m.Radius[1], -2, 1e-12);
    EXPECT_NEAR(m.Abstand[1], -1, 1e-9); // the image at the back focus
    EXPECT_NEAR(m.OeffZahl0, 15, 1e-9);  // the aperture of 100 mm kept
    EXPECT_EQ(m.SysTitel, "Spiegel");
    EXPECT_EQ(m.DescrMemo, editor.memo);
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_TRUE(m.PSFGeaendert);
    EXPECT_EQ(views.starts, starts + 1);
    EXPECT_NEAR(m.Brennweite, 1500, 1e-6); // Start's paraxial computation
    // The buffers are the ones committed, the editor shows them, the description window is
    // hidden and the main window repainted.
    EXPECT_FLOAT_EQ(session.editor().puffer().BufBrennweite, 1500);
    EXPECT_EQ(editor.shown.rEdit, "-3000.00000");
    EXPECT_TRUE(editor.hidden);
    EXPECT_EQ(views.invalidations, 1);
}

TEST_F(EditorOk, ARefusedOkCommitsNothing)
{
    FocalLengthLimit limit;
    const struct {
        const char* what;
        const char* radius;
        bool refuses;   // the main window's check refuses what the fields give
        bool badZoom;   // the settings give a Start that fails
        const char* message;
    } cases[] = {
        {"no number", "abc", false, false, "Radius: 'abc' ist kein gültiger Gleitkommawert"},
        {"refused by the check, blamed on the radius", "-3000", true, false,
         "Radius: '-3000' ist kein gültiger Wert, das System lässt sich damit nicht berechnen (zu lang)"},
        {"Start fails", "-3000", false, true, "Zoom Faktor: 'x' ist kein gültiger Gleitkommawert"},
    };
    for (const auto& c : cases) {
        session.views().probe = c.refuses ? static_cast<Systemprobe*>(&limit) : passes;
        session.settings().writeSilently(&Einstellungen::ZoomBox, c.badZoom ? "x" : "100");
        EditorFelder f = editor.shown;
        f.rEdit = c.radius;
        f.KopfEdit = "Spiegel";
        editor.memo = {"Ein Hohlspiegel."};
        const int invalidations = views.invalidations;

        EXPECT_EQ(okFailure(f), c.message) << c.what;
        const Model& m = model();
        EXPECT_EQ(m.Brennweite0, 1000) << c.what;
        EXPECT_EQ(m.Radius[1], -2) << c.what;
        EXPECT_EQ(m.SysTitel, " ") << c.what; // the default system's one blank
        EXPECT_TRUE(m.DescrMemo.empty()) << c.what;
        EXPECT_FALSE(m.SystemGeaendert) << c.what;
        EXPECT_FALSE(m.PSFGeaendert) << c.what;
        EXPECT_EQ(session.editor().puffer().BufRadius[1], -2000) << c.what;
        EXPECT_FALSE(editor.hidden) << c.what;
        EXPECT_EQ(views.invalidations, invalidations) << c.what;
    }
}

} // namespace
} // namespace kv::test
