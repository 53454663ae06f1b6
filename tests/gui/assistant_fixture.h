#pragma once
// The workbench with the main window shown, and the steps a user takes in an assistant.
#include "tests/gui/workbench_fixture.h"

#include "engine/synthesis/rahmen.h"
#include "platform/radio_group.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace kv::test {

class AssistantTest : public WorkbenchTest {
protected:
    AssistantTest() { bench->showMainWindow(); }

    // A number typed into a field with the user's decimal separator, then the focus leaves it.
    static void type(QLineEdit* field, const char* text)
    {
        field->setText(local(text));
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &out);
    }

    // The field a user finds by its caption: the nearest edit to the right of the label, on
    // its line in the same box. Null when there is none.
    static QLineEdit* captioned(const QWidget& window, const QString& caption)
    {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text() != caption) continue;
            const int mitte = label->geometry().center().y();
            QLineEdit* naechstes = nullptr;
            for (QLineEdit* e : label->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
                const QRect g = e->geometry();
                if (e->isHidden() || g.top() > mitte || g.bottom() < mitte || g.left() < label->geometry().right())
                    continue;
                if (!naechstes || g.left() < naechstes->geometry().left()) naechstes = e;
            }
            return naechstes;
        }
        return nullptr;
    }

    // A glass slot filled as the glass catalogue fills it.
    void fillSlot(int slot, const char* name, double red, double blue, double green)
    {
        Model& m = model();
        m.SynthGlas[slot] = name;
        m.SynthBrechz[slot][1] = red;
        m.SynthBrechz[slot][2] = blue;
        m.SynthBrechz[slot][3] = green;
    }

    // The slot with the glass's coefficients as well.
    void fill(int slot, const GlasSlot& g)
    {
        fillSlot(slot, g.name.c_str(), g.brechz[0], g.brechz[1], g.brechz[2]);
        Model& m = model();
        m.SynthKoef1[slot] = g.koef[0], m.SynthKoef2[slot] = g.koef[1], m.SynthKoef3[slot] = g.koef[2];
        m.SynthKoef4[slot] = g.koef[3], m.SynthKoef5[slot] = g.koef[4], m.SynthKoef6[slot] = g.koef[5];
    }

    std::string lastMessage() const
    {
        return dialogs.messages.empty() ? std::string() : dialogs.messages.back().text.toStdString();
    }
};

} // namespace kv::test
