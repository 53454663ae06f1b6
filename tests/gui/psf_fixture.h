#pragma once
// A PSF window on its own, in a session that holds the perfect paraboloid and its rays on axis,
// with links to the other windows that record what the window asks of them.
#include "windows/evaluation/psf_window.h"
#include "platform/error_guard.h"
#include "platform/recorded_picture.h"
#include "session/session.h"
#include "tests/engine/evaluation/psf_on_axis.h"
#include "tests/gui/layout_ops.h"
#include "tests/platform/scripted_dialogs.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kv::test {

struct RecordingPsfLinks : PsfLinks {
    std::vector<bool> spotShown; // each showing, with whether it took the keyboard
    int sliderResets = 0;
    std::function<void()> onSliderReset; // what the spot window's slider handler does
    int holds = 0, releases = 0;
    bool held = false;
    int contrast = 45;
    std::vector<int> contrastWrites;
    QImage icon{16, 16, QImage::Format_RGB32};
    PSFRaster* grid = nullptr; // the session's

    void showSpotWindow(bool activate) override { spotShown.push_back(activate); }
    void resetSpotFocusSlider() override
    {
        ++sliderResets;
        if (onSliderReset) onSliderReset();
    }
    void holdOthers() override
    {
        ++holds;
        held = true;
    }
    void releaseOthers() noexcept override
    {
        ++releases;
        held = false;
    }
    int contrastBar() override { return contrast; }
    void setContrastBar(int position) override
    {
        contrastWrites.push_back(position);
        contrast = position;
    }
    QString mainCaption() override { return QStringLiteral("Kestrovalin - paraboloid"); }
    QImage mainIcon() override { return icon; }
};

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class PsfWindowTest : public ::testing::Test {
protected:
    explicit PsfWindowTest(int ordnung = 2) : achse(ordnung)
    {
        dialogs.setApplicationTitle(QStringLiteral("Kestrovalin"));
        session.model() = *achse.m;
        std::swap(session.spotState().strahlen, achse.strahlen);
        links.grid = session.psfState().raster.get();
        window = std::make_unique<PsfWindow>(session, guard, links);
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
    RecordingPsfLinks links;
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
