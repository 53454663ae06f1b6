#pragma once
// The layout of the main window: the recomputation of every paint, the two aberration plots,
// the folded axis, the zone ray, the three fans, the surfaces with their lens edges and limit
// marks, and the measuring marks. One routine draws the client area and the layout picture;
// the picture's differences are switched by its target.
#include "engine/model/model.h"
#include "engine/model/ui_hooks.h"
#include "engine/layout/zone_ray_texts.h"
#include "platform/canvas.h"

#include <QSize>

#include <exception>
#include <optional>

namespace kv {

enum class LayoutZiel {
    Bildschirm, // the client area
    Bild,       // the layout picture: plots also for a tilted axis, the axis after the fans,
                // unsigned zone angles and unscaled path, only a selected radius highlighted,
                // no colour of the image surface's own, blue lens edges, measuring marks
                // whenever nothing is selected
};

// What the drawing reads from the windows' controls.
struct LayoutBedienung {
    int markierterFaecher = 0; // item of the settings' ZoneDirGroup: the fan drawn in the info colour
    bool messModus = false;    // MessButton ("Mess") is checked
    char separator = '.';      // the user's decimal separator, for the zone-ray texts
};

struct LayoutErgebnis {
    // RechneParaxial and RechneKoord ran through, so the data boxes may show their results.
    bool berechnet = false;
    // The zone ray is selected: the texts for the selection box.
    std::optional<ZonenTexte> zonenTexte;
    // The first failure. A failing recomputation ends the drawing there; failing plots are left
    // out and the layout is drawn all the same.
    std::exception_ptr fehler;
};

// Recomputes the system and draws it onto `canvas` over a client area of size `client`.
LayoutErgebnis ZeichneLayout(Model& m, Canvas& canvas, QSize client, const LayoutBedienung& bedienung,
                             LayoutZiel ziel, UiHooks& ui);

} // namespace kv
