#include "platform/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace kv {

namespace {

// The margins of the last frame the window manager gave a window of the same kind: fixed-size
// windows have no resize handles, the others do.
QMargins& lastKnownMargins(const QWidget& window)
{
    static QMargins margins[2];
    return margins[window.minimumSize() == window.maximumSize() ? 1 : 0];
}

QMargins ownMargins(const QWidget& window)
{
    return marginsAround(window.frameGeometry(), window.geometry());
}

// Keeps a window's frame where its rule puts it: applied at once, again before the window is
// first mapped (with the margins of the frames seen by then), again once the window manager
// has framed it for the first time (it may have moved the window to fit the screen as it
// mapped it, as openbox does with a dialog) and again when its own frame turns out to have
// other margins than those it was placed with.
class FramePlacer final : public QObject {
public:
    FramePlacer(QWidget& window, FramePlace place, std::optional<QSize> frameSize)
        : QObject(&window), window_(window), place_(std::move(place)), frameSize_(frameSize)
    {
        window.installEventFilter(this);
        apply(frameMargins(window));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_) return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize: {
            const QMargins own = ownMargins(window_);
            if (!own.isNull()) lastKnownMargins(window_) = own;
            const bool firstFrame = !framed_ && !own.isNull();
            framed_ = framed_ || firstFrame;
            const QMargins margins = frameMargins(window_);
            if (margins != applied_ || firstFrame) apply(margins);
            break;
        }
        default: break;
        }
        return false;
    }

private:
    void apply(QMargins margins)
    {
        applied_ = margins;
        const QSize marginSize(margins.left() + margins.right(), margins.top() + margins.bottom());
        const QSize client = frameSize_ ? *frameSize_ - marginSize : window_.size();
        const QPoint topLeft = place_(screenSize(), client + marginSize);
        if (!window_.testAttribute(Qt::WA_WState_Created)) {
            // Before the window exists on the screen, Qt places it by its frame.
            window_.resize(client);
            window_.move(topLeft);
        } else {
            window_.setGeometry(QRect(topLeft + QPoint(margins.left(), margins.top()), client));
        }
    }

    QWidget& window_;
    FramePlace place_;
    std::optional<QSize> frameSize_;
    QMargins applied_;
    bool framed_ = false;
};

void replacePlacer(QWidget& window, FramePlace place, std::optional<QSize> frameSize)
{
    const QObjectList children = window.children();
    for (QObject* child : children)
        if (auto* old = dynamic_cast<FramePlacer*>(child)) delete old;
    new FramePlacer(window, std::move(place), frameSize);
}

} // namespace

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

QMargins marginsAround(const QRect& frame, const QRect& client)
{
    // While the window manager takes a window into its frame, Qt reports for a moment a frame of
    // 1 x 1 pixels or one at another place than the client: such a frame tells nothing.
    if (!frame.contains(client)) return {};
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QPoint atRightEdgeCentred(QSize screen, QSize frame)
{
    return {screen.width() - frame.width() + 4, (screen.height() - frame.height()) / 2};
}

QMargins frameMargins(const QWidget& window)
{
    const QMargins own = ownMargins(window);
    return own.isNull() ? lastKnownMargins(window) : own;
}

void placeFrame(QWidget& window, FramePlace place)
{
    replacePlacer(window, std::move(place), std::nullopt);
}

void placeFrame(QWidget& window, QPoint topLeft)
{
    replacePlacer(window, [topLeft](QSize, QSize) { return topLeft; }, std::nullopt);
}

void placeFrame(QWidget& window, QRect frame)
{
    const QPoint topLeft = frame.topLeft();
    replacePlacer(window, [topLeft](QSize, QSize) { return topLeft; }, frame.size());
}

} // namespace kv
