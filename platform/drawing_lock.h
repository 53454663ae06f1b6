#pragma once
// Holds the drawing of widgets while a long computation runs: repaints asked for meanwhile are
// dropped, and each held widget repaints once it is released. A widget whose drawing was
// already held stays as it was.
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kv {

class DrawingLock {
public:
    DrawingLock() = default;
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;
    ~DrawingLock() { releaseAll(); }

    void hold(QWidget* widget);
    void releaseAll() noexcept;
    bool holds(const QWidget* widget) const;

private:
    std::vector<QPointer<QWidget>> held_;
};

} // namespace kv
