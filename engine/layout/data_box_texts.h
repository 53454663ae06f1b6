#pragma once
// The number fields of the main window's data boxes, as every paint refreshes them.
#include "engine/model/model.h"

#include <string>

namespace kv {

struct DatenboxTexte {
    std::string ValOeff, ValKoma, ValAst, ValKrumm, ValVerz; // Seidel sums
    std::string ValSchnitt, ValBrenn, ObstrEdit;            // back focus, focal length, obstruction
    std::string ValAchr, ValSek, ValCVD;                    // colour errors
};

// The fields in fixed-point form with `separator`; focal length and back focus are scaled by
// NormFaktor (1 in design mode, else Brennweite0 for millimetres).
DatenboxTexte RechneDatenboxTexte(const Model& m, char separator);

} // namespace kv
