#include "platform/placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace kv {

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

} // namespace kv
