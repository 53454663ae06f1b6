#pragma once
// The spot-diagram window, created third at start-up; shown by the main window's spot commands.
#include <QWidget>

namespace kv {

class SpotWindow : public QWidget {
    Q_OBJECT
public:
    SpotWindow();

    // Creation: the window goes to the bottom-right corner of the screen.
    void FormCreate();
};

} // namespace kv
