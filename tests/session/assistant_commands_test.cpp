// The design assistants' commands: the menu entry with its closing of the others and its
// emptied glass slots, the glass button, the Fraunhofer doublet's repaint, and OK, which writes
// the design and the scale text with Start after them, or puts both back, the model first.
#include "tests/session/session_fixture.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::test {
namespace {

using E = Einstellungen;

// An assistant's window: closing it runs its close handling, as the window's close does.
struct RecordingAssistant final : AssistantView {
    RecordingAssistant(Session& s, Assistent a) : session(s), assistent(a) {}
    void bringToFront() override { ++fronts; }
    void closeWindow() override
    {
        ++closes;
        session.assistants().closed(assistent);
    }
    Session& session;
    Assistent assistent;
    int fronts = 0, closes = 0;
};

struct RecordingCatalogue final : CatalogueView {
    std::optional<int> slot;
    std::optional<Assistent> opener;
    void openForSlot(int s, std::optional<Assistent> o) override { slot = s, opener = o; }
};

// The check of the system an OK would write: what it saw, and whether it refuses.
struct RecordingProbe final : Systemprobe {
    bool refuses = false;
    int anzFl = -1;
    std::vector<std::string> memo;
    double scale = 0;
    void pruefe(const Model& m, SettingsSource& einstellungen, Art) override
    {
        anzFl = m.AnzFl;
        memo = m.DescrMemo;
        scale = einstellungen.zahl(&E::SysMassEdit);
        if (refuses) throw std::runtime_error("abgelehnt");
    }
};

class AssistantCommandsTest : public SessionTest {
protected:
    AssistantCommandsTest()
    {
        Views& v = session.views();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            windows[i] = std::make_unique<RecordingAssistant>(session, static_cast<Assistent>(i));
            v.assistants[i] = windows[i].get();
        }
        v.catalogue = &catalogue;
        v.probe = &probe;
        session.settings().create(); // the scale field "1000"
        clearFlags();
    }

    RecordingAssistant& window(Assistent a) { return *windows[static_cast<std::size_t>(a)]; }
    AssistantCommands& assistants() { return session.assistants(); }

    // A concave mirror of radius 2 focal lengths, the object at infinity: its focus lies at
    // 1000 mm.
    static Entwurf mirror()
    {
        Entwurf e = RahmenEntwurf(1, {1000, 8, 1.0, 800}, "Spiegel");
        e.zeilen[1] = LuftZeile(-2, -1);
        return e;
    }

    std::array<std::unique_ptr<RecordingAssistant>, kAssistenten.size()> windows;
    RecordingCatalogue catalogue;
    RecordingProbe probe;
};

TEST_F(AssistantCommandsTest, OpeningAfreshClosesTheOthersAndEmptiesTheSlotsButForTheCassegrain)
{
    Model& m = model();
    const auto fillSlots = [&m] {
        for (int k = 1; k <= 6; ++k) {
            m.SynthGlas[k] = "N-BK7";
            m.SynthBrechz[k][1] = 1.51, m.SynthBrechz[k][2] = 1.52, m.SynthBrechz[k][3] = 1.515;
        }
    };
    const struct {
        const char* what;
        Assistent opened;
        std::optional<Assistent> closed; // the open assistant it closes
        bool emptied;
    } steps[] = {
        {"Schmidt afresh", Assistent::Schmidt, std::nullopt, true},
        {"the achromat closes the Schmidt camera", Assistent::Achromat, Assistent::Schmidt, true},
        {"the achromat again", Assistent::Achromat, std::nullopt, false},
        {"the Cassegrain builds mirrors only", Assistent::Cassegrain, Assistent::Achromat, false},
        {"the Kavrin Cassegrain", Assistent::KavrinCassegrain, Assistent::Cassegrain, true},
    };
    for (const auto& s : steps) {
        fillSlots();
        m.SynthModus = true; // a glass choice waits
        std::vector<int> closesBefore;
        for (const auto& w : windows) closesBefore.push_back(w->closes);
        const int fronts = window(s.opened).fronts;

        assistants().open(s.opened);
        for (Assistent a : kAssistenten) {
            EXPECT_EQ(assistants().isOpen(a), a == s.opened) << s.what;
            EXPECT_EQ(window(a).closes - closesBefore[static_cast<std::size_t>(a)], s.closed == a ? 1 : 0) << s.what;
        }
        EXPECT_EQ(window(s.opened).fronts, fronts + 1) << s.what;
        // A closed assistant waits for no glass any more.
        EXPECT_EQ(m.SynthModus, !s.closed) << s.what;
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(m.SynthGlas[k].empty(), s.emptied) << s.what << ", slot " << k;
            EXPECT_EQ(m.SynthBrechz[k][1] == 1.0 && m.SynthBrechz[k][2] == 1.0 && m.SynthBrechz[k][3] == 1.0,
                      s.emptied)
                << s.what << ", slot " << k;
        }
    }
}

TEST_F(AssistantCommandsTest, TheGlassButtonOpensTheCatalogueForTheOpenAssistant)
{
    assistants().open(Assistent::Fraunhofer);
    model().SynthModus = false;
    assistants().chooseGlass(3);
    EXPECT_EQ(model().SynthGlasNr, 3);
    EXPECT_TRUE(model().SynthModus);
    EXPECT_EQ(catalogue.slot, 3);
    EXPECT_EQ(catalogue.opener, Assistent::Fraunhofer);
}

TEST_F(AssistantCommandsTest, TheFraunhoferRepaintTakesTheDoubletsWavelengthsAndTheWaitingSlotsIndices)
{
    Model& m = model();
    const double nBk7[] = {1.039612120, 0.231792344, 1.010469450, 0.006000699, 0.020017914, 103.560653000};
    for (int s : {2, 3}) {
        m.SynthGlas[s] = "S     N-BK7         Sel ";
        m.SynthKoef1[s] = nBk7[0], m.SynthKoef2[s] = nBk7[1], m.SynthKoef3[s] = nBk7[2];
        m.SynthKoef4[s] = nBk7[3], m.SynthKoef5[s] = nBk7[4], m.SynthKoef6[s] = nBk7[5];
        m.SynthBrechz[s][1] = m.SynthBrechz[s][2] = m.SynthBrechz[s][3] = 1.0;
    }
    for (int waiting : {2, 3}) {
        m.SynthGlasNr = waiting;
        assistants().fraunhoferPaint();
    }
    EXPECT_EQ(m.Lambda, (std::array<double, 3>{0.6438469, 0.4799914, 0.546074}));
    // N-BK7 at C' 643.85, F' 479.99 and e 546.07 nm; slot 2 is none of the doublet's.
    EXPECT_NEAR(m.SynthBrechz[3][1], 1.51472, 2e-5);
    EXPECT_NEAR(m.SynthBrechz[3][2], 1.52283, 2e-5);
    EXPECT_NEAR(m.SynthBrechz[3][3], 1.51872, 2e-5);
    EXPECT_EQ(m.SynthBrechz[2][3], 1.0);
}

TEST_F(AssistantCommandsTest, OkWritesTheDesignAndTheScaleThenRecomputes)
{
    assistants().open(Assistent::Achromat);
    assistants().activated(Assistent::Achromat);
    const std::vector<std::string> description = model().DescrMemo;
    ASSERT_EQ(description.size(), 4u); // three lines and an empty one
    assistants().activated(Assistent::Fraunhofer); // writes none
    EXPECT_EQ(model().DescrMemo, description);
    const int starts = views.starts;

    assistants().ok(mirror(), "800", std::string("Ina"));
    const Model& m = model();
    EXPECT_EQ(probe.anzFl, 1);
    EXPECT_EQ(probe.scale, 800);
    EXPECT_EQ(m.AnzFl, 1);
    EXPECT_EQ(m.SysTitel, "Spiegel");
    ASSERT_EQ(m.DescrMemo.size(), 5u);
    EXPECT_EQ(m.DescrMemo.back(), "Parameter Einstellung durch: Ina");
    EXPECT_EQ(settings().SysMassEdit, "800");
    EXPECT_TRUE(m.OptGeaendert); // the scale field's change
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_EQ(views.starts, starts + 1);
    EXPECT_NEAR(m.Brennweite, 1000, 1e-6); // Start's paraxial computation: f = R / 2
    EXPECT_EQ(views.invalidations, 1);

    // The check of an OK writes nothing; the second designer line is the check's only.
    clearFlags();
    assistants().check(mirror(), "900", std::string("Ina"));
    EXPECT_EQ(probe.memo.size(), 6u);
    EXPECT_EQ(probe.scale, 900);
    EXPECT_EQ(m.DescrMemo.size(), 5u);
    EXPECT_EQ(settings().SysMassEdit, "800");
    EXPECT_EQ(flags(), "----");
    EXPECT_EQ(views.starts, starts + 1);
}

TEST_F(AssistantCommandsTest, AFailedOkPutsTheModelBackAndThenTheScaleText)
{
    const struct {
        const char* what;
        bool refuses;      // the main window's check refuses the system
        bool badZoom;      // the settings give a Start that fails
        const char* scale; // typed into the assistant's "Massstab"
        bool edited;       // the scale field's text was changed back: an edit of the settings
        const char* message;
    } cases[] = {
        {"refused by the check", true, false, "800", false, "abgelehnt"},
        {"Start fails, another scale", false, true, "800", true, "Zoom Faktor: 'x' ist kein gültiger Gleitkommawert"},
        {"Start fails, the same scale", false, true, "1000", false,
         "Zoom Faktor: 'x' ist kein gültiger Gleitkommawert"},
    };
    for (const auto& c : cases) {
        probe.refuses = c.refuses;
        session.settings().writeSilently(&E::ZoomBox, c.badZoom ? "x" : "100");
        clearFlags();
        model().SystemGeaendert = false;
        const int invalidations = views.invalidations;
        std::string message;
        try {
            assistants().ok(mirror(), c.scale, std::string("Ina"));
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message) << c.what;
        const Model& m = model();
        EXPECT_EQ(m.SysTitel, " ") << c.what; // the default system's
        EXPECT_TRUE(m.DescrMemo.empty()) << c.what;
        EXPECT_FALSE(m.SystemGeaendert) << c.what;
        EXPECT_EQ(settings().SysMassEdit, "1000") << c.what;
        EXPECT_EQ(m.OptGeaendert, c.edited) << c.what;
        EXPECT_EQ(views.invalidations, invalidations) << c.what;
    }
}

} // namespace
} // namespace kv::test
