#pragma once
// The PSF window's links to the other windows of the running program.
#include "windows/evaluation/psf_links.h"
#include "windows/main/window_set.h"
#include "platform/drawing_lock.h"
#include "session/settings_commands.h"

#include <QAction>
#include <QPointer>

#include <utility>
#include <vector>

namespace kv {

class PsfWindowLinks final : public PsfLinks {
public:
    // The windows are created after these links; they are looked up when a link is used.
    PsfWindowLinks(const WindowSet& windows, SettingsCommands& settings) : w_(windows), settings_(settings) {}

    void showSpotWindow(bool activate) override;
    void resetSpotFocusSlider() override;
    void holdOthers() override;
    void releaseOthers() noexcept override;
    int contrastBar() override;
    void setContrastBar(int position) override;
    QString mainCaption() override;
    QImage mainIcon() override;

private:
    const WindowSet& w_;
    SettingsCommands& settings_;
    DrawingLock lock_;
    // The menus disabled for the computation, with whether each was enabled before.
    std::vector<std::pair<QPointer<QAction>, bool>> menus_;
};

} // namespace kv
