#pragma once
// The program's one model and its sixteen windows, created once in their fixed order; each
// window's creation work runs inside the error guard, so that a failure is shown and start-up
// goes on with the next window.
#include "engine/model/model.h"
#include "windows/main/assistant_links.h"
#include "windows/main/psf_window_links.h"
#include "windows/main/window_set.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"

#include <memory>
#include <vector>

namespace kv {

class Workbench {
public:
    explicit Workbench(Dialogs& dialogs);
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    Model& model() { return *model_; }
    const WindowSet& windows() const { return windows_; }

    // The message loop starts with the main window shown and every other window hidden.
    void showMainWindow();

private:
    template <class W, class... Args>
    W* create(Args&&... args);

    std::unique_ptr<Model> model_;
    ErrorGuard guard_;
    WindowSet windows_;
    AssistantLinks assistantLinks_;
    PsfWindowLinks psfLinks_{windows_}; // outlives the windows that use it
    std::vector<std::unique_ptr<QWidget>> owned_; // in the order of creation
};

} // namespace kv
