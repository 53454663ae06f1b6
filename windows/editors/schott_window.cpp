#include "windows/editors/schott_window.h"

#include "engine/editing/editor_fields.h"
#include "platform/model_text.h"
#include "platform/placement.h"
#include "platform/transient_window.h"
#include "platform/typed_number.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace kv {

namespace {

const QString kKeineAuswahl = QStringLiteral("Glass Type");

// A pasted line feed or other control character becomes a blank: an entry stays one line.
std::string modelText(const QLineEdit* e) { return toModelLine(e->text()); }

} // namespace

SchottWindow::SchottWindow(Session& session, ErrorGuard& guard) : s_(session), guard_(guard)
{
    forms::setupSchottForm(*this, f_);
    placeFrame(*this, QPoint(274, 188));
    connectGuarded(this, guard_, f_.SchottBox, &QComboBox::currentIndexChanged, [this](int i) { SchottBoxChange(i); });
    connectGuarded(this, guard_, f_.NeuButton, &QPushButton::clicked, [this] { NeuButtonClick(); });
    connectGuarded(this, guard_, f_.ChangeButton, &QPushButton::clicked, [this] { ChangeButtonClick(); });
    connectGuarded(this, guard_, f_.GlassOk, &QPushButton::clicked, [this] { GlassOkClick(); });
    connectGuarded(this, guard_, f_.GlassCancel, &QPushButton::clicked, [this] { GlassCancelClick(); });
}

void SchottWindow::FormCreate()
{
    zeigeEintrag({"", "", 1.789012, 45.67, 0.45678, {1.2345678, 0.12345678, 0.98765432, 0.00123456, 0.01234567, 123.456789}});
    f_.EditCode->setText(QStringLiteral("789456.321"));
    f_.EditType->setText(QStringLiteral("L     N-XYZ56  Sel"));
    zeigeFenster(Errand::None);
    zeigeListe(-1);
    if (!s_.catalogue().read(toFileName(QDir::currentPath()))) {
        guard_.dialogs().showMessage(this, QStringLiteral("Couldn´t find Glasdaten.txt."));
        return;
    }
    zeigeListe(-1);
}

// --- Openers ---------------------------------------------------------------------------------

void SchottWindow::openForEditing()
{
    zeigeFenster(Errand::Editing);
}

void SchottWindow::chooseForEditor()
{
    zeigeFenster(Errand::Editor);
}

void SchottWindow::chooseForSlot(int slot, QWidget* opener)
{
    slot_ = slot;
    opener_ = opener;
    zeigeFenster(Errand::Slot);
}

void SchottWindow::zeigeFenster(Errand errand)
{
    errand_ = errand;
    const bool bearbeiten = errand == Errand::Editing;
    if (!bearbeiten) neuModus_ = false;
    f_.NeuButton->setVisible(bearbeiten);
    f_.ChangeButton->setVisible(bearbeiten);
    for (QLineEdit* e : {f_.EditCode, f_.EditType, f_.neEdit, f_.veEdit, f_.PFeEdit, f_.B1Edit, f_.B2Edit, f_.B3Edit,
                         f_.C1Edit, f_.C2Edit, f_.C3Edit})
        e->setEnabled(bearbeiten);
    if (errand == Errand::None) return;
    showWindow(*this);
}

void SchottWindow::closeEvent(QCloseEvent* event)
{
    // Every close leaves the editing and the errand; edits not yet written stay pending.
    zeigeFenster(Errand::None);
    opener_ = nullptr;
    QWidget::closeEvent(event);
}

// --- List and fields -------------------------------------------------------------------------

void SchottWindow::zeigeListe(int current)
{
    const QSignalBlocker block(f_.SchottBox);
    f_.SchottBox->clear();
    for (const KatalogEintrag& e : s_.catalogue().katalog().eintraege())
        f_.SchottBox->addItem(fromModelText(e.anzeige));
    f_.SchottBox->setCurrentIndex(current);
    if (current < 0) f_.SchottBox->setEditText(kKeineAuswahl);
}

void SchottWindow::zeigeEintrag(const GlasEintrag& g)
{
    f_.EditCode->setText(fromModelText(g.code));
    f_.EditType->setText(fromModelText(g.typ));
    f_.neEdit->setText(fixedText(g.ne, 8, 5));
    f_.veEdit->setText(fixedText(g.ve, 6, 2));
    f_.PFeEdit->setText(fixedText(g.pfe, 8, 4));
    QLineEdit* const koef[] = {f_.B1Edit, f_.B2Edit, f_.B3Edit, f_.C1Edit, f_.C2Edit, f_.C3Edit};
    for (std::size_t k = 0; k < 6; ++k) koef[k]->setText(fixedText(g.koef[k], 13, 9));
    for (QLineEdit* e : {f_.EditCode, f_.EditType, f_.neEdit, f_.veEdit, f_.PFeEdit, f_.B1Edit, f_.B2Edit, f_.B3Edit,
                         f_.C1Edit, f_.C2Edit, f_.C3Edit})
        e->setCursorPosition(0);
}

// --- Handlers --------------------------------------------------------------------------------

void SchottWindow::SchottBoxChange(int index)
{
    const std::vector<KatalogEintrag>& eintraege = s_.catalogue().katalog().eintraege();
    if (index < 0 || index >= static_cast<int>(eintraege.size())) return;
    try {
        GlasEintrag g = ZerlegeEintrag(eintraege[static_cast<std::size_t>(index)]);
        zeigeEintrag(g);
        gewaehlt_ = std::move(g);
        glasIndex_ = index;
    } catch (...) {
        // A line that does not read leaves the glass chosen before.
        const QSignalBlocker block(f_.SchottBox);
        f_.SchottBox->setCurrentIndex(glasIndex_);
        if (glasIndex_ < 0) f_.SchottBox->setEditText(kKeineAuswahl);
        throw;
    }
}

void SchottWindow::NeuButtonClick()
{
    for (QLineEdit* e : {f_.EditCode, f_.EditType, f_.neEdit, f_.veEdit, f_.PFeEdit, f_.B1Edit, f_.B2Edit, f_.B3Edit,
                         f_.C1Edit, f_.C2Edit, f_.C3Edit})
        e->clear();
    neuModus_ = true;
}

void SchottWindow::ChangeButtonClick()
{
    const char sep = decimalSeparator();
    const auto zahl = [sep](const QLineEdit* e, const char* label) { return FeldZahl(modelText(e), label, sep); };
    const double ne = zahl(f_.neEdit, "ne"), ve = zahl(f_.veEdit, "ve"), pfe = zahl(f_.PFeEdit, "PF'e");
    const std::array<double, 6> koef = {zahl(f_.B1Edit, "B1"), zahl(f_.B2Edit, "B2"), zahl(f_.B3Edit, "B3"),
                                        zahl(f_.C1Edit, "C1"), zahl(f_.C2Edit, "C2"), zahl(f_.C3Edit, "C3")};
    KatalogEintrag e = BaueEintrag(modelText(f_.EditCode), modelText(f_.EditType), ne, ve, pfe, koef);
    GlasEintrag g = ZerlegeEintrag(e);
    const int index = s_.catalogue().changeEntry(std::move(e), neuModus_, glasIndex_);
    zeigeListe(index);
    zeigeEintrag(g);
    gewaehlt_ = std::move(g);
    glasIndex_ = index;
    neuModus_ = false;
}

void SchottWindow::GlassOkClick()
{
    switch (s_.catalogue().ok(errand_, slot_, gewaehlt_)) {
    case CatalogueCommands::OkResult::StaysOpen: return;
    case CatalogueCommands::OkResult::NoGlassChosen:
        guard_.dialogs().showMessage(this, QStringLiteral("Choose a glass from the list first."));
        return;
    case CatalogueCommands::OkResult::SlotFilled:
        if (opener_) opener_->update();
        break;
    case CatalogueCommands::OkResult::Closes: break;
    }
    close();
}

void SchottWindow::GlassCancelClick()
{
    if (s_.catalogue().cancel(errand_)) {
        // The entries as last read or written.
        gewaehlt_.reset();
        glasIndex_ = -1;
        zeigeListe(-1);
    }
    close();
}

} // namespace kv
