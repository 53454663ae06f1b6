#pragma once
// What the main window's handler groups (selection, step editing, tolerance box) share: the
// session whose commands they run, the main window's controls, the error guard and the window.
#include "forms/main_form.h"
#include "platform/error_guard.h"
#include "session/session.h"

class QWidget;

namespace kv {

struct MainWindowContext {
    Session& session;
    const forms::MainForm& f;
    ErrorGuard& guard;
    QWidget* window;
};

} // namespace kv
