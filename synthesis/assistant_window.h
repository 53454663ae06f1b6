#pragma once
// What the six design assistants share: the open flag in the model, set by the main window's
// menu entry and cleared when the window is closed; the placement at the right screen edge;
// the description written on activation; the fields read on OK, each named by its caption
// when it holds no number; and the write of a finished design into the model with the
// recomputation after it.
#include "engine/model/model.h"
#include "engine/synthesis/achromat.h"
#include "engine/synthesis/entwurf.h"
#include "engine/synthesis/rahmen.h"
#include "forms/assistant_parts.h"
#include "platform/error_guard.h"

#include <QWidget>

#include <initializer_list>
#include <string>

class QLineEdit;

namespace kv {

class AssistantServices;

class AssistantWindow : public QWidget {
    Q_OBJECT
public:
    // `usesGlassSlots`: opening the assistant afresh empties the synthesis glass slots.
    AssistantWindow(Model& model, ErrorGuard& guard, AssistantServices& services, bool Model::*openFlag,
                    bool usesGlassSlots);

    bool isOpen() const { return m_.*openFlag_; }
    void markOpen() { m_.*openFlag_ = true; }
    bool usesGlassSlots() const { return usesGlassSlots_; }

    // The window became active: its description, its target fields where it shows them, and a
    // repaint of itself.
    virtual void FormActivate() = 0;
    // Every repaint: the glass display from the slots and the glass-valid flags. It draws
    // nothing; a failure is reported once, until the next activation.
    virtual void FormPaint() {}

protected:
    // Right border 4 pixels beyond the screen's right edge, centred in height.
    void placeAtRightEdge();
    // Closing hides the window, ends a glass choice for it and clears its open flag.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // OK runs the design; Cancel closes the window.
    virtual void okButClick() = 0;
    void connectButtons(const forms::Knoepfe& knoepfe);

    // The number in a field; a text that is none raises the conversion message after the
    // field's caption.
    static double zahl(const QLineEdit* field, const char* caption);
    // The four values of the system fields.
    static RahmenWerte rahmenWerte(const forms::SystemFelder& felder);

    // The description memo holds the assistant's lines.
    void schreibeBeschreibung(Assistent assistent);
    // Writes the finished design into the model, the designer line (when `designer` is given)
    // into the description, the scale text into the settings, and runs the recomputation. If
    // any of it fails, the model and the settings' scale field are as they were.
    void uebernimm(const Entwurf& entwurf, const QLineEdit* mass, const QLineEdit* designer);

    // Shows the glass catalogue to fill `slot`.
    void waehleGlas(int slot);

    // The glass display of one slot: its name, n_e and the Abbe number. The name is written
    // when the slot's glass changes, so that a name the user typed stays until a glass is
    // chosen; the numbers are written whenever they differ. Returns whether the slot holds a
    // glass (blue and red indices differ).
    struct GlasAnzeige {
        GlasAnzeige() = default;
        GlasAnzeige(QLineEdit* n, QLineEdit* e, QLineEdit* v) : name(n), ne(e), ve(v) {}
        QLineEdit *name = nullptr, *ne = nullptr, *ve = nullptr; // ve null: no Abbe number shown
        std::string gezeigt;                                      // the slot's name last written
        bool erstmals = true;
    };
    bool zeigeGlas(int slot, GlasAnzeige& anzeige);
    // Slot `slot` with the name field's text as its name.
    GlasSlot glasMitName(int slot, const QLineEdit* name) const;
    // The same with its Abbe number, as the doublets design with it.
    DoubletGlas doubletGlas(int slot, const QLineEdit* name) const;
    // The doublet solver's message: "Lösung gefunden", or the spherical aberration it attains.
    static void zeigeLoesung(QLineEdit* meldung, const DoubletErgebnis& r);
    // OK's glass check: unless every flag is set, the message "Glas auswählen" and false.
    bool glaserGewaehlt(std::initializer_list<bool> gueltig);

    Model& m_;
    ErrorGuard& guard_;
    AssistantServices& services_;

private:
    PaintErrorLatch paintLatch_;
    bool Model::*openFlag_;
    bool usesGlassSlots_;
};

} // namespace kv
