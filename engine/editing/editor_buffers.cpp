/*
 * Moves an optical system between the model and the editor's buffers, changing scale on the way.
 * DataToBuf multiplies the model's lengths up by a focal length, and BufToData divides them down
 * again, by BufBrennweite or by the focal length that PufferBrennweite traces from the buffers.
 * Aspheric coefficients 1 to 3 scale the opposite way; what one direction copies unscaled, the
 * other does too.
 */
#include "engine/editing/editor_buffers.h"

#include "engine/base/checked.h"
#include "engine/model/medium.h"

#include <cmath>

namespace kv {

namespace {

// Lengths scale with s, aspheric coefficients with 1/s, 1/s³ and 1/s⁵.
struct Scale {
    Real length, asph1, asph2, asph3;
    static Scale of(Real s)
    {
        // For s = 2 the factors are 1/2, 1/8 and 1/32. They use the magnitude of s, while length
        // keeps its sign.
        const Real a = std::fabs(div(1, s));
        return {s, a, a * a * a, a * a * a * a * a};
    }
};

} // namespace

void DataToBuf(Model& m, EditorPuffer& p, bool normiert)
{
    // This changes the model itself. The scale below is then f0, so a radius of 0.5 at f0 = 50
    // becomes 25.
    if (!normiert) m.FRel = 1.0;
    const Real f0 = m.Brennweite0;
    const Scale k = Scale::of(div(f0, std::fabs(static_cast<Real>(m.FRel))));
    for (int i = 0; i <= m.AnzFl + 1 && i <= kMaxRow; ++i) {
        p.BufRadius[i] = store(m.Radius[i] * k.length);
        p.BufAbstand[i] = store(m.Abstand[i] * k.length);
        p.BufAsph1[i] = store(m.Asph1[i] * k.asph1);
        p.BufAsph2[i] = store(m.Asph2[i] * k.asph2);
        p.BufAsph3[i] = store(m.Asph3[i] * k.asph3);
        p.BufDeform[i] = m.Deform[i];
        p.BufSchmidtFakt[i] = m.SchmidtFakt[i];
        p.BufNeutrZone[i] = m.NeutrZone[i];
        p.BufAsph4[i] = m.Asph4[i];
        p.BufWinkel[i] = m.Winkel[i];
        p.BufGruppe[i] = m.Gruppe[i];
        p.BufGrenz[i] = m.Grenz[i];
        p.BufBrechz[i] = m.Brechz[i];
        p.BufRichtung[i] = m.Richtung[i];
        p.BufKoef1[i] = m.Koef1[i];
        p.BufKoef2[i] = m.Koef2[i];
        p.BufKoef3[i] = m.Koef3[i];
        p.BufKoef4[i] = m.Koef4[i];
        p.BufKoef5[i] = m.Koef5[i];
        p.BufKoef6[i] = m.Koef6[i];
        p.BufMedium[i] = m.Medium[i];
    }
    p.BufMemo = m.DescrMemo;
    p.BufBrennweite = storeSingle(f0);
    p.BufTitel = m.SysTitel;
    p.BufAutor = m.SysAutor;
    p.BufAnzFl = m.AnzFl;
    p.BufObjWeite = store(m.ObjWeite * k.length);
    p.BufEPf = store(m.EPf * k.length);
    p.BufMaxWinkel = m.MaxWinkel;
    p.BufOeffZahl0 = m.OeffZahl0;
    p.BufOeffZahl = m.OeffZahl;
    p.AnzeigeBrennweite = m.Brennweite;
}

// Traces an object at distance s0 paraxially through the surfaces and returns the image height,
// unsigned, for an object as high as it is distant; at s0 = 1e15 that is the focal length. One
// surface of radius 50 between indices 1 and 1.5 gives sp = 150 and a height of 100.
double PufferBrennweite(EditorPuffer& p, double s0)
{
    const int n = p.BufAnzFl;
    if (n < 1 || n > kMaxSurfaces) throw MathError(MathError::Kind::Invalid);
    // BufToData relies on this write: it copies row 0 into the model afterwards.
    p.BufAbstand[0] = -p.BufEPf;
    const auto index = [&p](int i) -> Real { return p.BufBrechz[i][3]; };
    Real s = static_cast<Real>(s0) - p.BufAbstand[0];
    // The index ratios of the single surfaces multiply to index(0)/index(n), so they are applied
    // once here and the loop needs only sp/s.
    Real y = div(index(0), index(n)) * s;
    for (int i = 1; i <= n; ++i) {
        const Real ratio = div(index(i), index(i - 1));
        Real sp;
        if (std::fabs(s) < 0.0001) {
            // The object lies on the surface: so does its image, and the height scales by the
            // limit of s'/s.
            sp = s * ratio;
            y = std::fabs(y * ratio);
        } else {
            // The quadratic asphere term adds twice its coefficient to the vertex curvature.
            const Real c = div(1, p.BufRadius[i]) + 2 * static_cast<Real>(p.BufAsph1[i]);
            sp = div(1, c - div(index(i - 1), index(i)) * (c - div(1, s)));
            y = std::fabs(div(y * sp, s));
        }
        s = sp - p.BufAbstand[i];
    }
    return store(y);
}

void BufToData(EditorPuffer& p, Model& m, bool normiert)
{
    // Called even when f is not used: it rejects a surface count out of range before n bounds the
    // loops, and it sets BufAbstand[0].
    const Real f = PufferBrennweite(p, 1e15);
    const Real s = normiert ? f : static_cast<Real>(p.BufBrennweite);
    const Scale k = Scale::of(div(1, s));
    const int n = p.BufAnzFl;
    // Everything is computed before the model changes.
    SurfaceReal radius{}, abstand{}, asph1{}, asph2{}, asph3{};
    for (int i = 0; i <= n; ++i) {
        // The factor is negative when BufBrennweite is; its magnitude keeps the signs of radii and
        // distances.
        radius[i] = store(p.BufRadius[i] * std::fabs(k.length));
        abstand[i] = store(p.BufAbstand[i] * std::fabs(k.length));
        asph1[i] = store(p.BufAsph1[i] * k.asph1);
        asph2[i] = store(p.BufAsph2[i] * k.asph2);
        asph3[i] = store(p.BufAsph3[i] * k.asph3);
    }
    const double objWeite = store(p.BufObjWeite * std::fabs(k.length));
    const double ePf = store(p.BufEPf * std::fabs(k.length));

    m.GruppeAktiv = false;
    for (int i = 0; i <= n; ++i) {
        m.Radius[i] = radius[i];
        m.Abstand[i] = abstand[i];
        m.Asph1[i] = asph1[i];
        m.Asph2[i] = asph2[i];
        m.Asph3[i] = asph3[i];
        m.Deform[i] = p.BufDeform[i];
        m.SchmidtFakt[i] = p.BufSchmidtFakt[i];
        m.NeutrZone[i] = p.BufNeutrZone[i];
        m.Asph4[i] = p.BufAsph4[i];
        m.Winkel[i] = p.BufWinkel[i];
        m.Gruppe[i] = p.BufGruppe[i];
        if (m.Gruppe[i]) m.GruppeAktiv = true;
        m.Grenz[i] = p.BufGrenz[i];
        m.Brechz[i] = p.BufBrechz[i];
        m.Richtung[i] = p.BufRichtung[i];
        m.Koef1[i] = p.BufKoef1[i];
        m.Koef2[i] = p.BufKoef2[i];
        m.Koef3[i] = p.BufKoef3[i];
        m.Koef4[i] = p.BufKoef4[i];
        m.Koef5[i] = p.BufKoef5[i];
        m.Koef6[i] = p.BufKoef6[i];
        m.Medium[i] = p.BufMedium[i];
    }
    // The image row may hold what a deleted surface left there.
    const int b = n + 1;
    m.Asph1[b] = m.Asph2[b] = m.Asph3[b] = m.Asph4[b] = 0;
    m.SchmidtFakt[b] = m.NeutrZone[b] = 0;
    m.Gruppe[b] = false;
    m.NLAbwRot[b] = m.NLAbwGruen[b] = m.NLAbwBlau[b] = false;

    m.DescrMemo = p.BufMemo;
    m.Brennweite0 = p.BufBrennweite;
    m.SysTitel = p.BufTitel;
    m.SysAutor = p.BufAutor;
    m.AnzFl = n;
    m.ObjWeite = objWeite;
    m.EPf = ePf;
    m.MaxWinkel = p.BufMaxWinkel;
    m.OeffZahl = p.BufOeffZahl;
    m.OeffZahl0 = p.BufOeffZahl0;
}

int FlaechenartVon(const EditorPuffer& p, int row)
{
    // A change of sign between neighbouring directions marks a mirror, whatever the medium's name
    // says. Row 0 has no predecessor to compare with.
    if (row >= 1 && div(p.BufRichtung[row - 1], p.BufRichtung[row]) < 0) return Reflexion;
    const std::string& medium = p.BufMedium[row];
    if (istObstruktion(medium)) return Obstruktion;
    if (enthaelt(medium, "Blende") || enthaelt(medium, "Stop")) return Blende;
    return Refraktion;
}

} // namespace kv
