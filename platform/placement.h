#pragma once
// Window placement against the primary screen, as the windows' creation handlers do it. The
// places and sizes the forms give are a window's outer frame: title bar and borders included.
// The window manager gives a window its frame only when it first shows it, so a window is
// placed with the frame margins known so far and placed again once its own are known.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace kv {

// The primary screen's size in pixels.
QSize screenSize();

// Where a window's frame goes, given the screen's size and the frame's size.
using FramePlace = std::function<QPoint(QSize screen, QSize frame)>;

// The place of the system-data editor and the assistants: the frame's right border 4 pixels
// beyond the screen's right edge, centred in height (the halving truncated).
QPoint atRightEdgeCentred(QSize screen, QSize frame);

// Puts the window's frame where `place` says. The client keeps its size.
void placeFrame(QWidget& window, FramePlace place);
// Puts the window's frame's top-left corner at `topLeft`.
void placeFrame(QWidget& window, QPoint topLeft);
// Puts the window's frame at `frame`: its place and its outer size.
void placeFrame(QWidget& window, QRect frame);

// The frame margins of a window: its own once the window manager has framed it, else those of
// the last window of its kind (fixed size or not) it framed; none before the first.
QMargins frameMargins(const QWidget& window);

} // namespace kv
