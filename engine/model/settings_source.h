#pragma once
// The settings dialog's controls are the store of the settings. The full recomputation reads
// them through this interface, one getter per control in the order it reads them; the dialog
// implements it by reading its controls, tests with a plain struct.
#include <optional>

namespace kv {

class SettingsSource {
public:
    virtual ~SettingsSource() = default;

    // Writes the zone-direction group's item (0 "-wmax", 1 "Null", 2 "+wmax"); a change raises
    // the group's click handling as a user's choice would.
    virtual void setZoneDirItem(int item) = 0;

    // Track-bar positions.
    virtual int spotDensPosition() = 0; // SpotDensBar, 1..5
    virtual int ordPosition() = 0;      // OrdBar
    virtual int contrPosition() = 0;    // ContrBar
    virtual int diamPosition() = 0;     // DiamBar
    virtual int massPosition() = 0;     // MassBar
    virtual int apodPosition() = 0;     // ApodBar

    // Typed numbers, parsed in the user's locale; a text that is no number throws
    // ConversionError with the text as typed.
    virtual double zoomPercent() = 0;  // ZoomBox
    virtual double radStep() = 0;      // RadStepEdit
    virtual double distStep() = 0;     // DistStepEdit
    virtual double angleStep() = 0;    // AngleStepEdit
    virtual double bendStep() = 0;     // BendStepEdit
    virtual double systemScale() = 0;  // SysMassEdit

    virtual int zoneDirItem() = 0; // ZoneDirGroup
    virtual bool normChecked() = 0; // NormCheck
};

// The settings a check of a system reads: those of `quelle`, except the typed values set here in
// place of its fields'; the recomputation's write of the zone direction stays here instead of
// reaching the controls.
class PruefEinstellungen final : public SettingsSource {
public:
    explicit PruefEinstellungen(SettingsSource& quelle) : q_(quelle), zoneDir_(quelle.zoneDirItem()) {}

    std::optional<double> radStepWert, distStepWert, angleStepWert, bendStepWert, systemScaleWert;

    void setZoneDirItem(int item) override { zoneDir_ = item; }
    int spotDensPosition() override { return q_.spotDensPosition(); }
    int ordPosition() override { return q_.ordPosition(); }
    int contrPosition() override { return q_.contrPosition(); }
    int diamPosition() override { return q_.diamPosition(); }
    int massPosition() override { return q_.massPosition(); }
    int apodPosition() override { return q_.apodPosition(); }
    double zoomPercent() override { return q_.zoomPercent(); }
    double radStep() override { return radStepWert ? *radStepWert : q_.radStep(); }
    double distStep() override { return distStepWert ? *distStepWert : q_.distStep(); }
    double angleStep() override { return angleStepWert ? *angleStepWert : q_.angleStep(); }
    double bendStep() override { return bendStepWert ? *bendStepWert : q_.bendStep(); }
    double systemScale() override { return systemScaleWert ? *systemScaleWert : q_.systemScale(); }
    int zoneDirItem() override { return zoneDir_; }
    bool normChecked() override { return q_.normChecked(); }

private:
    SettingsSource& q_;
    int zoneDir_;
};

} // namespace kv
