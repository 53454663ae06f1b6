#include "platform/error_guard.h"

#include <QMetaObject>
#include <QWidget>

#include <stdexcept>

namespace kv {

QString ErrorGuard::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void ErrorGuard::report(QWidget* parent, std::exception_ptr error) noexcept
{
    try {
        dialogs_.showMessage(parent, messageOf(error));
    } catch (...) {
        // A message box that cannot be shown leaves nothing more to do.
    }
}

void postGuarded(QWidget* owner, ErrorGuard& guard, std::function<void()> work)
{
    QMetaObject::invokeMethod(
        owner, [owner, &guard, work = std::move(work)] { guard.run(owner, work); }, Qt::QueuedConnection);
}

void QueuedOnce::post(QWidget* owner, ErrorGuard& guard, std::function<void()> work)
{
    if (pending_) return;
    pending_ = true;
    postGuarded(owner, guard, [this, work = std::move(work)] {
        pending_ = false;
        work();
    });
}

void PaintErrorLatch::reportLater(QWidget* widget, ErrorGuard& guard, std::exception_ptr error) noexcept
{
    try {
        // Raised again once the paint has returned, inside the guard, which shows it.
        postGuarded(widget, guard, [error] { std::rethrow_exception(error); });
    } catch (...) {
    }
}

} // namespace kv
