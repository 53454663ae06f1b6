#pragma once
// Editor buffers built in mm for the editing tests.
#include "engine/editing/editor_fields.h"

#include <initializer_list>
#include <string>

namespace kv::test {

struct BufRow {
    double radius;
    double abstand;
    double n; // all three colours; its sign is the row's direction
    std::string medium = "Luft";
};

// Buffers of rows 0..N from `rows` (the first is the entrance row), an image row behind the
// last surface as an insert builds it, the system wavelengths in every row, an object at
// infinity, f-number 10 of `brennweite`, and the fields showing row `tab`.
inline EditorPuffer puffer(std::initializer_list<BufRow> rows, float brennweite = 1000)
{
    EditorPuffer p;
    int i = 0;
    for (const BufRow& r : rows) {
        p.BufRadius[i] = r.radius;
        p.BufAbstand[i] = r.abstand;
        p.BufBrechz[i] = {0, r.n, r.n, r.n};
        p.BufRichtung[i] = r.n < 0 ? -1 : 1;
        p.BufMedium[i] = r.medium;
        p.BufGrenz[i] = 1.05;
        ++i;
    }
    const int n = i - 1;
    p.BufAnzFl = n;
    p.BufRadius[n + 1] = kInfinite;
    p.BufAbstand[n + 1] = p.BufAbstand[n];
    p.BufBrechz[n + 1] = p.BufBrechz[n];
    p.BufRichtung[n + 1] = p.BufRichtung[n];
    p.BufMedium[n + 1] = p.BufMedium[n];
    p.BufGrenz[n + 1] = 1.01;
    for (int k = 0; k <= n + 1; ++k) {
        p.BufLambdaLang[k] = 0.6562725;
        p.BufLambdaMittel[k] = 0.546074;
        p.BufLambdaKurz[k] = 0.4358343;
    }
    p.BufBrennweite = brennweite;
    p.BufOeffZahl0 = p.BufOeffZahl = 10;
    p.BufMaxWinkel = 1;
    p.BufObjWeite = 1e15;
    p.BufEPf = 0;
    p.BufTitel = "Test";
    p.BufAutor = "Autor";
    p.AnzeigeBrennweite = brennweite;
    return p;
}

// The concave mirror of focal length 1000 mm, f/10.
inline EditorPuffer spiegel()
{
    return puffer({{1e15, 0, 1, "Luft/Blende"}, {-2000, -1000, -1}});
}

// A biconvex lens of radii ±100 mm, 10 mm thick, index 1.5: focal length 6000/59 mm.
inline EditorPuffer linse()
{
    return puffer({{1e15, 0, 1, "Luft/Blende"}, {100, 10, 1.5, "Glas"}, {-100, 90, 1}}, 100);
}

// The fields as the editor shows row `tab` of `p`, with '.' as separator.
inline EditorFelder felder(EditorPuffer& p, int tab, bool normiert = false)
{
    EditorFelder f;
    f.InsAbstEdit = "1.0";
    BufToEdit(p, tab, normiert, '.', f);
    return f;
}

} // namespace kv::test
