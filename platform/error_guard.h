#pragma once
// The guard around every slot and event handler: an error that a handler raises is shown in a
// message box with its text, the handler ends there and the program goes on. No exception
// unwinds through Qt.
#include "platform/dialogs.h"

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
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

    // The message box for a caught error.
    void report(QWidget* parent, std::exception_ptr error) noexcept;
    Dialogs& dialogs() { return dialogs_; }

    // The text the user sees for an error.
    static QString messageOf(std::exception_ptr error);

private:
    Dialogs& dialogs_;
};

// Connects `signal` of `sender` to `handler`, which runs inside the guard with `owner` as the
// parent of its message box; the connection ends with `owner`. The handler takes the signal's
// arguments, or none.
template <class Sender, class Signal, class Handler>
void connectGuarded(QWidget* owner, ErrorGuard& guard, Sender* sender, Signal signal, Handler handler)
{
    QObject::connect(sender, signal, owner, [owner, &guard, handler = std::move(handler)](auto... args) {
        guard.run(owner, [&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

// Runs `work` inside the guard once the event being handled is done, unless `owner` is gone.
void postGuarded(QWidget* owner, ErrorGuard& guard, std::function<void()> work);

// Work queued once: a post while one is pending adds nothing. The mark is cleared before the
// work runs, so that the work may queue the next run and a run that fails leaves none pending.
class QueuedOnce {
public:
    void post(QWidget* owner, ErrorGuard& guard, std::function<void()> work);

private:
    bool pending_ = false;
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
