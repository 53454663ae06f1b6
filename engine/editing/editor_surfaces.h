#pragma once
// The structure of the buffered system: insert and delete of surfaces, and the surface kind,
// which folds the following rows back at a mirror and unfolds them again. The model has no
// reflection flag: after a mirror the direction sign changes and the distances and indices of
// the following rows carry it. Every operation changes the buffers and fields completely or
// not at all.
#include "engine/editing/editor_fields.h"

namespace kv {

// The fold transformation of rows t..BufAnzFl: each row's direction, distance and indices
// change their sign, the tilts of rows t+1..BufAnzFl+1 and the radii of rows t+1..BufAnzFl
// are mirrored. Applied twice it restores the rows.
void Falte(EditorPuffer& p, int t);

// Inserts a flat surface after row `tab`, InsAbstEdit mm behind it along the light, with the
// medium of row `tab` on both sides; the remaining distance follows it. The fields of row
// `tab` are stored, the image row is rebuilt, and the tilt group's first surface moves with
// its surface. Returns the new row, which the fields then show. Refused with 99 surfaces.
int FlaecheEinfuegen(EditorPuffer& p, EditorFelder& f, int tab, bool normiert, char sep);

// Deletes row `tab` (a mirror is unfolded first) and merges its distance into the row before;
// the fields are not stored first. The last surface becomes current; its row is returned.
// The entrance row and the only surface are refused; a tab beyond the surfaces changes
// nothing and returns `tab`. The tilt group loses its first surface with it.
int FlaecheLoeschen(EditorPuffer& p, EditorFelder& f, int tab, bool normiert, char sep);

// The user chose `item` of the kind group on row `tab`: the fields are stored; "Reflexion"
// folds the following rows at a surface that passes the light, any other item unfolds them at
// a mirror; "Obstruktion" and "Blende" put their keyword medium into the medium field unless
// it already names one. The entrance row has no kind.
void FlaechenartWaehlen(EditorPuffer& p, EditorFelder& f, int tab, int item, bool normiert, char sep);

} // namespace kv
