#include "engine/model/settings.h"

#include <utility>

namespace kv {

namespace {

using E = Einstellungen;
using R = EinstellungsRegel;
using W = EinstellungsRegel::Werte;

constexpr R bar(int min, int max, bool Model::*gruppe = nullptr, bool start = false)
{
    return {.bearbeitet = true, .gruppe = gruppe, .start = start, .werte = W::Klemmt, .min = min, .max = max};
}
constexpr R group(int items, bool Model::*gruppe = nullptr, bool bearbeitet = true)
{
    return {.bearbeitet = bearbeitet, .gruppe = gruppe, .werte = W::Auswahl, .max = items - 1};
}
constexpr R typed(const char* beschriftung, bool Model::*gruppe = nullptr, bool bearbeitet = true)
{
    return {.bearbeitet = bearbeitet, .gruppe = gruppe, .beschriftung = beschriftung};
}

const std::pair<int E::*, R> kZahlen[] = {
    {&E::PSFColor, group(3, &Model::PSFGeaendert)},
    {&E::SpotTarget, group(3, &Model::SpotGeaendert)},
    {&E::SpotDensBar, bar(1, 5, &Model::SpotGeaendert, true)},
    {&E::StepBar, bar(1, 4)},
    {&E::MassBar, bar(1, 101)},
    {&E::DiamBar, bar(10, 50, &Model::PSFGeaendert)},
    {&E::ContrBar, bar(20, 70)},
    {&E::OrdBar, bar(1, 30, &Model::PSFGeaendert)},
    {&E::ApodBar, bar(0, 20, &Model::PSFGeaendert, true)},
    {&E::ZoneDirGroup, group(3)},
    {&E::GraphChoice, group(4, nullptr, false)}, // no handler
};

// The design mode and the group tilt take effect at once and are no edits of the settings;
// the destinations of a picture have no handler.
const std::pair<bool E::*, R> kSchalter[] = {
    {&E::NormCheck, {.sofort = &Model::Normiert}},
    {&E::GroupTiltCheck, {.sofort = &Model::GruppenKippung}},
    {&E::PrinterButton, {}},
    {&E::MetaButton, {}},
    {&E::BmpButton, {}},
};

const std::pair<std::string E::*, R> kTexte[] = {
    {&E::RedBox, typed("rot", &Model::LambdaGeaendert)},
    {&E::GreenBox, typed("grün", &Model::LambdaGeaendert)},
    {&E::BlueBox, typed("blau", &Model::LambdaGeaendert)},
    {&E::SpiderEdit, typed("Anzahl Streben", &Model::LambdaGeaendert)},
    {&E::RadStepEdit, typed("Radius/%")},
    {&E::DistStepEdit, typed("Abstand/%")},
    {&E::AngleStepEdit, typed("Winkel/°")},
    {&E::BendStepEdit, typed("Biegung/%")},
    {&E::StepFaktEdit, typed("Schrittfaktor")},
    {&E::SysMassEdit, typed("Systemmaßstab")},
    {&E::ZoomBox, typed("Zoom Faktor", nullptr, false)}, // no handler
    {&E::BreiteEdit, {}},                               // no handler
};

template <class T, std::size_t N>
const R& regel(const std::pair<T E::*, R> (&tabelle)[N], T E::*control)
{
    for (const auto& [member, r] : tabelle)
        if (member == control) return r;
    static const R keine{};
    return keine;
}

} // namespace

const EinstellungsRegel& RegelVon(int Einstellungen::*control)
{
    return regel(kZahlen, control);
}

const EinstellungsRegel& RegelVon(bool Einstellungen::*control)
{
    return regel(kSchalter, control);
}

const EinstellungsRegel& RegelVon(std::string Einstellungen::*control)
{
    return regel(kTexte, control);
}

int psfFarbNrOfItem(int item)
{
    switch (item) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    default: return 0;
    }
}

int psfColorItemOf(int psfFarbNr)
{
    switch (psfFarbNr) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: return -1;
    }
}

void SetzeZiel(Model& m, int item)
{
    const ZielWahl z = ZielVonItem(item);
    m.ZielEbene = z.ebene;
    m.ZielSenkrecht = z.senkrecht;
}

} // namespace kv
