#pragma once
// The session of the default mirror with the spot and PSF windows' views, and the main window's
// part in them, recording what the session tells them in one log.
#include "tests/session/session_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::test {

struct RecordingEvaluationViews final : MainView, SpotView, PsfView {
    std::vector<std::string> log;
    bool systemShown = true;
    int starts = 0, invalidations = 0; // of the main window: Start's first effect, and its invalidation
    std::function<void()> onSliderReset; // what the spot window's slider does at its reset

    bool showsSystem() override { return systemShown; }
    void resetValueChange() override { ++starts; }
    void invalidateMainWindow() override { ++invalidations; }
    void holdForComputation() override { log.push_back("main held"); }
    void releaseAfterComputation() noexcept override { log.push_back("main released"); }

    void invalidate() override { log.push_back("spot invalidated"); }
    void resetFocusSlider() override
    {
        log.push_back("spot slider reset");
        if (onSliderReset) onSliderReset();
    }
    void focusSlider() override { log.push_back("spot slider focused"); }
    void showTarget(int item) override { log.push_back("spot target " + std::to_string(item)); }
    void bringToFront(bool withKeyboard) override
    {
        log.push_back(withKeyboard ? "spot shown" : "spot shown without keyboard");
    }
    void holdDrawing() override { log.push_back("spot held"); }
    void releaseDrawing() noexcept override { log.push_back("spot released"); }
    void beep() override { log.push_back("spot beep"); }

    void bringToFront() override { log.push_back("psf shown"); }
    void stalePaint() override { log.push_back("psf stale paint"); }
    void sperren() override { log.push_back("psf held"); }
    void freigeben() override { log.push_back("psf released"); }
    void neuZeichnen() override { log.push_back("psf invalidated"); }
};

class EvaluationTest : public SessionTest {
protected:
    EvaluationTest()
    {
        Views& v = session.views();
        v.main = &evaluation;
        v.spot = &evaluation;
        v.psf = &evaluation;
        // The creations of the spot window, the PSF window and the settings dialog.
        spot().create();
        psf().create();
        commands().create();
    }

    SpotCommands& spot() { return session.spot(); }
    PsfCommands& psf() { return session.psf(); }
    std::vector<std::string>& log() { return evaluation.log; }

    // The default mirror recomputed, the spot window activated and its spots computed, with
    // the log cleared.
    void computeSpots()
    {
        session.start();
        spot().activate();
        spot().compute();
        ASSERT_TRUE(spot().raysCurrent());
        log().clear();
    }

    RecordingEvaluationViews evaluation;
};

} // namespace kv::test
