#include "engine/synthesis/entwurf.h"

#include "engine/base/checked.h"

namespace kv {

namespace {

// Raises MathError for a value that is not finite, before anything is written.
void pruefe(double x) { finite(x); }

void pruefeEndlich(const Entwurf& e)
{
    for (const EntwurfZeile& z : e.zeilen) {
        for (double x : {z.Radius, z.Deform, z.Grenz, z.SchmidtFakt, z.Asph1, z.Asph2, z.Asph3}) pruefe(x);
        for (double x : z.Brechz) pruefe(x);
        for (const std::optional<double>& x : {z.Abstand, z.Richtung, z.NeutrZone})
            if (x) pruefe(*x);
        if (z.Koef)
            for (double x : *z.Koef) pruefe(x);
    }
    for (double x : {e.Brennweite, e.OeffZahl, e.MaxWinkel, e.GrafMass}) pruefe(x);
}

} // namespace

void SchreibeEntwurf(Model& m, const Entwurf& e)
{
    const int n = e.anzFl();
    if (n < 1 || n > kMaxRow - 1) throw MathError(MathError::Kind::Invalid);
    pruefeEndlich(e);
    for (int i = 0; i <= n; ++i) {
        const EntwurfZeile& z = e.zeilen[static_cast<std::size_t>(i)];
        m.Radius[i] = z.Radius;
        if (z.Abstand) m.Abstand[i] = *z.Abstand;
        for (int c = 1; c <= 3; ++c) m.Brechz[i][c] = z.Brechz[static_cast<std::size_t>(c - 1)];
        if (z.Richtung) m.Richtung[i] = *z.Richtung;
        if (z.Medium) m.Medium[i] = z.Medium->substr(0, 30);
        if (z.Koef) SetzeKoef(m, i, *z.Koef);
        m.Deform[i] = z.Deform;
        m.Winkel[i] = 0;
        m.Grenz[i] = z.Grenz;
        m.SchmidtFakt[i] = z.SchmidtFakt;
        m.Asph1[i] = z.Asph1;
        m.Asph2[i] = z.Asph2;
        m.Asph3[i] = z.Asph3;
        m.Asph4[i] = 0;
        if (z.NeutrZone) m.NeutrZone[i] = *z.NeutrZone;
    }
    m.AnzFl = n;
    m.Radius[0] = kInfinite;
    m.ObjWeite = kInfinite;
    m.EPf = 0;
    m.Brennweite = m.Brennweite0 = e.Brennweite;
    m.OeffZahl = m.OeffZahl0 = e.OeffZahl;
    m.MaxWinkel = e.MaxWinkel;
    m.GrafMass = e.GrafMass;
    m.SysTitel = e.SysTitel;
    m.SysAutor = e.SysAutor;
}

// The caller owns the result; values the design leaves empty keep what a new Model starts with.
std::unique_ptr<Model> EntwurfsModell(const Entwurf& e)
{
    auto m = std::make_unique<Model>();
    SchreibeEntwurf(*m, e);
    return m;
}

} // namespace kv
