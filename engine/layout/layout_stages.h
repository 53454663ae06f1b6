#pragma once
// What every paint of the layout recomputes before it draws, in the paint's order: the paraxial
// data with the last distance, the meridional fans with the two aberration plots, the layout
// geometry, and the starts of the layout rays with the surface outlines. The drawing then reads
// only the model and what these stages leave.
#include "engine/layout/aberration_plots.h"
#include "engine/layout/surface_outline.h"
#include "engine/layout/zone_ray_texts.h"
#include "engine/model/model.h"
#include "engine/model/ui_hooks.h"

#include <exception>
#include <optional>
#include <vector>

namespace kv {

enum class LayoutZiel {
    Bildschirm, // the client area
    Bild,       // the layout picture: plots also for a tilted axis, the axis after the fans,
                // unsigned zone angles and unscaled path, only a selected radius highlighted,
                // no colour of the image surface's own, blue lens edges, measuring marks
                // whenever nothing is selected
};

// What the layout reads from the windows' controls.
struct LayoutBedienung {
    int markierterFaecher = 0; // item of the settings' ZoneDirGroup: the fan drawn in the info colour
    bool messModus = false;    // MessButton ("Mess") is checked
    char separator = '.';      // the user's decimal separator, for the zone-ray texts
};

// The fans and the zone ray come in from the left edge, where the axis on the screen starts.
inline constexpr int kLayoutStrahlStartX = 10;
// The three fans of two rays each, drawn in the order f = 0..2, each with e = 0 then e = 1.
inline constexpr int kLayoutFaecherStrahlen = 6;

// How a surface's own line is drawn.
enum class FlaechenArt {
    Brechend,    // a refracting surface
    Spiegel,     // a mirror
    Bildflaeche, // the image surface on the screen, in colours of its own
    NurKanten,   // the mirror test failed after the lens edges: the line is not drawn
};

struct FlaechenStrich {
    int i = 0; // the surface, 1..AnzFl+1
    FlaechenUmriss umriss;
    FlaechenArt art = FlaechenArt::Brechend;
};

// The last stage: its writes into the model and how far it reached. The first failure ends it;
// the drawing goes as far as it reached, so that a failing paint shows what it drew before.
struct LayoutStrahlen {
    // The zone ray's start is written (only while SelZone): the zone ray is drawn.
    bool zonenstrahl = false;
    // The texts for the selection box, once the zone ray's angles are computed.
    std::optional<ZonenTexte> zonenTexte;
    // The fan rays whose start is written, counted in the drawing order.
    int faecher = 0;
    // The surfaces 1..AnzFl+1 in the drawing order, those drawn only with the zone ray left out
    // while it is not selected.
    std::vector<FlaechenStrich> flaechen;
    // Every write is done; the measuring marks follow the surfaces.
    bool fertig = false;
};

// PupillenRadius := the outermost zone's pupil height; while SelZone the zone ray's start, its
// ZonenWinkel (signed on the screen) and texts (the path times NormFaktor on the screen); the
// fans' starts; the surface outlines; ZonenFlaeche := 0 when SelZone is not set; SelAktiv :=
// false in measuring mode on the screen. Each write happens where the drawing needs it, in the
// drawing's order. A failure is kept in `fehler` unless one is kept there already.
LayoutStrahlen RechneLayoutStrahlen(Model& m, LayoutZiel ziel, const LayoutBedienung& bedienung,
                                    std::exception_ptr& fehler);

struct LayoutVorlauf {
    // RechneParaxial and RechneKoord ran through, so the data boxes may show their results.
    bool berechnet = false;
    // The LA and OSC plots where they show; empty also when their stage failed.
    std::optional<FehlerPlots> plots;
    // Only when RechneKoord ran through.
    LayoutStrahlen strahlen;
    // The first failure. A failing paraxial computation or layout geometry ends the stages
    // there; failing plots are left out and the stages go on.
    std::exception_ptr fehler;
};

// The stages of one paint over a client area of height `clientHeight`: RechneParaxial and
// Abstand[AnzFl] := SchnittweiteParax; Meridian and the plots; RechneKoord; the layout rays.
LayoutVorlauf RechneLayoutVorlauf(Model& m, LayoutZiel ziel, const LayoutBedienung& bedienung, int clientHeight,
                                  UiHooks& ui);

} // namespace kv
