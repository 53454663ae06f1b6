#pragma once
// The editor's focal-length update: brings the buffered system and its focal length into
// agreement before anything is committed.
#include "engine/editing/editor_fields.h"

namespace kv {

// What an update reached: whether the system has the focal length it is to have, and the focal
// length its buffers have, in mm.
struct Aktualisierung {
    bool erreicht = true;
    double brennweite = 0;
};

// Stores the fields, then traces the buffered system. Outside design mode the traced focal
// length becomes the focal length (BufBrennweite, and the one the disabled focal-length field
// shows) and the f-number follows from the typed aperture diameter. In design mode the system
// is rescaled until its traced focal length is the typed one (relative tolerance 1e-5, at most
// 50 passes); before each rescale a corrector plate standing before the first mirror gets the
// coefficients of its factor at the current size. When 50 passes do not settle, the buffers
// are those of the last rescale, and the result says so with their focal length. Shows the
// result in "f" and "Bl" and redisplays the fields.
//
// Refused before anything changes, with EditorFehler: a focal length or aperture of 0 or
// less, a plate of index 1, a mirror radius of 0, a neutral zone of 0 or one at or beyond the
// mirror's radius. The model is not touched.
Aktualisierung Aktualisieren(EditorPuffer& p, EditorFelder& f, bool normiert, char sep);

// The corrector-plate coefficients A2, A4, A6 of factor `sf` for a plate of index n before a
// mirror of radius R, aperture diameter D, neutral zone `nz` (relative to the aperture
// radius): the third-order form while |1 - sf| > 0.02, otherwise the neutral-zone form. The
// third-order form leaves A6 as `asph3`. Refuses the inputs the forms cannot take.
struct PlattenKoeffizienten {
    double asph1, asph2, asph3;
};
PlattenKoeffizienten Korrektorplatte(double sf, double n, double radius, double d, double nz, double asph3);

} // namespace kv
