#pragma once
// Systems made ready for the ray tracer as the full recomputation leaves them, and rays.
#include "engine/model/model.h"
#include "engine/optics/paraxial.h"
#include "engine/model/ray_block.h"

#include <cmath>

namespace kv::test {

// The image row (a flat surface Abstand[AnzFl] behind the last one, with its indices) and
// clear apertures of `hoehenFaktor` times the layout's for every surface.
inline void addImageRow(Model& m, double hoehenFaktor)
{
    const int n = m.AnzFl, b = n + 1;
    m.Radius[b] = 1e12;
    m.Abstand[b] = m.Abstand[n];
    m.Brechz[b] = m.Brechz[n];
    m.Richtung[b] = 1;
    m.Deform[b] = 0;
    m.Winkel[b] = 0;
    m.Grenz[b] = 1.2;
    m.Medium[b] = "";
    m.Asph1[b] = m.Asph2[b] = m.Asph3[b] = m.Asph4[b] = 0;
    for (int i = 1; i <= n; ++i) m.HoehenFaktor[i] = hoehenFaktor;
}

// Paraxial data and the image row.
inline void prepareForTracing(Model& m, double hoehenFaktor)
{
    RechneParaxial(m);
    addImageRow(m, hoehenFaktor);
}

// A ray of colour `farbe` starting at `radius`, `azimut` in the entrance pupil, with the
// direction turned by `winkel` (radians) from the axis towards that azimuth.
inline StrahlBlock ray(double radius, double azimut, double winkel = 0, int farbe = 3)
{
    StrahlBlock s;
    s.FarbNr = static_cast<std::uint8_t>(farbe);
    s.FeldNr = 1;
    s.PupillenRadius = radius;
    s.Azimut = azimut;
    s.FeldWinkel = winkel;
    s.StrahlN = std::cos(winkel);
    s.StrahlM = std::sin(winkel) * std::cos(azimut);
    s.StrahlL = std::sin(winkel) * std::sin(azimut);
    return s;
}

} // namespace kv::test
