/*
 * Turns a caught exception into a message box, at once through report or, after a failed paint,
 * from the event loop through reportLater, which ends in report too.
 */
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

void PaintErrorLatch::reportLater(QWidget* widget, ErrorGuard& guard, std::exception_ptr error) noexcept
{
    try {
        // Queued, so the box opens only after the paint event has returned. The widget as context
        // drops the call if it is destroyed first; guard has no such check and must outlive the
        // queued call.
        QMetaObject::invokeMethod(
            widget, [widget, &guard, error] { guard.report(widget, error); }, Qt::QueuedConnection);
    } catch (...) {
    }
}

} // namespace kv
