#pragma once
// The input and output block of the real ray tracer. The model holds one for the windows;
// callers that trace many rays at once give every thread a block of its own.
#include <array>
#include <cstdint>

namespace kv {

// Per-surface results, rows 0..100 like the surface table (row 0 unused).
using StrahlZeilen = std::array<double, 101>;

// How a traced ray ended.
enum class RayStatus : std::uint8_t {
    Passed,  // through every surface
    Stopped, // by a clear aperture, stop or obstruction; traced on to the end with every output set
    Failed,  // missed a surface, met total internal reflection, a zero divisor, or an aspheric
             // intersection that did not converge; the outputs hold the last valid point and direction
};

struct StrahlBlock {
    // --- Inputs ---------------------------------------------------------------------------
    std::uint8_t FarbNr = 3; // colour 1 red, 2 blue, 3 green
    std::uint8_t FeldNr = 0; // 0..2, the reference point HauptX/HauptY of the path correction
    double PupillenRadius = 0;
    double Azimut = 0;     // radians
    double FeldWinkel = 0; // radians, used only in the start value of the optical path

    // --- Inputs and outputs: direction cosines (N along the axis, M with x, L with y) -----
    double StrahlN = 1, StrahlM = 0, StrahlL = 0;

    // --- Outputs --------------------------------------------------------------------------
    double StrahlX = 0, StrahlY = 0, StrahlZ = 0; // on the image surface, relative to its nominal vertex
    double Weglaenge = 0;                         // optical path
    double OPDKorr = 0;                           // path correction, waves
    bool Blockiert = false; // set by a stopped or failed ray; only the caller clears it
    RayStatus Status = RayStatus::Passed;

    // Where the ray leaves each surface, in the axis frame that follows it.
    StrahlZeilen FlZ{}, FlX{};
    StrahlZeilen FlCosI{};  // cosine of the angle of incidence
    StrahlZeilen FlSeite{}; // +1 or -1, the side of incidence
    StrahlZeilen FlWeg{};   // path parameter from the previous point to this surface
};

} // namespace kv
