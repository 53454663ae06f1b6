#pragma once
// A session without windows: the default system, and views and surroundings that record what
// the session tells them.
#include "engine/initialize.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

namespace kv::test {

struct RecordingViews final : SettingsView, MainView, SpotView, PsfView {
    int refreshes = 0, starts = 0, invalidations = 0;
    std::vector<bool> designModes;
    std::vector<int> psfColours;
    UiHooks::StatusTexts status;
    int spotInvalidations = 0, sliderResets = 0, spotRepaints = 0, psfShows = 0, psfStalePaints = 0;
    std::vector<AuswahlTexte> selections;

    void refresh() override { ++refreshes; }
    void showDesignMode(bool normiert) override { designModes.push_back(normiert); }
    void showPsfColour(int psfFarbNr) override { psfColours.push_back(psfFarbNr); }
    // The first window effect of every Start.
    void resetValueChange() override { ++starts; }
    void invalidateMainWindow() override { ++invalidations; }
    void setStatusTexts(const UiHooks::StatusTexts& texts) override { status = texts; }
    void invalidate() override { ++spotInvalidations; }
    void resetFocusSlider() override { ++sliderResets; }
    void repaint() override { ++spotRepaints; }
    void showSelection(const AuswahlTexte& texte) override { selections.push_back(texte); }
    void showAndActivate() override { ++psfShows; }
    void stalePaint() override { ++psfStalePaints; }
};

struct RecordingEnvironment final : Environment {
    char separator = '.';
    std::vector<std::string> reported;

    char decimalSeparator() override { return separator; }
    void reportHandlerFailure(std::exception_ptr error) override
    {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    }
};

// Each image-surface item ("beste Kugel", "beste Ebene", "senkrechte Ebene") with the model's
// flags it stands for, each item once, the first away from the default item 0.
struct ImageSurface {
    int item;
    bool ebene, senkrecht;
};
inline constexpr ImageSurface kImageSurfaces[] = {{1, true, false}, {2, true, true}, {0, false, false}};

class SessionTest : public ::testing::Test {
protected:
    SessionTest()
    {
        Views& v = session.views();
        v.settings = &views;
        v.main = &views;
        v.spot = &views;
        v.psf = &views;
        session.setEnvironment(environment);
        Initialize(session.model());
    }

    Model& model() { return session.model(); }
    const Einstellungen& settings() const { return session.einstellungen(); }
    SettingsCommands& commands() { return session.settings(); }

    // The edit flags as "OPSL", a dash for each flag not set.
    std::string flags() const
    {
        const Model& m = session.model();
        return std::string() + (m.OptGeaendert ? 'O' : '-') + (m.PSFGeaendert ? 'P' : '-') +
               (m.SpotGeaendert ? 'S' : '-') + (m.LambdaGeaendert ? 'L' : '-');
    }
    void clearFlags()
    {
        Model& m = model();
        m.OptGeaendert = m.PSFGeaendert = m.SpotGeaendert = m.LambdaGeaendert = false;
    }

    Session session;
    RecordingViews views;
    RecordingEnvironment environment;
};

} // namespace kv::test
