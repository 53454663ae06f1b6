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
#include "session/main_view.h"
#include "session/settings_commands.h"
#include "session/settings_reader.h"
#include "session/settings_view.h"
#include "session/system_probe.h"

#include <array>
#include <cstddef>
#include <memory>

namespace kv {

// The windows the session tells of its effects. Each window registers itself when it is made;
// until then the session's effects on it are none.
struct Views {
    SettingsView* settings;
    MainView* main;
    UiHooks* hooks;     // the window effects of the engine's operations (the main window)
    Systemprobe* probe; // the check a system passes before a command takes it (the main window)
    EditorView* editor;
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
    SettingsCommands& settings() { return settings_; }
    EditorCommands& editor() { return editor_; }
    CatalogueCommands& catalogue() { return catalogue_; }
    AssistantCommands& assistants() { return assistants_; }
    // The settings as the full recomputation and the system file's writer read them.
    SettingsSource& settingsSource() { return reader_; }

    Views& views() { return views_; }
    Environment& environment() { return *environment_; }
    void setEnvironment(Environment& environment) { environment_ = &environment; }

    // The full recomputation Start with the settings and the main window's effects.
    void start();

private:
    // What every view does until its window registers: nothing; every system passes.
    struct Unregistered final : SettingsView, MainView, UiHooks, Systemprobe, EditorView, DescriptionView,
                                CatalogueView, AssistantView {
        void pruefe(const Model&, SettingsSource&, Art) override {}
    };

    std::unique_ptr<Model> model_;
    Unregistered unregistered_;
    Views views_;
    Environment ownEnvironment_;
    Environment* environment_;
    SettingsCommands settings_;
    SettingsReader reader_;
    EditorCommands editor_;
    CatalogueCommands catalogue_;
    AssistantCommands assistants_;
};

} // namespace kv
