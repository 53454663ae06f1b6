#pragma once
// What the six design assistants share: the placement at the right screen edge; the open flag,
// the description and the glass choice, which are the session's; the fields read on OK, each
// named by its caption when it holds no number, and the field to blame named when the design
// or the system it gives cannot be computed; and the session's write of a finished design into
// the model with the recomputation after it, all or nothing.
#include "engine/model/model.h"
#include "engine/synthesis/achromat.h"
#include "engine/synthesis/entwurf.h"
#include "engine/synthesis/rahmen.h"
#include "forms/assistant_parts.h"
#include "platform/error_guard.h"
#include "session/assistant_view.h"
#include "session/session.h"

#include <QWidget>

#include <initializer_list>
#include <map>
#include <string>

class QLineEdit;

namespace kv {

class AssistantWindow : public QWidget, public AssistantView {
    Q_OBJECT
public:
    AssistantWindow(Session& session, ErrorGuard& guard, Assistent assistent);

    Assistent assistent() const { return assistent_; }
    bool isOpen() const { return s_.assistants().isOpen(assistent_); }

    // What the session does with the window.
    void bringToFront() override;
    void closeWindow() override;

    // The window became active: its description, its target fields where it shows them, and a
    // repaint of itself.
    void FormActivate();
    // Every repaint: the glass display from the slots and the glass-valid flags. It draws
    // nothing; a failure is reported once, until the next activation.
    virtual void FormPaint() {}

protected:
    // Right border 4 pixels beyond the screen's right edge, centred in height.
    void placeAtRightEdge();
    // Closing hides the window; the session ends a glass choice for it and clears its open flag.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // OK runs the design; Cancel closes the window. OK reads its fields through text() and
    // zahl(), and writes through uebernimm(), so that it can run once more as a check with
    // some fields put back. Called once the window's fields exist, which from then on tell
    // what the program wrote into them from what the user typed.
    virtual void okButClick() = 0;
    // The stored targets in their fields, for the windows that show them.
    virtual void zeigeZiele() {}
    void connectButtons(const forms::Knoepfe& knoepfe);

    // The text of a field as OK reads it, and the number in it; a text that is none raises
    // the conversion message after the field's caption.
    QString text(const QLineEdit* field) const;
    double zahl(const QLineEdit* field, const char* caption) const;
    // The four values of the system fields.
    RahmenWerte rahmenWerte(const forms::SystemFelder& felder) const;

    // Has the session write the finished design into the model, the designer line (when
    // `designer` is given) into the description, the scale text into the settings, and run the
    // recomputation, once the system it gives has been checked to compute, paint and save. If
    // any of it fails, the model and the settings' scale field are as they were. Returns whether
    // it wrote: an OK that runs as a check writes nothing.
    bool uebernimm(const Entwurf& entwurf, const QLineEdit* mass, const QLineEdit* designer);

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

    Session& s_;
    const Model& m_;
    ErrorGuard& guard_;

private:
    // OK: the design with the fields as typed; when it fails, the fields the user changed are
    // put back one after the other to what they held before, each time as a check, to name
    // the field to blame.
    void okGeklickt();

    Assistent assistent_;
    PaintErrorLatch paintLatch_;
    // Each field's text as the program last wrote it or the last OK that wrote its design read
    // it; the field whose change the user is typing.
    std::map<const QLineEdit*, QString> gezeigt_;
    const QLineEdit* getippt_ = nullptr;
    std::map<const QLineEdit*, QString> zurueck_; // during a check: the fields put back
    bool pruefung_ = false;                       // OK runs as a check
    bool geschrieben_ = false;                    // the last OK wrote its design
};

} // namespace kv
