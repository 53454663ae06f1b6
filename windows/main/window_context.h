#pragma once
// What the main window's handler groups (selection, step editing, tolerance box) share: the
// model, the session, the main window's controls, the error guard, the window set and the main
// window's invalidation, which has it recomputed and redrawn.
#include "engine/model/model.h"
#include "forms/main_form.h"
#include "windows/main/window_set.h"
#include "platform/error_guard.h"
#include "session/session.h"

#include <functional>

class QWidget;

namespace kv {

struct MainWindowContext {
    Model& m;
    Session& session;
    const forms::MainForm& f;
    ErrorGuard& guard;
    QWidget* window;
    const WindowSet& w;
    std::function<void()> invalidate;
};

} // namespace kv
