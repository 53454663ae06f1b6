#pragma once
// What a spot computation starts from, folded into one number: the system, the settings it
// reads, the pupil grid and the pick. Equal numbers mean the same computation, so a computation
// that failed is not tried again until one of them changes.
#include "engine/evaluation/spot.h"
#include "engine/model/model.h"

#include <cstdint>

namespace kv {

// Reads the surface rows 0..AnzFl (the entrance distance, the last distance and the image row are
// results of the computation), the nominal focal length and f-number and the other system parameters, tolerances, wavelengths, vanes, apodisation, the
// image-surface choice, the grid's generation and the pick.
std::uint64_t SpotEingabenKennung(const Model& m, const SpotPick& pick);

} // namespace kv
