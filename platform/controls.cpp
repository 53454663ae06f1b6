#include "platform/controls.h"

#include "platform/colours.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace kv {

QToolButton* makeSpeedButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    return button;
}

void setFontColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setFontColour(QWidget* widget, std::uint32_t bbggrr) { setFontColour(widget, winColour(bbggrr)); }

void setTextIfChanged(QLineEdit* field, const QString& text)
{
    if (field->text() != text) field->setText(text);
}

void showFieldText(QLineEdit* field, const QString& text)
{
    if (field->text() == text) return;
    field->setText(text);
    // setText puts the cursor at the end, and the visible part of a long text follows the cursor.
    field->setCursorPosition(0);
}

void ClickArea::mousePressEvent(QMouseEvent* event)
{
    // An accepted press is not passed on to the parent widget.
    event->accept();
    emit pressed();
}

} // namespace kv
