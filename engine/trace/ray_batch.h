#pragma once
// Many real rays at once: RechneStrahl's trace for a bundle of rays of one colour and one field
// point, held as structure of arrays and traced surface by surface over all rays together, so
// that the vector units take several rays per instruction. Every ray gets the status, point,
// direction, path and path correction RechneStrahl gives it; lanes that branch differently
// (series or closed intersection, stopped, failed) are masked, not separated.
#include "engine/base/vector_units.h"
#include "engine/model/model.h"
#include "engine/model/ray_block.h"
#include "engine/trace/ray_tracer.h"

#include <array>
#include <cstdint>

namespace kv {

inline constexpr int kBuendelStrahlen = 64; // rays of one bundle

template <class T>
using BuendelSpalte = std::array<T, kBuendelStrahlen>;

// The rays of one bundle: StrahlBlock's members, one entry per ray. The start point comes as
// the cosine and sine of the azimuth, which a pupil grid computes once per azimuth.
struct StrahlBuendel {
    // --- Inputs shared by the rays ------------------------------------------------------------
    std::uint8_t FarbNr = 3;
    std::uint8_t FeldNr = 0;
    double FeldWinkel = 0;
    int Anzahl = 0; // rays 0..Anzahl-1 are traced; at most kBuendelStrahlen

    // --- Inputs per ray -----------------------------------------------------------------------
    alignas(64) BuendelSpalte<double> PupillenRadius{};
    alignas(64) BuendelSpalte<double> CosAzimut{}, SinAzimut{};

    // --- Inputs and outputs: direction cosines -------------------------------------------------
    alignas(64) BuendelSpalte<double> StrahlN{}, StrahlM{}, StrahlL{};

    // --- Outputs per ray, as RechneStrahl leaves them in its block -----------------------------
    alignas(64) BuendelSpalte<double> StrahlX{}, StrahlY{}, StrahlZ{};
    alignas(64) BuendelSpalte<double> Weglaenge{}, OPDKorr{};
    BuendelSpalte<RayStatus> Status{};
};

// Where every ray of a bundle leaves every surface: StrahlBlock's per-surface rows, [row][ray].
// About 0.26 MB: keep it on the heap.
struct BuendelFlaechen {
    std::array<BuendelSpalte<double>, kRows> FlZ, FlX, FlCosI, FlSeite, FlWeg;
};

// Traces rays 0..Anzahl-1 of the bundle through the prepared system of m, on the given vector
// units (which the machine must run; every level gives the same results), and leaves the entries
// of the other rays as they are. Writes the per-surface rows of rays 0..Anzahl-1 into `flaechen`
// when given. Reads only HauptX and HauptY of m; allocates nothing. Any number of threads may
// trace at once, each with its own bundle.
void RechneStrahlen(const Model& m, const TraceSetup& setup, StrahlBuendel& buendel,
                    BuendelFlaechen* flaechen = nullptr, VectorUnits units = widestVectorUnits());

} // namespace kv
