#include "forms/psf_form.h"

#include "engine/evaluation/psf_coordinates.h"
#include "forms/form_parts.h"
#include "platform/colours.h"
#include "platform/controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QWidget>

#include <algorithm>

namespace kv::forms {

namespace {

// A number label whose text ends at `right`: the numbers change their width as they change.
QLabel* numberLabel(QWidget* parent, const char* name, int left, int top, int right)
{
    QLabel* l = label(parent, QString(), left, top, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setGeometry(left, top, right - left, 14);
    return l;
}

} // namespace

void setupPsfForm(QWidget& window, PsfForm& f)
{
    setupWindow(window, "PSFForm", QStringLiteral("PSF"), QSize(kPSFFensterBreite, kPSFFensterHoehe), true);

    f.ProgressBar1 = new QProgressBar(&window);
    f.ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    f.ProgressBar1->setGeometry(32, 0, 153, 9);
    f.ProgressBar1->setRange(0, 100);
    f.ProgressBar1->setValue(0);
    f.ProgressBar1->setTextVisible(false);

    f.KontrastLabel = label(&window, QStringLiteral("Kontrast"), 144, 256, "KontrastLabel");
    f.ConTrack = trackBar(&window, "ConTrack", 136, 272, 81, 20, 70, 30, 5);
    f.ConTrack->setFixedHeight(17);
    f.ConTrack->setTickPosition(QSlider::NoTicks);
    f.ConTrack->hide();
    f.GridCheck = checkBox(&window, "GridCheck", QStringLiteral("Markierung"), 144, 296, 73);
    f.GridCheck->setChecked(true);
    f.GridCheck->setFocusPolicy(Qt::NoFocus);
    // Wide enough for its caption in the program's font, and left of the grating box at x = 224.
    const int breite = std::max(73, f.GridCheck->sizeHint().width());
    f.GridCheck->setGeometry(std::min(144, 224 - breite), 296, breite, f.GridCheck->height());
    f.GridCheck->hide();

    // The grating box's font is purple, and so are the texts inside it.
    f.GridGroupBox = groupBox(&window, "GridGroupBox", QStringLiteral("Gitter"), 224, 244, 185, 85);
    setFontColour(f.GridGroupBox, palette::purple);
    // Opaque: a new text in one of its labels repaints the box alone, not the window beneath,
    // whose paint would redraw the whole PSF and write the grating's state back into them.
    f.GridGroupBox->setAutoFillBackground(true);
    f.WinkelBox1 = groupBox(f.GridGroupBox, "WinkelBox1", QStringLiteral("Winkel"), 8, 16, 57, 41);
    f.WinkelLabel = numberLabel(f.WinkelBox1, "WinkelLabel", 4, 16, 31);
    f.Label2 = label(f.WinkelBox1, QStringLiteral("°"), 32, 16, "Label2");
    f.distGroupBox = groupBox(f.GridGroupBox, "distGroupBox", QStringLiteral("Abstand"), 80, 16, 89, 49);
    f.muLabel = numberLabel(f.distGroupBox, "muLabel", 4, 16, 50);
    f.LengthLabel = label(f.distGroupBox, QStringLiteral("µm"), 52, 16, "LengthLabel");
    f.secLabel = numberLabel(f.distGroupBox, "secLabel", 4, 32, 50);
    f.arcLabel = label(f.distGroupBox, QStringLiteral("arcsec"), 52, 32, "arcLabel");
    // Wide enough for "arcsec" in the program's font, inside the grating box.
    f.distGroupBox->resize(std::max(89, f.arcLabel->geometry().right() + 6), 49);
}

} // namespace kv::forms
