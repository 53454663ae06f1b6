#pragma once
// Small controls of the Windows forms in their Qt form.
#include <QColor>
#include <QToolButton>
#include <QWidget>

#include <cstdint>

class QLineEdit;

namespace kv {

// A speed button: a 23 x 22 auto-raised tool button that takes no focus, its hint the tool tip.
QToolButton* makeSpeedButton(QWidget* parent, const char* name, const QString& hint);

// The font colour of a label or a field.
void setFontColour(QWidget* widget, const QColor& colour);
// The same, given as a Windows colour value $BBGGRR.
void setFontColour(QWidget* widget, std::uint32_t bbggrr);

// Writes a field's text only when it differs, so that an unchanged value repaints nothing.
void setTextIfChanged(QLineEdit* field, const QString& text);
// The same, and shows the text from its start, as a Windows edit field does with a text wider
// than itself (Qt would show its end).
void showFieldText(QLineEdit* field, const QString& text);

// An invisible area that reports every mouse press on it, whatever the button.
class ClickArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace kv
