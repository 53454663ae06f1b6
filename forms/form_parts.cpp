#include "forms/form_parts.h"

#include "platform/application_look.h"
#include "platform/colours.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace kv::forms {

namespace {

constexpr int kEditHeight = 21;
constexpr int kLineHeight = 17;

// A control with its instance name, at its place and size in its parent.
template <class Control>
Control* placed(Control* c, const char* name, int left, int top, int width, int height)
{
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(left, top, width, height);
    return c;
}

} // namespace

void setupWindow(QWidget& window, const char* name, const QString& caption, QSize client, bool fixed)
{
    window.setObjectName(QString::fromLatin1(name));
    window.setWindowTitle(caption);
    // Of the dialog type: on X11 only a window of a transient kind stands transient for the
    // main window (platform/transient_window.h).
    if (fixed) {
        window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint);
        window.setFixedSize(client);
    } else {
        window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        window.resize(client);
    }
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, const char* name)
{
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    // No layout manages these labels, so the size is taken from the text once; a later, longer
    // text needs another adjustSize() or it is cut off.
    l->adjustSize();
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int left, int top, int width, const QString& text)
{
    return placed(new QLineEdit(text, parent), name, left, top, width, kEditHeight);
}

QLineEdit* field(QWidget* parent, const char* name, int left, int top, int width, const QString& text)
{
    QLineEdit* e = edit(parent, name, left, top, width, text);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    // No frame, and one pixel of the line edit's two-pixel inner margin on either side: the
    // forms' field widths then hold their longest numbers.
    e->setFrame(false);
    e->setTextMargins(-1, 0, -1, 0);
    e->setFont(numberFieldFont());
    // Works on a copy of the control's own palette, so that only the background role changes.
    QPalette palette = e->palette();
    palette.setColor(QPalette::Base, buttonFaceColour());
    e->setPalette(palette);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    return placed(new QPushButton(caption, parent), name, left, top, width, height);
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    return placed(new QGroupBox(caption, parent), name, left, top, width, height);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    return placed(new QCheckBox(caption, parent), name, left, top, width, kLineHeight);
}

QRadioButton* radioButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                          int width)
{
    return placed(new QRadioButton(caption, parent), name, left, top, width, kLineHeight);
}

RadioGroup* radioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                       int item, int left, int top, int width, int height)
{
    RadioGroup* g = placed(new RadioGroup(caption, items, parent), name, left, top, width, height);
    g->setItemIndex(item);
    return g;
}

QSlider* trackBar(QWidget* parent, const char* name, int left, int top, int width, int minimum, int maximum,
                  int position, int tickInterval)
{
    QSlider* s = placed(new QSlider(Qt::Horizontal, parent), name, left, top, width, 25);
    s->setRange(minimum, maximum);
    s->setValue(position);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(tickInterval);
    return s;
}

} // namespace kv::forms
