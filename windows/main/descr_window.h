#pragma once
// The description window: the user's working copy of the system's description, edited while
// the system-data editor is open. The committed description is the model's DescrMemo.
#include "forms/descr_form.h"

#include <QWidget>

namespace kv {

class DescrWindow final : public QWidget {
    Q_OBJECT
public:
    DescrWindow() { forms::setupDescrForm(*this, f_); }

    const forms::DescrForm& controls() const { return f_; }

private:
    forms::DescrForm f_;
};

} // namespace kv
