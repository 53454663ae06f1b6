#pragma once
// The settings at their start values, as plain fields.
#include "engine/base/errors.h"
#include "engine/model/settings_source.h"
#include "engine/model/ui_hooks.h"

#include <string>
#include <vector>

namespace kv::test {

struct FixedSettings : SettingsSource {
    int zoneDir = 1;
    int spotDens = 2, ord = 2, contr = 45, diam = 20, mass = 80, apod = 0;
    double zoom = 100, rad = 0.1, dist = 0.1, angle = 0.1, bend = 0.5, scale = 1000;
    bool norm = false;
    // A field that holds `badText` instead of a number ("rad", "scale", ...).
    std::string badControl, badText = "abc";
    // Holds repeated writes of the same item too, in order, which zoneDir alone cannot show.
    std::vector<int> zoneDirWrites;

    void setZoneDirItem(int item) override
    {
        zoneDirWrites.push_back(item);
        zoneDir = item;
    }
    virtual int zoneDirItem() { return zoneDir; }

    const Einstellungen& einstellungen() override
    {
        e_.SpotDensBar = spotDens;
        e_.OrdBar = ord;
        e_.ContrBar = contr;
        e_.DiamBar = diam;
        e_.MassBar = mass;
        e_.ApodBar = apod;
        e_.ZoneDirGroup = zoneDirItem();
        e_.NormCheck = norm;
        return e_;
    }
    double zahl(std::string Einstellungen::*feld) override
    {
        const struct {
            std::string Einstellungen::*feld;
            const char* control;
            double value;
        } fields[] = {{&Einstellungen::ZoomBox, "zoom", zoom},         {&Einstellungen::RadStepEdit, "rad", rad},
                      {&Einstellungen::DistStepEdit, "dist", dist},    {&Einstellungen::AngleStepEdit, "angle", angle},
                      {&Einstellungen::BendStepEdit, "bend", bend},    {&Einstellungen::SysMassEdit, "scale", scale}};
        for (const auto& f : fields) {
            if (f.feld != feld) continue;
            if (badControl == f.control) throw ConversionError(ConversionError::Kind::Float, badText);
            return f.value;
        }
        throw ConversionError(ConversionError::Kind::Float, badText);
    }

private:
    Einstellungen e_;
};

// Records the window effects of a computation.
struct RecordingUi : UiHooks {
    int height = 600;
    std::vector<std::string> calls;
    StatusTexts status;
    int diamColour = 0;
    bool working = false, workingNormiert = false;

    int clientHeight() override { return height; }
    void resetValueChange() override { calls.push_back("resetValueChange"); }
    void setSystemCaptions(const std::string& titel, const std::string& autor) override
    {
        // Title "A" and author "B" are logged as "captions:A|B".
        calls.push_back("captions:" + titel + "|" + autor);
    }
    void setStatusTexts(const StatusTexts& texts) override
    {
        calls.push_back("status");
        // The log shows when texts were set; only the latest are kept.
        status = texts;
    }
    // Not entered in calls, so its order among the other effects cannot be checked.
    void setDiamStatColour(int farbNr) override { diamColour = farbNr; }
    void showWorkingState(bool normiert) override
    {
        calls.push_back("working");
        working = true;
        workingNormiert = normiert;
    }
};

} // namespace kv::test
