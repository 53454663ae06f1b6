#pragma once
// The about box; it has no behaviour of its own.
#include "forms/info_form.h"

#include <QWidget>

namespace kv {

class InfoWindow final : public QWidget {
    Q_OBJECT
public:
    InfoWindow() { forms::setupInfoForm(*this); }
};

} // namespace kv
