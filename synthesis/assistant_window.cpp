#include "synthesis/assistant_window.h"

#include "platform/controls.h"
#include "platform/model_text.h"
#include "platform/placement.h"
#include "platform/typed_number.h"
#include "synthesis/assistant_services.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace kv {

AssistantWindow::AssistantWindow(Model& model, ErrorGuard& guard, AssistantServices& services,
                                 bool Model::*openFlag, bool usesGlassSlots)
    : m_(model), guard_(guard), services_(services), openFlag_(openFlag), usesGlassSlots_(usesGlassSlots)
{
}

void AssistantWindow::connectButtons(const forms::Knoepfe& k)
{
    connectGuarded(this, guard_, k.okBut, &QPushButton::clicked, [this] { okButClick(); });
    connectGuarded(this, guard_, k.CancBut, &QPushButton::clicked, [this] { close(); });
}

void AssistantWindow::placeAtRightEdge()
{
    placeFrame(*this, atRightEdgeCentred);
}

void AssistantWindow::closeEvent(QCloseEvent* event)
{
    m_.SynthModus = false;
    m_.*openFlag_ = false;
    QWidget::closeEvent(event);
}

void AssistantWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange also arrives when the window loses activation; the second test lets only
    // the gain through. The latch is rearmed first, so a paint error after this activation can be
    // reported again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        paintLatch_.rearm();
        guard_.run(this, [this] { FormActivate(); });
    }
}

void AssistantWindow::paintEvent(QPaintEvent*)
{
    paintLatch_.paint(this, guard_, [this] { FormPaint(); });
}

double AssistantWindow::zahl(const QLineEdit* field, const char* caption)
{
    return parseField(field->text(), QString::fromUtf8(caption));
}

RahmenWerte AssistantWindow::rahmenWerte(const forms::SystemFelder& f)
{
    // The braces fill RahmenWerte by position and evaluate from left to right, so of several bad
    // fields the first in this order is the one reported.
    return {zahl(f.BrennEdit, kFeldBrennweite), zahl(f.OffEdit, kFeldBlende), zahl(f.FeldEdit, kFeldFeld),
            zahl(f.MassEdit, kFeldMassstab)};
}

void AssistantWindow::schreibeBeschreibung(Assistent assistent)
{
    m_.DescrMemo = BeschreibungsZeilen(assistent);
}

void AssistantWindow::uebernimm(const Entwurf& entwurf, const QLineEdit* mass, const QLineEdit* designer)
{
    const auto vorher = std::make_unique<Model>(m_);
    const QString massVorher = services_.systemScaleText();
    try {
        if (designer) m_.DescrMemo.push_back(DesignerZeile(toModelLine(designer->text())));
        SchreibeEntwurf(m_, entwurf);
        services_.setSystemScaleText(mass->text());
        m_.SystemGeaendert = true;
        services_.runStart();
    } catch (...) {
        m_ = *vorher;
        services_.setSystemScaleText(massVorher);
        throw;
    }
    services_.invalidateMainWindow();
}

void AssistantWindow::waehleGlas(int slot)
{
    m_.SynthGlasNr = slot;
    m_.SynthModus = true;
    services_.showGlassCatalogue();
}

bool AssistantWindow::zeigeGlas(int slot, GlasAnzeige& a)
{
    const GlasSlot glas = SlotAusModell(m_, slot);
    // An empty slot name equals the initial value of gezeigt; erstmals forces the first write even
    // then.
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
    g.name = toModelLine(name->text());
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
    // Moves the view back to the start, so a message longer than the field shows its beginning.
    meldung->setCursorPosition(0);
}

bool AssistantWindow::glaserGewaehlt(std::initializer_list<bool> gueltig)
{
    // Stops at the first false flag, so two empty slots still give a single message.
    for (bool g : gueltig) {
        if (!g) {
            guard_.dialogs().showMessage(this, QStringLiteral("Glas auswählen"));
            return false;
        }
    }
    return true;
}

} // namespace kv
