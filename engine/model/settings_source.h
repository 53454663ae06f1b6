#pragma once
// How the full recomputation and the system file's writer read the settings: the settings as
// they stand, the number in a typed field, and the one write the recomputation makes.
#include "engine/model/settings.h"

#include <string>
#include <utility>
#include <vector>

namespace kv {

class SettingsSource {
public:
    virtual ~SettingsSource() = default;

    virtual const Einstellungen& einstellungen() = 0;
    // The number in a typed field, in the user's locale; a text that is no number throws
    // ConversionError with the text as typed, named by the field's label.
    virtual double zahl(std::string Einstellungen::*feld) = 0;
    // Writes the zone-direction group's item (0 "-wmax", 1 "Null", 2 "+wmax"); a change raises
    // the group's click handling as a user's choice would.
    virtual void setZoneDirItem(int item) = 0;
};

// The settings a check of a system reads: those of `quelle`, except the typed numbers set here
// in place of its fields'; the recomputation's write of the zone direction stays here instead
// of reaching `quelle`.
class PruefEinstellungen final : public SettingsSource {
public:
    explicit PruefEinstellungen(SettingsSource& quelle) : q_(quelle), e_(quelle.einstellungen()) {}

    // The check takes `wert` as the number in `feld`.
    void setzeZahl(std::string Einstellungen::*feld, double wert) { zahlen_.emplace_back(feld, wert); }

    const Einstellungen& einstellungen() override { return e_; }
    double zahl(std::string Einstellungen::*feld) override
    {
        for (const auto& [f, wert] : zahlen_)
            if (f == feld) return wert;
        return q_.zahl(feld);
    }
    void setZoneDirItem(int item) override { e_.ZoneDirGroup = item; }

private:
    SettingsSource& q_;
    Einstellungen e_;
    std::vector<std::pair<std::string Einstellungen::*, double>> zahlen_;
};

} // namespace kv
