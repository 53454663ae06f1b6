#pragma once
// The running program's state and its commands, without a window: the model, the settings and
// what each command does, in its order. The windows tell the session what the user did, and
// show what the session tells them through their views.
#include "engine/model/model.h"
#include "engine/model/settings.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"
#include "session/assistant_commands.h"
#include "session/assistant_view.h"
#include "session/catalogue_commands.h"
#include "session/catalogue_view.h"
#include "session/description_view.h"
#include "session/editor_commands.h"
#include "session/editor_view.h"
#include "session/environment.h"
#include "session/layout_commands.h"
#include "session/main_view.h"
#include "session/psf_commands.h"
#include "session/psf_state.h"
#include "session/psf_view.h"
#include "session/session_hooks.h"
#include "session/setting_steppers.h"
#include "session/settings_commands.h"
#include "session/settings_reader.h"
#include "session/settings_view.h"
#include "session/spot_commands.h"
#include "session/spot_state.h"
#include "session/spot_view.h"
#include "session/system_commands.h"
#include "session/system_probe.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace kv {

// The windows the session tells of its effects. A window, or the composition root for it,
// registers its view when the window is made; until then the session's effects on it are none.
struct Views {
    SettingsView* settings;
    MainView* main;
    EditorView* editor;
    SpotView* spot;
    PsfView* psf;
    Systemprobe* probe; // the check a system passes before a command takes it (the main window)
    DescriptionView* description;
    CatalogueView* catalogue;
    std::array<AssistantView*, kAssistenten.size()> assistants; // by Assistent

    AssistantView& assistant(Assistent a) const { return *assistants[static_cast<std::size_t>(a)]; }
};

class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Model& model() { return *model_; }
    const Model& model() const { return *model_; }
    const Einstellungen& einstellungen() const { return settings_.einstellungen(); }
    SystemCommands& system() { return system_; }
    SettingsCommands& settings() { return settings_; }
    SettingSteppers& steppers() { return steppers_; }
    LayoutCommands& layout() { return layout_; }
    EditorCommands& editor() { return editor_; }
    CatalogueCommands& catalogue() { return catalogue_; }
    AssistantCommands& assistants() { return assistants_; }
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
    // The engine's window effects as the session hands them on.
    UiHooks& hooks() { return hooks_; }

    // The main window's caption and the application title: "Kestrovalin", after an open
    // "Kestrovalin - " and the file's name. The main window shows it.
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    // The full recomputation Start with the settings.
    void start();
    // The first full recomputation has run: the main window shows the system.
    bool started() const { return views_.main->showsSystem(); }

private:
    // What every view does until its window registers: nothing; every system passes.
    struct Unregistered final : SettingsView, MainView, EditorView, SpotView, PsfView, Systemprobe, DescriptionView,
                                CatalogueView, AssistantView {
        void pruefe(const Model&, SettingsSource&, Art) override {}
    };

    std::unique_ptr<Model> model_;
    Unregistered unregistered_;
    Views views_;
    Environment ownEnvironment_;
    Environment* environment_;
    SessionHooks hooks_;
    std::string caption_ = "Kestrovalin";
    SystemCommands system_;
    SettingsCommands settings_;
    SettingsReader reader_;
    SpotState spotState_;
    PsfState psfState_;
    SpotCommands spot_;
    PsfCommands psf_;
    SettingSteppers steppers_;
    LayoutCommands layout_;
    EditorCommands editor_;
    CatalogueCommands catalogue_;
    AssistantCommands assistants_;
};

} // namespace kv
