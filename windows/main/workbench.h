#pragma once
// The program's session and its sixteen windows, created once in their fixed order; each
// window's creation work runs inside the error guard, so that a failure is shown and start-up
// goes on with the next window.
#include "engine/model/model.h"
#include "windows/main/window_set.h"
#include "windows/main/window_shower.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/picture_source.h"
#include "session/environment.h"
#include "session/session.h"

#include <memory>
#include <vector>

namespace kv {

class Workbench {
public:
    explicit Workbench(Dialogs& dialogs);
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    Session& session() { return session_; }
    Model& model() { return session_.model(); }
    const WindowSet& windows() const { return windows_; }

    // The message loop starts with the main window shown and every other window hidden.
    void showMainWindow();

private:
    template <class W, class... Args>
    W* create(Args&&... args);

    // The session's surroundings: the user's locale, and the guard that reports a failing
    // handler of the settings dialog.
    class WindowEnvironment final : public Environment {
    public:
        WindowEnvironment(ErrorGuard& guard, const WindowSet& windows) : guard_(guard), w_(windows) {}
        char decimalSeparator() override;
        std::string today() override;
        void reportHandlerFailure(std::exception_ptr error) override;

    private:
        ErrorGuard& guard_;
        const WindowSet& w_;
    };

    // The windows that the main window brings up.
    class Shower final : public WindowShower {
    public:
        explicit Shower(const WindowSet& windows) : w_(windows) {}
        void show(Window window) override;

    private:
        const WindowSet& w_;
    };

    Session session_; // outlives the windows and the views below
    ErrorGuard guard_;
    WindowSet windows_;
    WindowEnvironment environment_{guard_, windows_};
    Shower shower_{windows_};
    std::vector<std::unique_ptr<QWidget>> owned_; // in the order of creation
    // The views the session tells of windows that are views through these adapters.
    std::unique_ptr<CatalogueView> catalogueView_;
    std::unique_ptr<PictureSource> spotPicture_, psfWindowPicture_, psfPicture_;
};

} // namespace kv
