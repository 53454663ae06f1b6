/*
 * Inserts, deletes and changes the kind of surfaces by shifting whole buffer rows and flipping the
 * signs behind a mirror. Insert and kind change first store the typed fields through EditToBuf,
 * while delete discards them; insert and delete then redisplay a row with BufToEdit. The three
 * operations work on copies of buffers and fields and move them back at the end, so an exception
 * leaves the caller's state untouched. The direction sign in BufRichtung is the reference from
 * which the signs of distances and indices are formed.
 */
#include "engine/editing/editor_surfaces.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"
#include "engine/model/medium.h"

#include <cmath>
#include <string>

namespace kv {

namespace {

// Moves the whole per-row buffer set of row `from` to row `to`.
void kopiereZeile(EditorPuffer& p, int to, int from)
{
    // A per-row buffer missing from this list would stay at its old row while the rest of the
    // surface moves.
    for (SurfaceReal* a : {&p.BufRadius, &p.BufAbstand, &p.BufDeform, &p.BufSchmidtFakt, &p.BufNeutrZone, &p.BufAsph1,
                           &p.BufAsph2, &p.BufAsph3, &p.BufAsph4, &p.BufWinkel, &p.BufGrenz, &p.BufRichtung,
                           &p.BufKoef1, &p.BufKoef2, &p.BufKoef3, &p.BufKoef4, &p.BufKoef5, &p.BufKoef6,
                           &p.BufLambdaLang, &p.BufLambdaMittel, &p.BufLambdaKurz})
        (*a)[to] = (*a)[from];
    p.BufGruppe[to] = p.BufGruppe[from];
    p.BufMedium[to] = p.BufMedium[from];
    p.BufBrechz[to] = p.BufBrechz[from];
}

// Row `to` takes the medium of row `from`: limit, medium, indices, direction, coefficients and
// wavelengths.
void kopiereMedium(EditorPuffer& p, int to, int from)
{
    // Radius, distance, tilt, group flag and aspheric terms are left out, so the target row keeps
    // its own shape and position.
    for (SurfaceReal* a : {&p.BufGrenz, &p.BufRichtung, &p.BufKoef1, &p.BufKoef2, &p.BufKoef3, &p.BufKoef4,
                           &p.BufKoef5, &p.BufKoef6, &p.BufLambdaLang, &p.BufLambdaMittel, &p.BufLambdaKurz})
        (*a)[to] = (*a)[from];
    p.BufMedium[to] = p.BufMedium[from];
    p.BufBrechz[to] = p.BufBrechz[from];
}

// A flat surface without conic, aspheric or corrector terms, untilted, outside the group.
void ebeneFlaeche(EditorPuffer& p, int row)
{
    p.BufRadius[row] = kInfinite;
    for (SurfaceReal* a : {&p.BufDeform, &p.BufSchmidtFakt, &p.BufNeutrZone, &p.BufAsph1, &p.BufAsph2, &p.BufAsph3,
                           &p.BufAsph4, &p.BufWinkel})
        (*a)[row] = 0;
    p.BufGruppe[row] = false;
}

std::string laenge(double v, char sep) { return formatFixed(v, 7, 5, sep); }

// The first surface of the tilt group, as Start rounds it.
int gruppenStart(const EditorPuffer& p) { return roundToInt(p.BufWinkel[0]); }

} // namespace

void Falte(EditorPuffer& p, int t)
{
    const int n = p.BufAnzFl;
    for (int j = t; j <= n; ++j) {
        // The direction is flipped first because distance and indices take their sign from it:
        // direction 1, distance 50 and index 1.5 become -1, -50 and -1.5.
        p.BufRichtung[j] = -p.BufRichtung[j];
        p.BufAbstand[j] = std::fabs(p.BufAbstand[j]) * p.BufRichtung[j];
        for (int c = 1; c <= 3; ++c) p.BufBrechz[j][c] = std::fabs(p.BufBrechz[j][c]) * p.BufRichtung[j];
        // Row t keeps its own tilt and radius, since the light reaches it before turning. Starting
        // at j + 1 also leaves BufWinkel[0] alone, which holds a row number and not an angle.
        p.BufWinkel[j + 1] = -p.BufWinkel[j + 1];
    }
    for (int j = t + 1; j <= n; ++j) p.BufRadius[j] = -p.BufRadius[j];
}

int FlaecheEinfuegen(EditorPuffer& p, EditorFelder& f, int tab, bool normiert, char sep)
{
    const double d = FeldZahl(f.InsAbstEdit, "Distanz", sep);
    if (p.BufAnzFl >= kMaxSurfaces)
        throw EditorFehler("Es ist keine Fläche mehr einzufügen: ein System hat höchstens 99 Flächen.");
    EditorPuffer q = p;
    EditorFelder g = f;
    q.AktFlaeche = tab;
    const int pos = tab + 1;
    // Runs from the bottom up, so each row is read before it is overwritten; the other direction
    // would copy one row into all that follow. The old image row is lost here and rebuilt below.
    for (int j = q.BufAnzFl + 1; j >= pos + 1; --j) kopiereZeile(q, j, j - 1);

    ebeneFlaeche(q, pos);
    // Splits the distance of row tab. With direction 1, distance 100 and d 30 the new row gets 70
    // and row tab 30; with direction -1 and distance -100 they get -70 and -30. The remainder must
    // be formed before the old distance is overwritten.
    q.BufAbstand[pos] = store(q.BufAbstand[pos - 1] - q.BufRichtung[pos - 1] * d);
    q.BufAbstand[pos - 1] = store(q.BufRichtung[pos - 1] * d);
    kopiereMedium(q, pos, pos - 1);
    // The store below reads the distance from this field, so the old text would undo the split.
    g.eEdit = laenge(q.BufAbstand[pos - 1], sep);

    const int start = gruppenStart(q);
    if (start >= pos) q.BufWinkel[0] = start + 1;

    const int n = ++q.BufAnzFl;
    ebeneFlaeche(q, n + 1);
    q.BufAbstand[n + 1] = q.BufAbstand[n];
    kopiereMedium(q, n + 1, n);
    q.BufGrenz[n + 1] = 1.01;

    EditToBuf(g, q, normiert, sep);
    BufToEdit(q, pos, normiert, sep, g);
    g.InsAbstEdit = "1";
    p = std::move(q);
    f = std::move(g);
    return pos;
}

int FlaecheLoeschen(EditorPuffer& p, EditorFelder& f, int tab, bool normiert, char sep)
{
    const int t = tab;
    // Tested before the refusals, so choosing the image row is a plain no-op and not an error.
    if (t > p.BufAnzFl) return tab;
    if (t < 1) throw EditorFehler("Die Eintrittsfläche 0 kann nicht gelöscht werden.");
    if (p.BufAnzFl <= 1) throw EditorFehler("Die einzige Fläche des Systems kann nicht gelöscht werden.");
    EditorPuffer q = p;
    EditorFelder g = f;
    // Opposite directions on both sides mean that row t is a mirror. Unfolding must precede the
    // merge: 100 before and -40 behind the mirror become 100 and 40, which add to 140; unchanged
    // signs would give 60.
    if (q.BufRichtung[t] * q.BufRichtung[t - 1] < 0) Falte(q, t);
    q.BufAbstand[t - 1] = store(static_cast<Real>(q.BufAbstand[t - 1]) + q.BufAbstand[t]);
    // Runs upwards because each row takes the one below it. The last step copies the image row
    // onto row BufAnzFl, which becomes the image row once the count drops.
    for (int j = t; j <= q.BufAnzFl; ++j) kopiereZeile(q, j, j + 1);

    const int start = gruppenStart(q);
    // With the group starting at row 5, deleting row 3 moves the start to 4, deleting row 5 clears
    // it, and deleting row 7 leaves it.
    if (start == t)
        q.BufWinkel[0] = 0;
    else if (start > t)
        q.BufWinkel[0] = start - 1;

    const int n = --q.BufAnzFl;
    BufToEdit(q, n, normiert, sep, g);
    p = std::move(q);
    f = std::move(g);
    return n;
}

void FlaechenartWaehlen(EditorPuffer& p, EditorFelder& f, int tab, int item, bool normiert, char sep)
{
    const int t = tab;
    if (t < 1) return;
    EditorPuffer q = p;
    EditorFelder g = f;
    q.AktFlaeche = t;
    EditToBuf(g, q, normiert, sep);
    const double rho = q.BufRichtung[t] * q.BufRichtung[t - 1];
    // Falte is its own inverse, so it may run only when the row's present state differs from the
    // chosen one; choosing "Reflexion" twice would otherwise unfold the mirror again.
    if ((item == Reflexion && rho > 0) || (item != Reflexion && rho < 0)) {
        Falte(q, t);
        g.eEdit = laenge(q.BufAbstand[t], sep);
        g.nRedEdit = laenge(q.BufBrechz[t][1], sep);
        g.nGreenEdit = laenge(q.BufBrechz[t][3], sep);
        g.nBlueEdit = laenge(q.BufBrechz[t][2], sep);
        g.uEdit = laenge(q.BufWinkel[t], sep);
    }
    // Only the field receives the keyword; the buffered medium follows with the next store.
    if (item == Obstruktion && !istObstruktion(g.MediumEdit)) g.MediumEdit = "Luft/Obstr";
    if (item == Blende && !enthaelt(g.MediumEdit, "Blende") && !enthaelt(g.MediumEdit, "Stop"))
        g.MediumEdit = "Luft/Blende";
    // Set by hand because the fields are not reloaded from the buffers here.
    g.SurfKind = item;
    p = std::move(q);
    f = std::move(g);
}

} // namespace kv
