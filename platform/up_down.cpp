/*
 * Sends both arrow buttons through step(), which moves the clamped position before it emits
 * clicked, so a slot that reads position() gets the new value.
 */
#include "platform/up_down.h"

#include <QBoxLayout>
#include <QToolButton>

#include <algorithm>

namespace kv {

// Starts at 0, or at the nearer end when the range leaves 0 out: 3 to 9 starts at 3. std::clamp
// requires that minimum is not above maximum.
UpDown::UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(std::clamp(0, minimum, maximum))
{
    const bool vertical = orientation == Qt::Vertical;
    auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto arrow = [this, layout](Qt::ArrowType type, Button button, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        connect(b, &QToolButton::clicked, this, [this, button] { step(button); });
        layout->addWidget(b);
    };
    // The upper arrow steps up; horizontally the right arrow does.
    if (vertical) {
        arrow(Qt::UpArrow, Button::Up, "up");
        arrow(Qt::DownArrow, Button::Down, "down");
    } else {
        arrow(Qt::LeftArrow, Button::Down, "down");
        arrow(Qt::RightArrow, Button::Up, "up");
    }
}

void UpDown::setPosition(int position)
{
    position_ = std::clamp(position, minimum_, maximum_);
}

void UpDown::step(Button button)
{
    // At an end of the range the position stays but clicked still goes out: in 3 to 9, Up at 9
    // asks for 10 and gets 9.
    setPosition(position_ + (button == Button::Up ? 1 : -1));
    emit clicked(button);
}

} // namespace kv
