#pragma once
// The running program's state and its commands, without a window: the model, the settings and
// what each command does, in its order. The windows tell the session what the user did, and
// show what the session tells them through their views.
#include "engine/model/model.h"
#include "engine/model/settings.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"
#include "session/environment.h"
#include "session/main_view.h"
#include "session/psf_commands.h"
#include "session/psf_state.h"
#include "session/psf_view.h"
#include "session/settings_commands.h"
#include "session/settings_reader.h"
#include "session/settings_view.h"
#include "session/spot_commands.h"
#include "session/spot_state.h"
#include "session/spot_view.h"
#include "session/system_probe.h"

#include <memory>
#include <string>

namespace kv {

// The windows the session tells of its effects. Each window registers itself when it is made;
// until then the session's effects on it are none.
struct Views {
    SettingsView* settings;
    MainView* main;
    UiHooks* hooks;     // the window effects of the engine's operations (the main window)
    Systemprobe* probe; // the check a system passes before a command takes it (the main window)
    SpotView* spot;
    PsfView* psf;
};

class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Model& model() { return *model_; }
    const Model& model() const { return *model_; }
    const Einstellungen& einstellungen() const { return settings_.einstellungen(); }
    SettingsCommands& settings() { return settings_; }
    // The settings as the full recomputation and the system file's writer read them.
    SettingsSource& settingsSource() { return reader_; }

    SpotCommands& spot() { return spot_; }
    PsfCommands& psf() { return psf_; }
    // The spot window's stored rays, figures and pick, and the PSF grid.
    SpotState& spotState() { return spotState_; }
    const SpotState& spotState() const { return spotState_; }
    PsfState& psfState() { return psfState_; }
    const PsfState& psfState() const { return psfState_; }

    Views& views() { return views_; }
    Environment& environment() { return *environment_; }
    void setEnvironment(Environment& environment) { environment_ = &environment; }

    // The full recomputation Start with the settings and the main window's effects.
    void start();
    // The first full recomputation has run: the main window shows the system.
    bool started() const { return views_.main->showsSystem(); }
    // The main window's caption, which the spot and PSF pictures carry.
    std::string caption() const { return views_.main->caption(); }

private:
    // What every view does until its window registers: nothing; every system passes.
    struct Unregistered final : SettingsView, MainView, UiHooks, Systemprobe, SpotView, PsfView {
        void pruefe(const Model&, SettingsSource&, Art) override {}
    };

    std::unique_ptr<Model> model_;
    Unregistered unregistered_;
    Views views_;
    Environment ownEnvironment_;
    Environment* environment_;
    SettingsCommands settings_;
    SettingsReader reader_;
    SpotState spotState_;
    PsfState psfState_;
    SpotCommands spot_;
    PsfCommands psf_;
};

} // namespace kv
