#pragma once
// The windows the main window's menus, tool bar, corner boxes and Up key bring to the front,
// shown by the composition root, which knows them.
namespace kv {

class WindowShower {
public:
    enum class Window {
        Editor,    // "Systemdaten"
        Spot,      // "SpotDiagramm", the system box, Up
        Psf,       // "PSF", the mouse box
        Settings,  // "Einstellungen"
        Info,      // "Info"
    };

    virtual ~WindowShower() = default;
    // Shows the window, or brings it to the front when it is visible.
    virtual void show(Window window) = 0;
};

} // namespace kv
