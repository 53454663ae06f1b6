#pragma once
// The system-data editor, created fifteenth at start-up; shown by "Systemdaten" and "Neu".
#include <QWidget>

namespace kv {

class DataWindow : public QWidget {
    Q_OBJECT
public:
    DataWindow();

    // Creation: the window stands at the right screen edge, centred in height.
    void FormCreate();
};

} // namespace kv
