#pragma once
// An up-down control: two arrow buttons and a position within a range. A press on an arrow
// steps the position by one inside the range and emits clicked() with the arrow pressed; the
// arrows take no focus, so arrow keys stay with the window.
#include <QWidget>

class QToolButton;

namespace kv {

class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Up, Down }; // Up: the upper arrow, or the right one when horizontal

    UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent = nullptr);

    int position() const { return position_; }
    // Sets the position, held to the range; raises no click.
    void setPosition(int position);

signals:
    void clicked(kv::UpDown::Button button);

private:
    void step(Button button);

    int minimum_, maximum_, position_ = 0;
};

} // namespace kv
