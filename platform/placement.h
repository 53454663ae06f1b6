#pragma once
// Window placement against the primary screen, as the windows' creation handlers do it.
#include <QSize>

namespace kv {

// The primary screen's size in pixels.
QSize screenSize();

} // namespace kv
