#pragma once
// The diffraction image of a star for the picked field point, summed directly over the pupil
// rays of the last spot computation, on a polar image grid: an aberration-free reference profile
// (layer 0) and the actual PSF with the stored wavefront errors and the current defocus
// (layer 1). The picture, the Strehl ratio, the encircled energy and the transfer curves are
// evaluated from this grid through its accessors.
#include "engine/model/model.h"
#include "engine/base/parallel.h"
#include "engine/base/vector_units.h"
#include "engine/evaluation/spot_rays.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

inline constexpr int kPSFMaxRadius = 108; // radius indices 0..108
inline constexpr int kPSFMaxAzimut = 288; // azimuth indices 0..288
static_assert(kSpotMaxAzimut <= kPSFMaxAzimut, "every traced azimuth is an image column");

// The PSF grid with what its last computation left. Sample (r, j) is the image point at r / R
// of the grid radius PSFOrdnung·2·λ(green)·OeffZahl from the centre, on azimuth column j; values
// are intensities normalised so that an unaberrated pupil with the same weights gives 1 at the
// centre, and none exceeds 1. Large (about 0.5 MB): keep it on the heap.
struct PSFRaster {
    static constexpr int kRadien = kPSFMaxRadius + 1;
    static constexpr int kAzimute = kPSFMaxAzimut + 1;

    // Allocates the samples once, zero-filled.
    PSFRaster();
    PSFRaster(const PSFRaster&) = delete;
    PSFRaster& operator=(const PSFRaster&) = delete;

    // The samples, [radius][azimuth][layer 0 reference, 1 actual].
    static constexpr std::size_t index(int r, int j, int art)
    {
        return (static_cast<std::size_t>(r) * kAzimute + static_cast<std::size_t>(j)) * 2 +
               static_cast<std::size_t>(art);
    }
    std::vector<double> PSFFeld;

    // --- What the last computation was made with -----------------------------------------------
    std::int32_t PSFDurchm = 0;    // R, the last radius index
    std::int32_t AnzAzimutPSF = 0; // N, the last azimuth index (that of the traced pupil grid)
    std::int32_t PSFOrdnung = 0;   // D, the grid radius in units of 2·λ(green)·OeffZahl
    std::int32_t FarbNr = 0;       // colour of the PSF: 1 red, 2 blue, 3 green
    double Defokus = 0;            // defocus of the focus plane, mm: (1 - Fokus/BezugsAbstand)·Brennweite
    float Transmission = 0;        // mean pupil weight of the picked field point over the whole grid
    // Set only by a computation that finished; cleared when one starts. While it is false the
    // samples are no result (never computed, half written, or the pupil got no light).
    bool Gueltig = false;

    // --- Reading the grid ----------------------------------------------------------------------
    std::int32_t PSFArt = 1;       // the layer the accessors and Minimum read
    std::int32_t SuchRichtung = 1; // +1 or -1: the radial direction of the radial accessors

    // Sample (i, j) of layer PSFArt; an index outside the grid block throws std::out_of_range.
    double wert(int i, int j) const;
    // The radial neighbour behind the search direction, (i - d, j) with d = SuchRichtung; at
    // the centre (d > 0, i < 1) the point (i + d) on the opposite azimuth, so that a walk along
    // a diameter passes straight through the centre.
    double GetIVori(int i, int j) const;
    // The radial neighbour ahead, (i + d, j); at the centre (d < 0, i < 1) (i - d) on the
    // opposite azimuth.
    double GetINachi(int i, int j) const;
    // The azimuthal neighbours (i, j + 1) and (i, j - 1), wrapping between N and 0.
    double GetIVorj(int i, int j) const;
    double GetINachj(int i, int j) const;
    // Sample (i, j) is a local minimum of layer PSFArt: always at i >= R; otherwise both radial
    // or both azimuthal neighbours exceed 1.01 times the sample.
    bool Minimum(int i, int j) const;

private:
    int gegenueber(int j) const; // the opposite azimuth column
};

// The PSF window's side of the computation. Called on the thread that runs BerechnePSF; every
// hook does nothing by default.
class PSFAnzeige {
public:
    virtual ~PSFAnzeige() = default;
    // Before anything is computed: the main window's six top-level menus are disabled and the
    // canvases of the main, spot and PSF windows locked.
    virtual void sperren() {}
    // However the computation ends, once after each sperren(): menus enabled, canvases
    // unlocked. Must not throw.
    virtual void freigeben() {}
    // After each image column: the progress bar's position, round(columns done / N · 100);
    // the last is round((N + 1) / N · 100), a little above 100.
    virtual void fortschritt(int /*position*/) {}
    // At the end of every call that did not fail: the PSF window is invalidated.
    virtual void neuZeichnen() {}
};

// Holds what PSFAnzeige::sperren took until the scope ends, however it ends.
class PSFSperre {
public:
    explicit PSFSperre(PSFAnzeige& anzeige) : anzeige_(anzeige) { anzeige_.sperren(); }
    ~PSFSperre() { anzeige_.freigeben(); }
    PSFSperre(const PSFSperre&) = delete;
    PSFSperre& operator=(const PSFSperre&) = delete;

private:
    PSFAnzeige& anzeige_;
};

enum class PSFErgebnis {
    Berechnet,     // both layers written, the grid is valid
    KeineStrahlen, // no finished spot computation on the model's current pupil grid
    DunklePupille, // every pupil sample of the picked field point has weight 0
};

// How the actual layer and the reference are summed. Both give the same samples to rounding.
enum class PSFVerfahren {
    // Everything that depends only on the pupil ray hoisted out of the image loops; the
    // geometric phase of radius r as the r-th power of that of radius 1, shared by the two
    // azimuths k and Na - k, so that two pupil-image pairs cost one complex multiplication.
    Schnell,
    // The sum written out: a cosine and a sine per pupil-image pair. The reference for the fast form.
    Woertlich,
};

// BerechnePSF: the PSF of field point 2 (the picked point) on R = PSFDurchm radii, the image
// columns N = the traced grid's last azimuth index, D = PSFOrdnung, colour PSFFarbNr, from the
// rays, weights and zones of `strahlen`, the current Fokus and BezugsAbstand. Writes the samples
// of both layers (layer 0 in every column 0..max(N, 2)), the grid's settings, Defokus and
// Transmission, and leaves PSFArt at 1; the columns run on `threads` threads (by default as many
// as the sums are worth) and the given vector units, with the same samples for any number and any
// units the machine runs. An unavailable PSF (no rays, a dark pupil) leaves the samples alone and
// the grid invalid. Throws MathError for settings the grid cannot take (R outside
// 1..kPSFMaxRadius, a colour outside 1..3, fewer than two azimuths) and for a failing division
// (a zero wavelength or BezugsAbstand, a lit ray without an axial direction).
PSFErgebnis BerechnePSF(const Model& m, const SpotStrahlen& strahlen, PSFRaster& psf, PSFAnzeige& anzeige,
                        unsigned threads = kThreadsByWork, PSFVerfahren verfahren = PSFVerfahren::Schnell,
                        VectorUnits units = widestVectorUnits());

} // namespace kv
