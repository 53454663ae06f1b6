#include "platform/transient_window.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kv {

namespace {

// Sets the transient parent when the window is shown: then both platform windows exist, and
// the window manager learns of the owner before it maps the window.
class TransientParentSetter final : public QObject {
public:
    TransientParentSetter(QWidget& window, const QWidget& owner) : QObject(&window), window_(window), owner_(&owner)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show && owner_)
            if (QWindow* own = window_.windowHandle()) own->setTransientParent(owner_->windowHandle());
        return false;
    }

private:
    QWidget& window_;
    QPointer<const QWidget> owner_;
};

} // namespace

void keepInFrontOf(QWidget& window, const QWidget& owner)
{
    new TransientParentSetter(window, owner);
}

void showWindow(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace kv
