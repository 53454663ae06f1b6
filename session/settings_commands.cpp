#include "session/settings_commands.h"

#include "engine/base/errors.h"
#include "engine/base/field_refusal.h"
#include "engine/base/number_format.h"
#include "engine/optics/glass.h"
#include "engine/start.h"
#include "session/session.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kv {

namespace {

using E = Einstellungen;

// The three destinations of a picture: one of them is chosen.
constexpr bool E::*kZiele[] = {&E::PrinterButton, &E::MetaButton, &E::BmpButton};

bool isDestination(bool E::*control)
{
    return std::find(std::begin(kZiele), std::end(kZiele), control) != std::end(kZiele);
}

// The value a control takes when `value` is written into it: a track bar's position clamped
// into its range; none for an item that a radio group does not have, and none for clearing a
// destination, which only choosing another one does.
template <class T>
std::optional<T> taken(T E::*control, T value)
{
    if constexpr (std::is_same_v<T, int>) {
        const EinstellungsRegel& r = RegelVon(control);
        if (r.werte == EinstellungsRegel::Werte::Klemmt) return std::clamp(value, r.min, r.max);
        if (r.werte == EinstellungsRegel::Werte::Auswahl && (value < 0 || value > r.max)) return std::nullopt;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (isDestination(control) && !value) return std::nullopt;
    }
    return value;
}

// A value the model cannot take: a scale or a wavelength that is not above 0.
[[noreturn]] void refuseNotPositive(std::string Einstellungen::*field, const std::string& text)
{
    throw std::invalid_argument(std::string(RegelVon(field).beschriftung) + ": '" + Zitat(text) +
                                "' ist kein gültiger Wert, er muss größer als 0 sein");
}

// The wavelength boxes with the index of their wavelength in Model::Lambda.
const struct {
    std::string E::*box;
    int lambda;
} kWellenlaengen[] = {{&E::RedBox, 0}, {&E::GreenBox, 2}, {&E::BlueBox, 1}};

} // namespace

template <class T>
void SettingsCommands::store(T Einstellungen::*control, const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (isDestination(control))
            for (bool E::*ziel : kZiele) e_.*ziel = false;
    }
    e_.*control = value;
}

template <class T>
void SettingsCommands::change(T Einstellungen::*control, std::type_identity_t<T> value)
{
    if (!writeSilently(control, std::move(value))) return;

    Model& m = s_.model();
    const EinstellungsRegel& regel = RegelVon(control);
    if (regel.bearbeitet) m.OptGeaendert = true;
    if (regel.gruppe) m.*regel.gruppe = true;
    if constexpr (std::is_same_v<T, bool>) {
        if (regel.sofort) m.*regel.sofort = e_.*control;
        if (control == &E::NormCheck) s_.views().main->showDesignMode(e_.*control);
    }
    if (regel.start) {
        try {
            s_.start();
        } catch (...) {
            s_.environment().reportHandlerFailure(std::current_exception());
        }
    }
}

template <class T>
bool SettingsCommands::writeSilently(T Einstellungen::*control, std::type_identity_t<T> value)
{
    const std::optional<T> neu = taken(control, std::move(value));
    if (!neu || e_.*control == *neu) return false;
    store(control, *neu);
    s_.views().settings->refresh();
    return true;
}

template void SettingsCommands::change<int>(int E::*, int);
template void SettingsCommands::change<bool>(bool E::*, bool);
template void SettingsCommands::change<std::string>(std::string E::*, std::string);
template bool SettingsCommands::writeSilently<int>(int E::*, int);
template bool SettingsCommands::writeSilently<bool>(bool E::*, bool);
template bool SettingsCommands::writeSilently<std::string>(std::string E::*, std::string);

void SettingsCommands::create()
{
    Model& m = s_.model();
    const char separator = s_.environment().decimalSeparator();
    change(&E::BreiteEdit, "600");
    change(&E::ZoomBox, formatFixed(100, 4, 0, separator));
    change(&E::SpiderEdit, formatFixed(0, 3, 0, separator));

    m.RadSchritt = m.AbstSchritt = m.WinkelSchritt = 0.1;
    m.BiegSchritt = 0.5;
    m.SchrittFaktor = 1;
    m.LayoutMass = 1000;

    change(&E::SysMassEdit, formatFixed(m.LayoutMass, 6, 0, separator));
    change(&E::StepFaktEdit, formatFixed(m.SchrittFaktor, 4, 0, separator));
    change(&E::BendStepEdit, formatFixed(m.BiegSchritt, 4, 1, separator));
    change(&E::AngleStepEdit, formatFixed(m.WinkelSchritt, 4, 1, separator));
    change(&E::DistStepEdit, formatFixed(m.AbstSchritt, 4, 1, separator));
    change(&E::RadStepEdit, formatFixed(m.RadSchritt, 4, 1, separator));
}

void SettingsCommands::shown()
{
    const Model& m = s_.model();
    const char separator = s_.environment().decimalSeparator();
    for (const auto& w : kWellenlaengen) writeSilently(w.box, formatShortest(m.Lambda[w.lambda], separator));
    change(&E::PSFColor, psfColorItemOf(m.PSFFarbNr));
    const auto& fields = typedFields();
    for (std::size_t i = 0; i < fields.size(); ++i) shownTexts_[i] = e_.*fields[i];
}

void SettingsCommands::cancel()
{
    // Start, the steppers and the spot window read these fields even after a Cancel: a text
    // that does not convert is put back, so that none of them fails on what the user abandoned.
    const auto& fields = typedFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!converts(fields[i])) writeSilently(fields[i], shownTexts_[i]);
    Model& m = s_.model();
    m.OptGeaendert = m.PSFGeaendert = m.LambdaGeaendert = m.SpotGeaendert = false;
}

void SettingsCommands::close()
{
    Model& m = s_.model();
    if (m.OptGeaendert) {
        // Every field is read, and the settings they give checked on a copy of the model,
        // before any is applied.
        const Fields fields = readFields();
        // Edits that leave the wavelengths and the vane count as they are (the creation's own
        // writes among them) keep the stored spot rays and the PSF current.
        const bool farbenOderStrebenNeu = fields.lambda != m.Lambda || fields.vanes != m.AnzStreben;
        check(fields);
        applyTo(m, fields);
        s_.views().main->showPsfColour(psfFarbNrOfItem(e_.PSFColor));

        // New wavelengths or vanes make the stored spot rays and the PSF stale as well.
        if (farbenOderStrebenNeu) {
            m.SystemGeaendert = true;
            m.PSFNeu = true;
        }
        m.LambdaGeaendert = false;
        if (m.PSFGeaendert) {
            m.PSFNeu = true;
            m.PSFGeaendert = false;
        }
        if (m.SpotGeaendert) {
            m.SystemGeaendert = true;
            m.SpotGeaendert = false;
        }
        m.OptGeaendert = false;
        ZeigeStatus(m, s_.hooks());
    }
    s_.views().main->invalidateMainWindow();
}

const std::array<std::string Einstellungen::*, 7>& SettingsCommands::typedFields()
{
    static constexpr std::array<std::string E::*, 7> fields = {
        &E::SysMassEdit,   &E::StepFaktEdit, &E::RadStepEdit, &E::DistStepEdit,
        &E::AngleStepEdit, &E::BendStepEdit, &E::SpiderEdit};
    return fields;
}

bool SettingsCommands::converts(std::string Einstellungen::*field) const
{
    try {
        if (field == &E::SpiderEdit)
            (void)vaneCount();
        else
            (void)number(field);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

double SettingsCommands::number(std::string Einstellungen::*field) const
{
    return s_.settingsSource().zahl(field);
}

std::uint8_t SettingsCommands::vaneCount() const
{
    const std::string& text = e_.SpiderEdit;
    const char* caption = RegelVon(&E::SpiderEdit).beschriftung;
    try {
        return AnzahlStreben(text);
    } catch (const ConversionError& e) {
        throw ConversionError(e.kind(), text, caption);
    }
}

SettingsCommands::Fields SettingsCommands::readFields() const
{
    Fields r{};
    r.layoutMass = number(&E::SysMassEdit);
    if (!(r.layoutMass > 0)) refuseNotPositive(&E::SysMassEdit, e_.SysMassEdit);
    r.stepFactor = number(&E::StepFaktEdit);
    r.rad = number(&E::RadStepEdit);
    r.dist = number(&E::DistStepEdit);
    r.angle = number(&E::AngleStepEdit);
    r.bend = number(&E::BendStepEdit);
    for (const auto& w : kWellenlaengen) {
        const double lambda = number(w.box);
        if (!(lambda > 0)) refuseNotPositive(w.box, e_.*w.box);
        r.lambda[w.lambda] = lambda;
    }
    r.vanes = vaneCount();
    return r;
}

SettingsCommands::Fields SettingsCommands::fieldsOfModel() const
{
    const Model& m = s_.model();
    // A typed step is the model's step divided by the factor it was multiplied with.
    const auto step = [&m](double s) { return m.SchrittFaktor != 0 ? s / m.SchrittFaktor : s; };
    return {m.LayoutMass,          m.SchrittFaktor,     step(m.RadSchritt), step(m.AbstSchritt),
            step(m.WinkelSchritt), step(m.BiegSchritt), m.Lambda,           m.AnzStreben};
}

void SettingsCommands::applyTo(Model& m, const Fields& fields) const
{
    // Fails, changing nothing, where a glass formula has no index at a wavelength.
    SetzeWellenlaengen(m, fields.lambda);
    m.MarkWinkel = MarkierungsWinkel(m, e_.ZoneDirGroup);
    SetzeLayoutMass(m, fields.layoutMass);
    m.SchrittFaktor = fields.stepFactor;
    SetzeSchritte(m, fields.rad, fields.dist, fields.angle, fields.bend);
    const int farbNr = psfFarbNrOfItem(e_.PSFColor);
    if (farbNr != 0) m.PSFFarbNr = farbNr;
    SetzeZiel(m, e_.SpotTarget);
    SetzePSFEinstellungen(m, e_);
    m.AnzStreben = fields.vanes;
}

void SettingsCommands::check(const Fields& typed)
{
    const Fields before = fieldsOfModel();
    // The fields whose value the close would change, in the order it reads them; each with the
    // way to put it back.
    struct Changed {
        std::string E::*field;
        std::function<void(Fields&)> putBack;
    };
    std::vector<Changed> changed;
    const auto add = [&]<class T>(std::string E::*field, T Fields::*member) {
        if (typed.*member != before.*member)
            changed.push_back({field, [&before, member](Fields& f) { f.*member = before.*member; }});
    };
    add(&E::SysMassEdit, &Fields::layoutMass);
    add(&E::StepFaktEdit, &Fields::stepFactor);
    add(&E::RadStepEdit, &Fields::rad);
    add(&E::DistStepEdit, &Fields::dist);
    add(&E::AngleStepEdit, &Fields::angle);
    add(&E::BendStepEdit, &Fields::bend);
    for (const auto& w : kWellenlaengen) {
        if (typed.lambda[w.lambda] == before.lambda[w.lambda]) continue;
        changed.push_back({w.box, [&before, k = w.lambda](Fields& f) { f.lambda[k] = before.lambda[k]; }});
    }
    add(&E::SpiderEdit, &Fields::vanes);

    std::vector<GeaendertesFeld> names;
    for (const Changed& c : changed) names.push_back({RegelVon(c.field).beschriftung, e_.*c.field});
    NenneFeld(names, [&](std::size_t n) {
        Fields f = typed;
        for (std::size_t k = 0; k < n; ++k) changed[k].putBack(f);
        const auto probe = std::make_unique<Model>(s_.model());
        applyTo(*probe, f);
        // What the recomputation reads of the fields, as the close read them.
        PruefEinstellungen settings(s_.settingsSource());
        settings.setzeZahl(&E::SysMassEdit, f.layoutMass);
        settings.setzeZahl(&E::RadStepEdit, f.rad);
        settings.setzeZahl(&E::DistStepEdit, f.dist);
        settings.setzeZahl(&E::AngleStepEdit, f.angle);
        settings.setzeZahl(&E::BendStepEdit, f.bend);
        s_.views().probe->pruefe(*probe, settings, Systemprobe::Art::Neuzeichnen);
    });
}

} // namespace kv
