#pragma once
// The PSF window's layout: the progress bar, the contrast controls, the marking check box and
// the grating box with its angle and period labels. Everything else the window draws itself.
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QSlider;
class QWidget;

namespace kv::forms {

struct PsfForm {
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* KontrastLabel = nullptr;
    QSlider* ConTrack = nullptr;
    QCheckBox* GridCheck = nullptr;
    QGroupBox *GridGroupBox = nullptr, *WinkelBox1 = nullptr, *distGroupBox = nullptr;
    QLabel *WinkelLabel = nullptr, *Label2 = nullptr;
    QLabel *muLabel = nullptr, *LengthLabel = nullptr, *secLabel = nullptr, *arcLabel = nullptr;
};

// The window "PSF", 638 × 351 with a fixed border; the contrast track bar and the check box
// start hidden.
void setupPsfForm(QWidget& window, PsfForm& f);

} // namespace kv::forms
