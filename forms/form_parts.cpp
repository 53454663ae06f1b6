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

} // namespace

void setupWindow(QWidget& window, const char* name, const QString& caption, QSize client, bool fixed)
{
    window.setObjectName(QString::fromLatin1(name));
    window.setWindowTitle(caption);
    if (fixed) {
        window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint);
        window.setFixedSize(client);
    } else {
        window.resize(client);
    }
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, const char* name)
{
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int left, int top, int width, const QString& text)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(left, top, width, kEditHeight);
    return e;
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
    QPalette palette = e->palette();
    palette.setColor(QPalette::Base, buttonFaceColour());
    e->setPalette(palette);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, width, height);
    return b;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, top, width, height);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(left, top, width, kLineHeight);
    return c;
}

QRadioButton* radioButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                          int width)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(left, top, width, kLineHeight);
    return r;
}

RadioGroup* radioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                       int item, int left, int top, int width, int height)
{
    auto* g = new RadioGroup(caption, items, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(left, top, width, height);
    g->setItemIndex(item);
    return g;
}

QSlider* trackBar(QWidget* parent, const char* name, int left, int top, int width, int minimum, int maximum,
                  int position, int tickInterval)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(left, top, width, 25);
    s->setRange(minimum, maximum);
    s->setValue(position);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(tickInterval);
    return s;
}

} // namespace kv::forms
