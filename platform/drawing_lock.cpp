/*
 * Switches off widget updates and remembers which widgets it did this for, so that only those are
 * switched on again.
 */
#include "platform/drawing_lock.h"

#include <algorithm>

namespace kv {

void DrawingLock::hold(QWidget* widget)
{
    if (!widget || !widget->updatesEnabled() || holds(widget)) return;
    widget->setUpdatesEnabled(false);
    held_.emplace_back(widget);
}

void DrawingLock::releaseAll() noexcept
{
    // A QPointer turns null when its widget is destroyed meanwhile.
    for (const QPointer<QWidget>& w : held_)
        if (w) w->setUpdatesEnabled(true);
    held_.clear();
}

bool DrawingLock::holds(const QWidget* widget) const
{
    return std::any_of(held_.begin(), held_.end(), [widget](const QPointer<QWidget>& w) { return w == widget; });
}

} // namespace kv
