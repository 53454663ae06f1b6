/*
 * Collects the texts and controls that would be cut into one list and turns that list into a test
 * result. TextRoom::check starts a recursive walk over a window's widget tree; at each widget the
 * walk asks the style for the room inside it and appends a Misfit for whatever needs more. The
 * list grows over successive checks, so one TextRoom can gather several windows, or several states
 * of one window, before allFit reads it. Texts are measured as they stand at the call, so a window
 * has to have written them beforehand, which the tests bring about with grab().
 */
#pragma once
// Whether the texts of a window fit their controls: every caption and every field text, measured
// with the control's own font against the room the style gives it inside the control, and every
// control inside its parent. A text that does not fit is cut on the screen.
#include "platform/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kv::test {

struct Misfit {
    std::string control; // window/.../control
    std::string text;
    // Both in pixels, along the direction that `what` names. For an overlap, needed is the width
    // of the covered part and room is 0.
    int needed = 0, room = 0;
    std::string what;
};

// Gives for example: Form/Label "abc": width needs 52 px, has 48. The text is empty when the
// control's own edge is the misfit.
inline std::ostream& operator<<(std::ostream& out, const Misfit& m)
{
    return out << m.control << " \"" << m.text << "\": " << m.what << " needs " << m.needed << " px, has "
               << m.room;
}

// Success when nothing is cut, else the list of what is.
inline ::testing::AssertionResult allFit(const std::vector<Misfit>& misfits)
{
    if (misfits.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    // Every misfit goes into the one failure message, so a single run shows all of them and not
    // just the first.
    for (const Misfit& m : misfits) result << "\n  " << m;
    return result;
}

class TextRoom {
public:
    // Walks `window` and every control inside it.
    void check(const QWidget& window)
    {
        walk(window, window.objectName().toStdString());
    }
    // The reference is valid only as long as this TextRoom; a caller that outlives it has to copy
    // the list. A text that is still too long at a second check is listed a second time.
    const std::vector<Misfit>& misfits() const { return misfits_; }

private:
    // Qt's line edit keeps two pixels left and right and one above and below inside its contents
    // rectangle, and one more pixel for the cursor after the text.
    static constexpr int kLineEditMargin = 2;

    // The ampersand marks the shortcut letter and takes no room of its own: "&Open" is measured as
    // "Open".
    static QString plain(QString text) { return text.remove(QLatin1Char('&')); }

    // Width of the widest line, since a caption with line breaks needs only as much as its longest
    // line. An empty text gives 0.
    static int widthOf(const QFontMetrics& metrics, const QString& text)
    {
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    }

    // An exact fit passes: 100 pixels in a room of 100 are fine, 101 are recorded.
    void report(const std::string& path, const QString& text, int needed, int room, const char* what)
    {
        if (needed > room) misfits_.push_back({path, text.toStdString(), needed, room, what});
    }

    void walk(const QWidget& w, const std::string& path)
    {
        checkControl(w, path);
        // children() also holds objects that are no widgets, such as layouts, which the cast
        // drops. Hidden controls are measured like visible ones. A child that is a window of its
        // own is not bounded by this one and has to be checked by its own call.
        for (const QObject* child : w.children()) {
            const auto* c = qobject_cast<const QWidget*>(child);
            if (!c || c->isWindow()) continue;
            // Unnamed controls appear under their class name, so unnamed siblings of one class
            // share a path.
            const std::string name = c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName().toStdString();
            walk(*c, path + "/" + name);
        }
    }

    // The edges are tested first, for every kind of control; then the first matching kind measures
    // its text and returns. A widget of no listed kind gets the edge test alone.
    void checkControl(const QWidget& w, const std::string& path)
    {
        const QFontMetrics metrics(w.font());
        const QStyle& style = *w.style();
        // Qt's own parts of a composite control (a tab bar's scroll buttons, a menu bar's
        // extension) place themselves.
        const bool qtPart = w.objectName().startsWith(QLatin1String("qt_")) ||
                            (w.parentWidget() && (w.parentWidget()->inherits("QTabBar") ||
                                                  w.parentWidget()->inherits("QMenuBar") ||
                                                  w.parentWidget()->inherits("QStackedWidget") ||
                                                  w.parentWidget()->inherits("QComboBox")));
        if (!w.isWindow() && !qtPart && !qobject_cast<const ClickArea*>(&w)) {
            // The part of a control outside its parent is cut.
            const QWidget& parent = *w.parentWidget();
            // QRect::right() is left + width - 1, hence the + 1: a control at 10 with width 90 has
            // right() 99 and just fits a parent 100 wide. The parent exists here, because a widget
            // without one is a window.
            report(path, QString(), w.geometry().right() + 1, parent.width(), "right edge within the parent");
            report(path, QString(), w.geometry().bottom() + 1, parent.height(), "bottom edge within the parent");
        }

        if (const auto* l = qobject_cast<const QLabel*>(&w)) {
            if (l->text().isEmpty() || l->wordWrap()) return;
            const QString text = l->text();
            const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const int width = widthOf(metrics, text);
            report(path, text, width, room.width(), "width");
            // One line more than there are line breaks: a single break at a font height of 15
            // needs 30 pixels.
            report(path, text, metrics.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1), room.height(),
                   "height");
            // The glyphs' bodies, from the top of the text line to its base line; descenders may
            // touch a control below, as on the forms' own platform.
            const int top = room.top() + (room.height() - metrics.height()) / 2;
            // Shifted by the label's position into the parent's coordinates, in which the
            // siblings' geometries are given.
            checkClear(*l, QRect(l->geometry().left() + room.left(), l->geometry().top() + top, width, metrics.ascent()),
                       path, text);
            return;
        }
        if (const auto* e = qobject_cast<const QLineEdit*>(&w)) {
            if (e->text().isEmpty()) return;
            QStyleOptionFrame opt;
            // initFrom fills in only what all widgets share, such as state, rectangle and font;
            // the frame has to be added by hand or the style would compute the room without it.
            opt.initFrom(e);
            opt.rect = e->rect();
            opt.lineWidth = e->hasFrame() ? style.pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
            opt.midLineWidth = 0;
            opt.state |= QStyle::State_Sunken;
            QRect room = style.subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
            room.adjust(kLineEditMargin, 1, -kLineEditMargin, -1);
            // What the field shows, which differs from text() when the echo mode masks the input.
            const QString text = e->displayText();
            report(path, text, metrics.horizontalAdvance(text) + 1, room.width(), "width");
            // The + 2 takes back the vertical adjustment above, so the height is held against the
            // full contents rectangle, while the width keeps its margins.
            report(path, text, metrics.height(), room.height() + 2, "height");
            return;
        }
        if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) {
            if (b->text().isEmpty()) return;
            const QString text = plain(b->text());
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            QRect room;
            if (qobject_cast<const QCheckBox*>(b))
                room = style.subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
            else if (qobject_cast<const QRadioButton*>(b))
                room = style.subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
            else if (qobject_cast<const QPushButton*>(b))
                room = style.subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            else if (qobject_cast<const QToolButton*>(b)) {
                const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
                room = b->rect().adjusted(frame, frame, -frame, -frame);
            } else
                room = b->rect();
            report(path, text, metrics.horizontalAdvance(text), room.width(), "width");
            // Two pixels of tolerance: a font height of 17 passes in a room of 15, 18 does not.
            report(path, text, metrics.height(), room.height() + 2, "height");
            return;
        }
        if (const auto* g = qobject_cast<const QGroupBox*>(&w)) {
            if (g->title().isEmpty()) return;
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            opt.textAlignment = g->alignment();
            const QRect label = style.subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            const QString text = plain(g->title());
            // The title starts at the label's left edge, so that offset counts as needed: 8 + 100
            // pixels need a box at least 108 wide.
            report(path, text, label.left() + metrics.horizontalAdvance(text), g->width(), "title width");
            return;
        }
        if (const auto* t = qobject_cast<const QTabBar*>(&w)) {
            for (int i = 0; i < t->count(); ++i) {
                const QRect tab = t->tabRect(i);
                const QString text = plain(t->tabText(i));
                QStyleOptionTab opt;
                opt.initFrom(t);
                opt.text = t->tabText(i);
                const int space = style.pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, t);
                // The style's padding is part of the tab's width and is therefore added to the
                // text's need.
                report(path, text, metrics.horizontalAdvance(text) + space, tab.width(), "tab width");
                report(path, text, tab.right() + 1, t->width(), "tab within the bar");
            }
            return;
        }
        if (const auto* c = qobject_cast<const QComboBox*>(&w)) {
            if (c->isEditable() || c->currentText().isEmpty()) return; // the line edit is walked
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = false;
            opt.currentText = c->currentText();
            const QRect room = style.subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            report(path, c->currentText(), metrics.horizontalAdvance(c->currentText()), room.width(), "width");
        }
    }

    // A caption drawn over another control of the same parent is hidden by it.
    void checkClear(const QWidget& w, const QRect& textRect, const std::string& path, const QString& text)
    {
        // Stacking order plays no part: a sibling counts as covering the caption even if it lies
        // beneath it. Touching edges give an empty intersection and pass.
        for (const QObject* sibling : w.parentWidget()->children()) {
            const auto* s = qobject_cast<const QWidget*>(sibling);
            if (!s || s == &w || s->isWindow() || qobject_cast<const ClickArea*>(s)) continue;
            const QRect overlap = textRect & s->geometry();
            if (!overlap.isEmpty())
                misfits_.push_back({path, text.toStdString(), overlap.width(), 0,
                                    "overlaps " + s->objectName().toStdString()});
        }
    }

    std::vector<Misfit> misfits_;
};

} // namespace kv::test
