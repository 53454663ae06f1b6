#include "synthesis/fraunh_window.h"

#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QLineEdit>
#include <QPushButton>

namespace kv {

FraunhWindow::FraunhWindow(Model& model, ErrorGuard& guard, AssistantServices& services)
    : AssistantWindow(model, guard, services, &Model::FraunhOffen, true)
{
    forms::setupFraunhForm(*this, f_);
    glas1_ = {f_.glas1.name, f_.glas1.ne, f_.glas1.ve};
    glas2_ = {f_.glas2.name, f_.glas2.ne, f_.glas2.ve};
    // "Glas2" is the rear lens, slot 3.
    bind(f_.GlasButton, &QPushButton::clicked, [this] { waehleGlas(f_.GlasWahlRadioGroup->itemIndex() == 1 ? 3 : 1); });
    connectButtons(f_.knoepfe);
}

void FraunhWindow::FormCreate()
{
    placeAtRightEdge();
    f_.WahlDick1->setText(fixedText(0.02, 5, 2));
    f_.WahlDick2->setText(fixedText(0.01, 5, 2));
    f_.AbstandEdit->setText(fixedText(0.001, 5, 4));
    f_.system.BrennEdit->setText(fixedText(1500, 5, 0));
    f_.system.OffEdit->setText(fixedText(15, 3, 0));
    f_.system.FeldEdit->setText(fixedText(1.0, 3, 1));
    f_.system.MassEdit->setText(fixedText(1000, 5, 0));
    m_.SynthBrechz[1][3] = 1.52;
}

void FraunhWindow::FormActivate()
{
    f_.WahlZAch->setText(fixedText(zielChr_, 9, 5));
    f_.WahlZOff->setText(fixedText(zielOeff_, 7, 3));
    f_.WahlZKom->setText(fixedText(zielKoma_, 7, 3));
    update();
}

void FraunhWindow::FormPaint()
{
    glas1Gueltig_ = zeigeGlas(1, glas1_);
    glas2Gueltig_ = zeigeGlas(3, glas2_);
}

void FraunhWindow::okButClick()
{
    FormPaint(); // the flags and Abbe numbers of the slots as they are now
    if (!glaserGewaehlt({glas1Gueltig_, glas2Gueltig_})) return;
}

} // namespace kv
