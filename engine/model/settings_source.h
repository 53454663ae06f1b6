#pragma once
// The settings dialog's controls are the store of the settings. The full recomputation reads
// them through this interface, one getter per control in the order it reads them; the dialog
// implements it by reading its controls, tests with a plain struct.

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

} // namespace kv
