#pragma once
// The PSF grid, kept for the whole run, and what it holds.
#include "engine/evaluation/psf.h"

#include <memory>

namespace kv {

struct PsfState {
    enum class Stand { NieBerechnet, KeineStrahlen, DunklePupille, Fehlgeschlagen, Berechnet };

    std::unique_ptr<PSFRaster> raster = std::make_unique<PSFRaster>();
    Stand stand = Stand::NieBerechnet;
};

} // namespace kv
