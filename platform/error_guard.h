#pragma once
// The guard around every slot and event handler: an error that a handler raises is shown in a
// message box with its text, the handler ends there and the program goes on. No exception
// unwinds through Qt.
#include "platform/dialogs.h"

#include <exception>
#include <utility>

class QWidget;

namespace kv {

class ErrorGuard {
public:
    explicit ErrorGuard(Dialogs& dialogs) : dialogs_(dialogs) {}

    template <class F>
    void run(QWidget* parent, F&& handler) noexcept
    {
        try {
            std::forward<F>(handler)();
        } catch (...) {
            report(parent, std::current_exception());
        }
    }

    // A handler for a signal without arguments that runs `handler` inside the guard.
    template <class F>
    auto guarded(QWidget* parent, F handler)
    {
        return [this, parent, handler = std::move(handler)]() { run(parent, handler); };
    }

    // The message box for a caught error.
    void report(QWidget* parent, std::exception_ptr error) noexcept;
    Dialogs& dialogs() { return dialogs_; }

    // The text the user sees for an error.
    static QString messageOf(std::exception_ptr error);

private:
    Dialogs& dialogs_;
};

// A failure inside a paint is reported after the paint has returned, once: further failing
// paints stay silent until rearm(), which the window calls when the model changes. Otherwise
// every repaint behind the message box would fail again and raise the next box.
class PaintErrorLatch {
public:
    template <class F>
    void paint(QWidget* widget, ErrorGuard& guard, F&& painting) noexcept
    {
        try {
            std::forward<F>(painting)();
        } catch (...) {
            if (armed_) {
                armed_ = false;
                reportLater(widget, guard, std::current_exception());
            }
        }
    }
    void rearm() { armed_ = true; }

private:
    static void reportLater(QWidget* widget, ErrorGuard& guard, std::exception_ptr error) noexcept;
    bool armed_ = true;
};

} // namespace kv
