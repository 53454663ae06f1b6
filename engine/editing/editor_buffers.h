#pragma once
// The system-data editor's private copy of the system, in the units the user types: lengths in
// mm, angles in degrees, indices as numbers, wavelengths in µm. Rows run 0..100 like the
// model's surface table: row 0 the entrance row, rows 1..BufAnzFl the surfaces, row
// BufAnzFl+1 the image row. Nothing reaches the model before BufToData.
#include "engine/model/model.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

// At most 99 surfaces: the image row must follow the last one within rows 0..100.
inline constexpr int kMaxSurfaces = kMaxRow - 1;

// An editor operation that refuses its input; the text says why. Nothing was changed.
class EditorFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EditorPuffer {
    SurfaceReal BufRadius{};  // mm; a flat surface holds the scaled 1e12
    SurfaceReal BufAbstand{}; // mm, negative while the light runs backwards
    SurfaceReal BufDeform{}, BufSchmidtFakt{}, BufNeutrZone{};
    SurfaceReal BufAsph1{}, BufAsph2{}, BufAsph3{}; // 1/mm, 1/mm³, 1/mm⁵
    SurfaceReal BufAsph4{};                         // the "Torus" value, unscaled
    SurfaceReal BufWinkel{};                        // degrees; BufWinkel[0] is the tilt group's first surface
    SurfaceBool BufGruppe{};
    SurfaceReal BufGrenz{};
    float BufBrennweite = 0; // mm: the nominal focal length, in design mode the one the user fixes
    std::string BufTitel, BufAutor;
    std::int32_t BufAnzFl = 0;
    double BufObjWeite = 0, BufEPf = 0; // mm
    double BufMaxWinkel = 0;            // degrees
    double BufOeffZahl0 = 0, BufOeffZahl = 0;
    std::array<std::string, kRows> BufMedium{}; // Windows-1252, as long as the model's
    SurfaceColours BufBrechz{};                  // [row][1 red, 2 blue, 3 green], signed
    SurfaceReal BufRichtung{};
    SurfaceReal BufLambdaLang{}, BufLambdaMittel{}, BufLambdaKurz{}; // µm, shown only
    SurfaceReal BufKoef1{}, BufKoef2{}, BufKoef3{}, BufKoef4{}, BufKoef5{}, BufKoef6{};
    std::vector<std::string> BufMemo; // the edited description, one line per entry

    // The focal length the disabled focal-length field shows outside design mode: the model's
    // as loaded, the traced one after a focal-length update.
    double AnzeigeBrennweite = 0;
    // The row the edit fields show and a store writes; the tab the editor opens with.
    std::int32_t AktFlaeche = 0;
    std::int32_t AktTab = 1;

    bool operator==(const EditorPuffer&) const = default;
};

// Model to buffers: lengths times Brennweite0/|FRel|, aspheric terms by the inverse odd powers,
// the rest copied, rows 0..AnzFl+1, the description into BufMemo. Outside design mode FRel is
// set to 1 first, so the buffers show the model's lengths times Brennweite0. The per-row
// wavelengths are left alone.
void DataToBuf(Model& m, EditorPuffer& p, bool normiert);

// Buffers to model, rows 0..BufAnzFl: lengths divided by the commit scale (the traced focal
// length in design mode, otherwise BufBrennweite), the system values, GruppeAktiv from the
// group flags and DescrMemo from BufMemo. The image row behind the last surface loses its
// aspheric, corrector, group and n/L deviation values; Start rebuilds the rest of it.
void BufToData(EditorPuffer& p, Model& m, bool normiert);

// The paraxial focal length in mm of the buffered system, traced in green from an object at
// s0 mm; never negative. Sets BufAbstand[0] to -BufEPf, the entrance row's distance.
double PufferBrennweite(EditorPuffer& p, double s0);

// Surface kinds of the editor's kind group.
enum Flaechenart : int { Refraktion = 0, Reflexion = 1, Obstruktion = 2, Blende = 3, Schmidt = 4 };
// The kind a row shows: a mirror by its direction signs (row 0 never is one), otherwise an
// obstruction or a stop by its medium.
int FlaechenartVon(const EditorPuffer& p, int row);

} // namespace kv
