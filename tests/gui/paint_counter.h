#pragma once
// Counts the paints a widget gets, as its event filter.
#include <QEvent>
#include <QObject>

namespace kv::test {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace kv::test
