#pragma once
// Systems made ready for the ray tracer as the full recomputation leaves them, and rays.
#include "engine/model/model.h"
#include "engine/optics/paraxial.h"
#include "engine/model/ray_block.h"
#include "tests/engine/test_systems.h"

#include <cmath>
#include <memory>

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

// A cemented doublet of focal length about 1 with an aspheric front and a conic back, the
// image at its paraxial focus.
inline std::unique_ptr<Model> asphericDoublet()
{
    auto m = makeSystem({air(1e12, 0), {0.62, 0.02, 1.514, 1.526, 1.519}, {-0.45, 0.01, 1.612, 1.635, 1.620},
                         air(-1.9, 1)});
    m->Asph1[1] = 0.02;
    m->Asph2[1] = -0.05;
    m->Asph3[1] = 0.3;
    m->Deform[3] = -0.3;
    RechneParaxial(*m);
    m->Abstand[3] = m->SchnittweiteParax;
    prepareForTracing(*m, 2);
    return m;
}

// Systems where rays fail. A lens so steep that rays beyond 0.1 miss its front.
inline std::unique_ptr<Model> steepLens()
{
    auto m = makeSystem({air(1e12, 0), glass(0.1, 0.05, 1.5), air(1e12, 1)});
    prepareForTracing(*m, 1e6);
    return m;
}

// A glass hemisphere: flat entrance, exit of radius 0.3 centred on the entrance; rays beyond
// 0.2 meet total internal reflection there.
inline std::unique_ptr<Model> hemisphere()
{
    auto m = makeSystem({air(1e12, 0), glass(1e12, 0.3, 1.5), air(-0.3, 1)});
    prepareForTracing(*m, 1e6);
    return m;
}

// A glass block whose exit is tilted beyond the critical angle: even the axis cannot leave,
// and the paraxial computation fails. The model keeps the default mirror's paraxial data.
inline std::unique_ptr<Model> tiltedExit()
{
    auto m = makeSystem({air(1e12, 0), glass(1e12, 0.1, 1.5), air(1e12, 1, 60)});
    m->HRel[2] = 1;
    addImageRow(*m, 1e6);
    return m;
}

// A corrector so steep (sag 62 at the height 0.5) that the osculating spheres stall at the
// rounding level short of the tolerance.
inline std::unique_ptr<Model> stallingAsphere()
{
    auto m = makeSystem({air(1e12, 0), glass(1e12, 0.1, 1.5), air(1e12, 1)});
    m->Asph1[1] = 0.1;
    m->Asph2[1] = 1000;
    prepareForTracing(*m, 1e6);
    return m;
}

} // namespace kv::test
