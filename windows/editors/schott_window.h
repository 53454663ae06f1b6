#pragma once
// The glass catalogue window, created twelfth at start-up: the glasses of "Glasdaten.txt", the
// fields of the one chosen, and in the catalogue's own mode the editing of its entries. Whoever
// opens it says what its OK serves: the editor's current row, an assistant's glass slot, or the
// file.
#include "engine/files/glass_catalog.h"
#include "forms/schott_form.h"
#include "platform/error_guard.h"
#include "session/session.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

namespace kv {

class SchottWindow : public QWidget {
    Q_OBJECT
public:
    SchottWindow(Session& session, ErrorGuard& guard);

    // Creation: example values in the fields, the editing controls hidden and disabled, and the
    // catalogue read from the file found at start-up (the current folder, then StartVerz).
    void FormCreate();

    // The openers; each shows the window.
    // "Glaskatalog": "Neu" and "Übernehmen" appear, the fields take input; OK writes the file
    // when the entries changed since it was last read or written.
    void openForEditing();
    // "Auswahl Medium ...": OK gives the chosen glass to the editor's current row.
    void chooseForEditor();
    // An assistant's glass button: OK fills synthesis glass slot `slot`, while SynthModus still
    // holds, and repaints `opener`, whose repaint shows the glass.
    void chooseForSlot(int slot, QWidget* opener = nullptr);

    const forms::SchottForm& controls() const { return f_; }
    const GlasKatalog& katalog() const { return s_.catalogue().katalog(); }
    // The catalogue file found at start-up; empty when there was none.
    const std::string& katalogDatei() const { return s_.catalogue().datei(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Errand = CatalogueCommands::Errand;

    void zeigeFenster(Errand errand);
    void zeigeListe(int current);
    void zeigeEintrag(const GlasEintrag& g);

    void SchottBoxChange(int index);
    void NeuButtonClick();
    void ChangeButtonClick();
    void GlassOkClick();
    void GlassCancelClick();

    Session& s_;
    ErrorGuard& guard_;
    forms::SchottForm f_;

    std::optional<GlasEintrag> gewaehlt_; // the entry last chosen and parsed
    int glasIndex_ = -1;
    bool neuModus_ = false;

    Errand errand_ = Errand::None;
    int slot_ = 0;
    QPointer<QWidget> opener_;
};

} // namespace kv
