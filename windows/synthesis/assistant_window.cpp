#include "windows/synthesis/assistant_window.h"

#include "engine/base/field_refusal.h"
#include "platform/controls.h"
#include "platform/model_text.h"
#include "platform/placement.h"
#include "platform/transient_window.h"
#include "platform/typed_number.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <optional>

namespace kv {

AssistantWindow::AssistantWindow(Session& session, ErrorGuard& guard, Assistent assistent)
    : s_(session), m_(session.model()), guard_(guard), assistent_(assistent)
{
}

void AssistantWindow::bringToFront()
{
    showWindow(*this);
}

void AssistantWindow::closeWindow()
{
    close();
}

namespace {

std::map<const QLineEdit*, QString> texteVon(const QWidget& window)
{
    std::map<const QLineEdit*, QString> texte;
    for (const QLineEdit* e : window.findChildren<QLineEdit*>()) texte[e] = e->text();
    return texte;
}

} // namespace

void AssistantWindow::connectButtons(const forms::Knoepfe& k)
{
    connectGuarded(this, guard_, k.okBut, &QPushButton::clicked, [this] { okGeklickt(); });
    connectGuarded(this, guard_, k.CancBut, &QPushButton::clicked, [this] { close(); });
    // A user's edit raises textEdited before textChanged; a change without it is the program's.
    gezeigt_ = texteVon(*this);
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        connect(e, &QLineEdit::textEdited, this, [this, e] { getippt_ = e; });
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString& text) {
            if (getippt_ != e) gezeigt_[e] = text;
            getippt_ = nullptr;
        });
    }
}

void AssistantWindow::placeAtRightEdge()
{
    placeFrame(*this, atRightEdgeCentred);
}

void AssistantWindow::closeEvent(QCloseEvent* event)
{
    s_.assistants().closed(assistent_);
    QWidget::closeEvent(event);
}

void AssistantWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        paintLatch_.rearm();
        guard_.run(this, [this] { FormActivate(); });
    }
}

void AssistantWindow::FormActivate()
{
    s_.assistants().activated(assistent_);
    zeigeZiele();
    update();
}

void AssistantWindow::paintEvent(QPaintEvent*)
{
    paintLatch_.paint(this, guard_, [this] { FormPaint(); });
}

void AssistantWindow::okGeklickt()
{
    std::vector<const QLineEdit*> geaendert;
    std::vector<GeaendertesFeld> namen;
    for (const QLineEdit* e : findChildren<QLineEdit*>()) {
        const auto vorher = gezeigt_.find(e);
        if (vorher == gezeigt_.end() || vorher->second == e->text()) continue;
        geaendert.push_back(e);
        namen.push_back({e->accessibleName().toStdString(), e->text().toStdString()});
    }
    geschrieben_ = false;
    NenneFeld(namen, [&](std::size_t n) {
        zurueck_.clear();
        for (std::size_t k = 0; k < n; ++k) zurueck_[geaendert[k]] = gezeigt_[geaendert[k]];
        pruefung_ = n > 0;
        const auto ende = qScopeGuard([this] {
            zurueck_.clear();
            pruefung_ = false;
        });
        okButClick();
    });
    if (geschrieben_) gezeigt_ = texteVon(*this);
}

QString AssistantWindow::text(const QLineEdit* field) const
{
    const auto zurueck = zurueck_.find(field);
    return zurueck == zurueck_.end() ? field->text() : zurueck->second;
}

double AssistantWindow::zahl(const QLineEdit* field, const char* caption) const
{
    return parseField(text(field), QString::fromUtf8(caption));
}

RahmenWerte AssistantWindow::rahmenWerte(const forms::SystemFelder& f) const
{
    return {zahl(f.BrennEdit, kFeldBrennweite), zahl(f.OffEdit, kFeldBlende), zahl(f.FeldEdit, kFeldFeld),
            zahl(f.MassEdit, kFeldMassstab)};
}

bool AssistantWindow::uebernimm(const Entwurf& entwurf, const QLineEdit* mass, const QLineEdit* designer)
{
    const std::optional<std::string> zeile =
        designer ? std::optional(toModelLine(text(designer))) : std::nullopt;
    if (pruefung_) {
        s_.assistants().check(entwurf, text(mass).toStdString(), zeile);
        return false;
    }
    s_.assistants().ok(entwurf, text(mass).toStdString(), zeile);
    geschrieben_ = true;
    return true;
}

void AssistantWindow::waehleGlas(int slot)
{
    s_.assistants().chooseGlass(slot);
}

bool AssistantWindow::zeigeGlas(int slot, GlasAnzeige& a)
{
    const GlasSlot glas = SlotAusModell(m_, slot);
    if (a.erstmals || glas.name != a.gezeigt) {
        a.name->setText(fromModelText(glas.name));
        a.gezeigt = glas.name;
        a.erstmals = false;
    }
    setTextIfChanged(a.ne, fixedText(glas.brechz[2], 9, 6));
    if (a.ve) setTextIfChanged(a.ve, fixedText(AbbeZahl(glas.brechz), 5, 2));
    return GlasGewaehlt(glas.brechz);
}

GlasSlot AssistantWindow::glasMitName(int slot, const QLineEdit* name) const
{
    GlasSlot g = SlotAusModell(m_, slot);
    g.name = toModelLine(text(name));
    return g;
}

DoubletGlas AssistantWindow::doubletGlas(int slot, const QLineEdit* name) const
{
    const GlasSlot g = glasMitName(slot, name);
    return {g, AbbeZahl(g.brechz)};
}

void AssistantWindow::zeigeLoesung(QLineEdit* meldung, const DoubletErgebnis& r)
{
    meldung->setText(r.geloest ? QStringLiteral("Lösung gefunden")
                               : QStringLiteral("Lösung für Zielwert ") + fixedText(r.erreichbar, 7, 4));
    meldung->setCursorPosition(0);
}

bool AssistantWindow::glaserGewaehlt(std::initializer_list<bool> gueltig)
{
    for (bool g : gueltig) {
        if (!g) {
            guard_.dialogs().showMessage(this, QStringLiteral("Glas auswählen"));
            return false;
        }
    }
    return true;
}

} // namespace kv
