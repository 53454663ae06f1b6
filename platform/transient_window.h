#pragma once
// A window that stays in front of the window it belongs to: the window manager keeps a
// transient window above its owner, so that a click into the owner does not bury it.
class QWidget;

namespace kv {

// Makes `window` transient for `owner` each time it is shown. On X11 only a window of a
// transient kind, such as the dialog type, is given to the window manager as transient. The
// window keeps its own life: it is no child of the owner, and is closed and moved on its own.
void keepInFrontOf(QWidget& window, const QWidget& owner);

// Shows a window, or brings it to the front when it is visible, with the keyboard.
void showWindow(QWidget& window);

} // namespace kv
