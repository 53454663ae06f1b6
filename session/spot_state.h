#pragma once
// What the spot window shows and computes from, kept for the whole run: the stored rays of the
// last computation, its figures, the picked field point, the checked image-surface button, and
// the inputs and failure of the last computation that failed.
#include "engine/evaluation/spot.h"
#include "engine/evaluation/spot_rays.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

namespace kv {

struct SpotState {
    std::unique_ptr<SpotStrahlen> strahlen = std::make_unique<SpotStrahlen>();
    SpotFiguren figuren;
    SpotPick pick;
    // The image-surface button that is checked: 0 "beste Kugel", 1 "beste Ebene", 2 "senkrechte
    // Ebene". A click on another one chooses anew.
    int zielKnopf = 0;
    // The inputs of the last failed computation and its failure: it is not tried again with the
    // same inputs, and the window shows its reason.
    std::optional<std::uint64_t> fehlerKennung;
    std::exception_ptr fehler;
};

} // namespace kv
