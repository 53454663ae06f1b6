#include "synthesis/assistant_window.h"

#include "forms/form_parts.h"
#include "platform/placement.h"

#include <QCloseEvent>

namespace kv {

namespace {

constexpr QSize kAssistantSize(441, 321);

} // namespace

AssistantWindow::AssistantWindow(Model& model, bool Model::*openFlag, bool usesGlassSlots, const char* name,
                                 const QString& caption, QSize client)
    : m_(model), openFlag_(openFlag), usesGlassSlots_(usesGlassSlots)
{
    forms::setupWindow(*this, name, caption, client, true);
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

GlassAssistantWindow::GlassAssistantWindow(Model& model, bool Model::*openFlag, const char* name,
                                           const QString& caption)
    : AssistantWindow(model, openFlag, true, name, caption, kAssistantSize)
{
}

void GlassAssistantWindow::FormCreate()
{
    placeAtRightEdge();
    m_.SynthBrechz[1][3] = 1.52;
}

AchrWindow::AchrWindow(Model& model)
    : GlassAssistantWindow(model, &Model::AchrOffen, "AchrForm", QStringLiteral("Kitt Achromat Synthese"))
{
}

FraunhWindow::FraunhWindow(Model& model)
    : GlassAssistantWindow(model, &Model::FraunhOffen, "FraunhForm", QStringLiteral("Fraunhofer Synthese"))
{
}

SchmidtWindow::SchmidtWindow(Model& model)
    : GlassAssistantWindow(model, &Model::SchmidtOffen, "SchmidtForm", QStringLiteral("Schmidtspiegel Synthese"))
{
}

KavTriWindow::KavTriWindow(Model& model)
    : GlassAssistantWindow(model, &Model::KavTriOffen, "KavTriForm", QStringLiteral("Kavrin Triplet Synthese"))
{
}

KavCasWindow::KavCasWindow(Model& model)
    : AssistantWindow(model, &Model::KavCasOffen, true, "KavCasForm", QStringLiteral("Kavrin Cassegrain Synthese"),
                      kAssistantSize)
{
}

void KavCasWindow::FormCreate()
{
    placeAtRightEdge();
}

CassWindow::CassWindow(Model& model)
    : AssistantWindow(model, &Model::CassOffen, false, "CassForm", QStringLiteral("Cassegrain Sysnthese"),
                      kAssistantSize)
{
}

void CassWindow::FormCreate()
{
    placeAtRightEdge();
    // The nominal values Brennweite0 and OeffZahl0 stay as they are.
    m_.Brennweite = 2000;
    m_.OeffZahl = 10;
    m_.MaxWinkel = 0.25;
    m_.GrafMass = 2000;
}

} // namespace kv
