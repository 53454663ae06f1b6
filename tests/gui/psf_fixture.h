#pragma once
// A PSF window on its own, in a session that holds the perfect paraboloid and its rays on axis,
// with the views of the other windows recording what the window asks of them.
#include "windows/evaluation/psf_window.h"
#include "platform/error_guard.h"
#include "platform/recorded_picture.h"
#include "session/session.h"
#include "tests/engine/evaluation/psf_on_axis.h"
#include "tests/gui/layout_ops.h"
#include "tests/gui/paint_counter.h"
#include "tests/platform/scripted_dialogs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kv::test {

// The PSF window's neighbours in the session: the main and spot windows and the settings, which
// record what the window asks of them.
struct RecordingNeighbours final : MainView, SpotView, SettingsView {
    const Session* session = nullptr;
    std::vector<bool> spotShown; // each showing, with whether it took the keyboard
    int sliderResets = 0;
    std::function<void()> onSliderReset; // what the spot window's slider handler does
    int holds = 0, releases = 0;
    bool held = false;
    std::vector<int> contrastWrites; // each new contrast of the settings
    PSFRaster* grid = nullptr;       // the session's

    void bringToFront(bool withKeyboard) override { spotShown.push_back(withKeyboard); }
    void resetFocusSlider() override
    {
        ++sliderResets;
        if (onSliderReset) onSliderReset();
    }
    void holdForComputation() override
    {
        ++holds;
        held = true;
    }
    void releaseAfterComputation() noexcept override
    {
        ++releases;
        held = false;
    }
    void refresh() override
    {
        const int contrast = session->einstellungen().ContrBar;
        if (contrastWrites.empty() || contrastWrites.back() != contrast) contrastWrites.push_back(contrast);
    }
};

class PsfWindowTest : public ::testing::Test {
protected:
    explicit PsfWindowTest(int ordnung = 2) : achse(ordnung)
    {
        dialogs.setApplicationTitle(QStringLiteral("Kestrovalin"));
        session.model() = *achse.m;
        std::swap(session.spotState().strahlen, achse.strahlen);
        links.session = &session;
        links.grid = session.psfState().raster.get();
        Views& views = session.views();
        views.main = &links;
        views.spot = &links;
        views.settings = &links;
        session.setCaption("Kestrovalin - paraboloid");
        window = std::make_unique<PsfWindow>(session, guard);
        window->FormCreate();
    }

    Model& m() { return session.model(); }
    // The rays the window sums: the paraboloid's.
    SpotStrahlen& rays() { return *session.spotState().strahlen; }
    PsfWindow& w() { return *window; }

    // One paint of the window, recorded.
    RecordedPicture paint()
    {
        RecordedPicture picture(QSize(1, 1));
        RecordingCanvas canvas(picture);
        w().paintWindow(canvas);
        return picture;
    }

    static void deliver() { QCoreApplication::processEvents(); }

    ScriptedDialogs dialogs;
    ErrorGuard guard{dialogs};
    ParaboloidAufAchse achse;
    Session session;
    RecordingNeighbours links;
    std::unique_ptr<PsfWindow> window;
};

// Every text of a recorded paint.
inline std::vector<TextOp> texts(const RecordedPicture& picture) { return opsOf<TextOp>(picture); }

// The text that starts with `prefix`; null when there is none.
inline const TextOp* textStarting(const RecordedPicture& picture, const QString& prefix)
{
    for (const CanvasOp& op : picture.ops())
        if (const TextOp* t = std::get_if<TextOp>(&op); t && t->text.startsWith(prefix)) return t;
    return nullptr;
}

// The number after `prefix` in the text at `at`; NaN when there is no such text.
inline double numberAt(const RecordedPicture& picture, QPoint at, const QString& prefix)
{
    const TextOp* t = textAt(picture, at);
    if (!t || !t->text.startsWith(prefix)) return std::nan("");
    bool ok = false;
    const double v = t->text.mid(prefix.size()).trimmed().toDouble(&ok);
    return ok ? v : std::nan("");
}

} // namespace kv::test
