#pragma once
// Small optical systems built in code for the engine tests.
#include "engine/initialize.h"
#include "engine/model/model.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace kv::test {

struct Surface {
    double radius;
    double abstand;
    double nRed, nBlue, nGreen;
    double winkel = 0;
    double deform = 0;
    std::string medium = "";
};

// A model with the default settings (Initialize) whose surface table is replaced by `rows`:
// the first entry is the entrance row 0, the rest are surfaces 1..N. Object at infinity,
// stop at the entrance row unless the caller changes EPf.
inline std::unique_ptr<Model> makeSystem(std::initializer_list<Surface> rows)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    int i = 0;
    for (const Surface& s : rows) {
        m->Radius[i] = s.radius;
        m->Abstand[i] = s.abstand;
        m->Brechz[i][1] = s.nRed;
        m->Brechz[i][2] = s.nBlue;
        m->Brechz[i][3] = s.nGreen;
        m->Richtung[i] = s.nGreen < 0 ? -1 : 1;
        m->Winkel[i] = s.winkel;
        m->Deform[i] = s.deform;
        m->Medium[i] = s.medium;
        m->Grenz[i] = 1.05;
        ++i;
    }
    m->AnzFl = i - 1;
    return m;
}

inline Surface air(double radius, double abstand, double winkel = 0) { return {radius, abstand, 1, 1, 1, winkel}; }
inline Surface glass(double radius, double abstand, double n, double winkel = 0)
{
    return {radius, abstand, n, n, n, winkel};
}

// A thin biconvex lens of radii ±2 and index 1.5 in air: focal length 2 in units of f.
inline std::unique_ptr<Model> thinBiconvexLens()
{
    return makeSystem({air(1e12, 0), glass(2, 0, 1.5), air(-2, 2)});
}

} // namespace kv::test
