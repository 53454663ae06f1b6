#pragma once
// The glass catalogue window, created twelfth at start-up.
#include "forms/schott_form.h"

#include <QWidget>

namespace kv {

class SchottWindow : public QWidget {
    Q_OBJECT
public:
    SchottWindow();

    const forms::SchottForm& controls() const { return f_; }
    // The catalogue opened for editing: the buttons "Neu" and "Übernehmen" appear and the entry
    // fields take input.
    void enableEntryEditing();

private:
    forms::SchottForm f_;
};

} // namespace kv
