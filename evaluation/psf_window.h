#pragma once
// The PSF window, created fourth at start-up; shown by the main window's PSF commands.
#include "engine/model/model.h"

#include <QWidget>

namespace kv {

class PsfWindow : public QWidget {
    Q_OBJECT
public:
    explicit PsfWindow(Model& model);

    // Creation: the PSF is stale, and the window goes to the top-right corner of the screen.
    void FormCreate();

private:
    Model& m_;
};

} // namespace kv
