/*
 * Stands in for the dialog and the window, so that engine code can be run in tests without either.
 * A test sets the public fields of the settings object before the run, and the engine reads them
 * through the SettingsSource getters. The UI object takes the engine's UiHooks calls and keeps
 * them in public fields for checking afterwards. Both hold plain state that carries over between
 * runs, so a fresh pair gives a clean start.
 */
#pragma once
// The settings dialog's controls at their start values, as a plain struct.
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
    // A getter whose control holds `badText` instead of a number ("rad", "scale", ...).
    std::string badControl, badText = "abc";
    // Holds repeated writes of the same item too, in order, which zoneDir alone cannot show.
    std::vector<int> zoneDirWrites;

    void setZoneDirItem(int item) override
    {
        zoneDirWrites.push_back(item);
        // Later reads through zoneDirItem() see the written item, as with a real control.
        zoneDir = item;
    }
    int spotDensPosition() override { return spotDens; }
    int ordPosition() override { return ord; }
    int contrPosition() override { return contr; }
    int diamPosition() override { return diam; }
    int massPosition() override { return mass; }
    int apodPosition() override { return apod; }
    double zoomPercent() override { return typed("zoom", zoom); }
    double radStep() override { return typed("rad", rad); }
    double distStep() override { return typed("dist", dist); }
    double angleStep() override { return typed("angle", angle); }
    double bendStep() override { return typed("bend", bend); }
    double systemScale() override { return typed("scale", scale); }
    int zoneDirItem() override { return zoneDir; }
    bool normChecked() override { return norm; }

private:
    // Only the six double getters pass through here; naming an integer control such as "ord" in
    // badControl has no effect.
    double typed(const char* control, double value) const
    {
        // With badControl "rad", radStep() throws with badText while distStep() still returns 0.1.
        if (badControl == control) throw ConversionError(ConversionError::Kind::Float, badText);
        return value;
    }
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
