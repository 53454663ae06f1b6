#pragma once
// The pieces the layout functions build windows from.
#include <QSize>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

namespace kv {
class RadioGroup;
}

namespace kv::forms {

// A top-level window of the dialog type with its instance name, caption and client size;
// `fixed` gives the fixed single border with only the close box, else the window can be
// resized, minimised and maximised.
void setupWindow(QWidget& window, const char* name, const QString& caption, QSize client, bool fixed);

QLabel* label(QWidget* parent, const QString& text, int left, int top, const char* name = nullptr);
QLineEdit* edit(QWidget* parent, const char* name, int left, int top, int width, const QString& text = {});
// A read-only number field on the button-face background that takes no focus: frameless, in
// the number fields' narrow font.
QLineEdit* field(QWidget* parent, const char* name, int left, int top, int width, const QString& text = {});
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);
// A group box with its instance name and caption.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width);
QRadioButton* radioButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                          int width);
// A radio group with its items and the item chosen at creation.
RadioGroup* radioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                       int item, int left, int top, int width, int height);
// A horizontal track bar with its range, position and tick spacing.
QSlider* trackBar(QWidget* parent, const char* name, int left, int top, int width, int minimum, int maximum,
                  int position, int tickInterval);

} // namespace kv::forms
