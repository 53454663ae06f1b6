#pragma once
// The settings: one member per control of the settings dialog, named as the control, holding
// what the control holds: a track bar's position, a radio group's item, a check box's state and
// a typed field's text as typed (UTF-8), so that a text that is no number fails where it is
// read. Beside them the rule of each control's change handler, and the mappings of the PSF
// colour and the image-surface items onto the model.
#include "engine/model/model.h"

#include <string>
#include <utility>

namespace kv {

struct Einstellungen {
    // "Wellenlängen"
    std::string RedBox = " ", GreenBox = " ", BlueBox = " ";
    int PSFColor = 1; // "rot", "grün", "blau"
    // "Spot"
    int SpotTarget = 0; // "beste Kugel", "beste Ebene", "senkrechte Ebene"
    int SpotDensBar = 2, StepBar = 2, MassBar = 80;
    std::string SpiderEdit;
    // "PSF"
    int DiamBar = 20, ContrBar = 45, OrdBar = 2, ApodBar = 0;
    // "Layout"
    std::string RadStepEdit = "0.1", DistStepEdit = "0.1", AngleStepEdit = "0.1", BendStepEdit = "0.5";
    std::string StepFaktEdit = "1", SysMassEdit = "1000";
    int ZoneDirGroup = 1; // "-wmax", "Null", "+wmax"
    bool NormCheck = false, GroupTiltCheck = false;
    // "Grafik Export"
    int GraphChoice = 0; // "System Layout", "Spot Fenster", "PSF Fenster", "PSF Graphik"
    std::string ZoomBox = "25";
    bool PrinterButton = true, MetaButton = false, BmpButton = false; // exactly one is set
    std::string BreiteEdit;
};

// What a control's change handler does when the control's value changes.
struct EinstellungsRegel {
    // The values a control takes: a track bar clamps a value into min..max, a radio group
    // ignores an item outside 0..max.
    enum class Werte { Beliebig, Klemmt, Auswahl };

    bool bearbeitet = false;            // marks the settings as edited: OptGeaendert
    bool Model::*gruppe = nullptr;      // and the flag of its group
    bool start = false;                 // and runs Start at once
    bool Model::*sofort = nullptr;      // a check box whose state the model takes at once
    Werte werte = Werte::Beliebig;
    int min = 0, max = 0;
    const char* beschriftung = nullptr; // a typed field's label, which its messages name
};

// The rule of every control, one row each; a control without a row has no handler.
namespace regeln {

using E = Einstellungen;
using W = EinstellungsRegel::Werte;

constexpr EinstellungsRegel balken(int min, int max, bool Model::*gruppe = nullptr, bool start = false)
{
    return {.bearbeitet = true, .gruppe = gruppe, .start = start, .werte = W::Klemmt, .min = min, .max = max};
}
constexpr EinstellungsRegel auswahl(int items, bool Model::*gruppe = nullptr, bool bearbeitet = true)
{
    return {.bearbeitet = bearbeitet, .gruppe = gruppe, .werte = W::Auswahl, .max = items - 1};
}
constexpr EinstellungsRegel feld(const char* beschriftung, bool Model::*gruppe = nullptr, bool bearbeitet = true)
{
    return {.bearbeitet = bearbeitet, .gruppe = gruppe, .beschriftung = beschriftung};
}

inline constexpr std::pair<int E::*, EinstellungsRegel> kZahlen[] = {
    {&E::PSFColor, auswahl(3, &Model::PSFGeaendert)},
    {&E::SpotTarget, auswahl(3, &Model::SpotGeaendert)},
    {&E::SpotDensBar, balken(1, 5, &Model::SpotGeaendert, true)},
    {&E::StepBar, balken(1, 4)},
    {&E::MassBar, balken(1, 101)},
    {&E::DiamBar, balken(10, 50, &Model::PSFGeaendert)},
    {&E::ContrBar, balken(20, 70)},
    {&E::OrdBar, balken(1, 30, &Model::PSFGeaendert)},
    {&E::ApodBar, balken(0, 20, &Model::PSFGeaendert, true)},
    {&E::ZoneDirGroup, auswahl(3)},
    {&E::GraphChoice, auswahl(4, nullptr, false)}, // no handler
};

// The design mode and the group tilt take effect at once and are no edits of the settings;
// the destinations of a picture have no handler.
inline constexpr std::pair<bool E::*, EinstellungsRegel> kSchalter[] = {
    {&E::NormCheck, {.sofort = &Model::Normiert}},
    {&E::GroupTiltCheck, {.sofort = &Model::GruppenKippung}},
    {&E::PrinterButton, {}},
    {&E::MetaButton, {}},
    {&E::BmpButton, {}},
};

inline constexpr std::pair<std::string E::*, EinstellungsRegel> kTexte[] = {
    {&E::RedBox, feld("rot", &Model::LambdaGeaendert)},
    {&E::GreenBox, feld("grün", &Model::LambdaGeaendert)},
    {&E::BlueBox, feld("blau", &Model::LambdaGeaendert)},
    {&E::SpiderEdit, feld("Anzahl Streben", &Model::LambdaGeaendert)},
    {&E::RadStepEdit, feld("Radius/%")},
    {&E::DistStepEdit, feld("Abstand/%")},
    {&E::AngleStepEdit, feld("Winkel/°")},
    {&E::BendStepEdit, feld("Biegung/%")},
    {&E::StepFaktEdit, feld("Schrittfaktor")},
    {&E::SysMassEdit, feld("Systemmaßstab")},
    {&E::ZoomBox, feld("Zoom Faktor", nullptr, false)}, // no handler
    {&E::BreiteEdit, {}},                              // no handler
};

} // namespace regeln

const EinstellungsRegel& RegelVon(int Einstellungen::*control);
const EinstellungsRegel& RegelVon(bool Einstellungen::*control);
const EinstellungsRegel& RegelVon(std::string Einstellungen::*control);

// The PSF colour number (1 red, 2 blue, 3 green) of an item of PSFColor (0 "rot", 1 "grün",
// 2 "blau"), and back; 0 and -1 for anything else.
int psfFarbNrOfItem(int item);
int psfColorItemOf(int psfFarbNr);

// The image surface of a SpotTarget item: (ZielEbene, ZielSenkrecht) = (false, false) for the
// best sphere, (true, false) for the best plane, (true, true) for the plane perpendicular to
// the axis; the best sphere for anything else.
struct ZielWahl {
    bool ebene = false, senkrecht = false;
};
constexpr ZielWahl ZielVonItem(int item)
{
    switch (item) {
    case 1: return {true, false};
    case 2: return {true, true};
    default: return {};
    }
}
void SetzeZiel(Model& m, int item);

// The length unit the design mode gives the shown lengths: 1 while the focal length is fixed
// (NormCheck), else the nominal focal length.
inline void SetzeNormFaktor(Model& m, bool normiert) { m.NormFaktor = normiert ? 1 : m.Brennweite0; }

// The vane count in the text of SpiderEdit: a whole number the model's byte holds, 0..255;
// ConversionError of the integer kind with the text otherwise.
std::uint8_t AnzahlStreben(const std::string& text);

} // namespace kv
