#pragma once
// The optical-system model: the one shared state that every window reads and writes, under the
// names the computations use. Per-surface arrays run 0..100 (row 0 the entrance row, rows
// 1..AnzFl the surfaces, row AnzFl+1 the image row); colour columns run 1..3 (1 red, 2 blue,
// 3 green) with index 0 unused. Lengths are in units of the nominal focal length Brennweite0,
// angles in degrees, wavelengths in µm; 1e12 stands for an infinite length.
#include "engine/base/checked.h"
#include "engine/model/ray_block.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr int kMaxRow = 100;
inline constexpr int kRows = kMaxRow + 1;
inline constexpr double kInfinite = 1e12;

using SurfaceReal = std::array<double, kRows>;
using SurfaceFloat = std::array<float, kRows>;
using SurfaceBool = std::array<bool, kRows>;
using SurfaceInt = std::array<std::int32_t, kRows>;
using SurfaceColours = std::array<std::array<double, 4>, kRows>;
static_assert(std::tuple_size_v<StrahlZeilen> == kRows);

inline constexpr int kMaxZone = 195;    // zone indices 0..195
inline constexpr int kMaxAzimut = 289;  // azimuth indices 0..289
inline constexpr int kFanRows = 197;    // meridional fan rows 0..196

// The pupil grid: equal-area zones, azimuths and the weight of every sample per field entry
// 0..2 (single precision).
struct PupillenRaster {
    std::int32_t AnzZonen = 0;     // last zone index; zone 0 is the centre
    std::int32_t AnzAzimut = 0;    // last azimuth index
    std::int32_t AnzAzimutPSF = 0;
    std::uint64_t Generation = 0;  // counts the rebuilds of zones and weights
    std::array<double, kMaxZone + 1> ZonenRand{};
    std::array<double, kMaxZone + 1> ZonenRadius{};
    std::array<std::array<std::array<float, 3>, kMaxZone + 1>, kMaxAzimut + 1> StrahlGewicht{};
};

// The screen geometry of the layout.
struct LayoutGeometrie {
    double Mass = 0; // pixels per focal length
    std::int32_t AchseX = 0, AchseY = 0;
    SurfaceReal AchsRichtung{}; // radians, counter-clockwise on the screen
    SurfaceReal ScheitelPosX{}, ScheitelPosY{};
    SurfaceInt ScheitelX{}, ScheitelY{};
    std::array<std::array<SurfaceInt, 4>, 2> PixStrahlX{}, PixStrahlY{}; // [edge][field][surface]
    SurfaceReal MaxHoehePx{}, HalbHoehePx{};
    double RandHoehe = 0;
    SurfaceReal RandPfeil{};
    SurfaceReal ZonenCosI{}, ZonenWeg{};
    double Obstruktion = 0;
    double Laenge = 0; // mm
    double PixMaxX = 0, PixMinX = 0;
    std::int32_t LayoutVersatzX = 0, LayoutVersatzY = 0; // pan offsets
    // Pupil radius of the outermost zone as the last layout paint left it, read by the zone
    // ray's hit test.
    double PupillenRadius = 0;
};

// The meridional fans of the last repaint: [fan row][colour 1..3].
struct MeridianDaten {
    std::array<std::array<double, 4>, kFanRows> MeridQuer{}, MeridN{}, MeridM{};
    // How each ray ended; a failed ray never reached the image, and its values are those of its
    // last valid point.
    std::array<std::array<RayStatus, 4>, kFanRows> MeridStatus{};
};

struct Model {
    // --- Surface table -------------------------------------------------------------------
    SurfaceReal Radius{};
    SurfaceReal Abstand{};
    SurfaceColours Brechz{};
    SurfaceReal Richtung{};
    SurfaceReal Deform{};
    SurfaceReal Winkel{}; // Winkel[0]: first surface of the tilt group (0 = none)
    SurfaceReal Grenz{};
    std::array<std::string, kRows> Medium{}; // Windows-1252, at most 30 characters
    SurfaceReal Koef1{}, Koef2{}, Koef3{}, Koef4{}, Koef5{}, Koef6{};
    SurfaceReal Asph1{}, Asph2{}, Asph3{}, Asph4{};
    SurfaceReal SchmidtFakt{};
    SurfaceReal NeutrZone{};
    SurfaceBool Gruppe{};
    SurfaceBool NLAbwRot{}, NLAbwGruen{}, NLAbwBlau{};

    // Per-surface results of the paraxial computation.
    SurfaceReal HRel{};
    SurfaceReal SBild{};
    SurfaceReal RadiusN{}, AbstandN{};
    SurfaceReal Asph1N{}, Asph2N{}, Asph3N{};
    SurfaceReal Brechkraft{};

    // Clear-aperture height factors of the layout geometry.
    SurfaceReal HoehenFaktor{};
    SurfaceReal MaxStrahlHoehe{};

    // Surface lists of the system file and of the recomputation driver.
    SurfaceInt SchmidtListe{}, FreiListe{};
    SurfaceInt LuftFl{}, GlasFl{}, GlasZahl{};

    // --- System parameters ---------------------------------------------------------------
    std::string SysTitel, SysAutor;
    std::int32_t AnzFl = 0;
    double Brennweite = 0, Brennweite0 = 0; // mm
    double OeffZahl = 0, OeffZahl0 = 0;
    double MaxWinkel = 0; // half field, degrees
    double ObjWeite = 0;
    double EPf = 0;
    std::array<double, 3> Lambda{}; // 0 red, 1 blue, 2 green
    std::array<double, 3> Lambda2{}, Lambda4{};
    double GrafMass = 0;
    std::uint8_t AnzStreben = 0;
    std::int32_t AnzSchmidt = 0, AnzFrei = 0;
    std::int32_t GruppeStart = 0;
    bool GruppeAktiv = false;
    std::string DateiName;
    std::string StartVerz; // the directory that was current when the program started
    std::vector<std::string> DescrMemo; // description text, one Windows-1252 line per entry

    // --- Position tolerances -------------------------------------------------------------
    SurfaceReal TolDx{}, TolDy{}, TolDz{}, TolDw{};
    double TolDxWert = 0, TolDyWert = 0, TolDzWert = 0, TolDwWert = 0; // last values of the tolerance box
    bool TolAnalyse = false; // the tolerance box is shown

    // --- Real ray tracer -----------------------------------------------------------------
    StrahlBlock Strahl; // the block of the no-argument RechneStrahl
    // Real chief ray on the image surface per field index: the reference of OPDKorr.
    std::array<double, 3> HauptX{}, HauptY{};

    // --- Design mode ---------------------------------------------------------------------
    bool Normiert = false;
    double NormFaktor = 0;

    // --- Paraxial results ----------------------------------------------------------------
    std::int32_t ParaxFarbe = 0;
    double FRel = 0;
    double AchsWinkel = 0; // radians
    double AchsVerh = 0;
    double SchnittweiteParax = 0;
    double BildRichtung = 0;
    double BezugsAbstand = 0;
    double ObjWeiteN = 0, EPfN = 0;
    double SBildRot = 0, SBildBlau = 0, SBildGruen = 0;
    double VergrRot = 0, VergrBlau = 0;
    std::int32_t ErsterSpiegel = 0;
    bool SpiegelGef = false;
    std::int32_t FangFl = 0;
    std::int32_t FangPlus = 0;

    // Seidel sums and colour errors (single precision).
    float SeidelOeffn = 0, SeidelKoma = 0, SeidelAstig = 0, SeidelKruemm = 0, SeidelVerz = 0;
    float FarbChr = 0, FarbSek = 0, FarbCVD = 0;

    // --- Coordination flags --------------------------------------------------------------
    bool SystemGeaendert = false;
    bool PSFNeu = false;
    bool ZielGeaendert = false;
    bool ZielEbene = false, ZielSenkrecht = false;
    bool OptGeaendert = false, PSFGeaendert = false, SpotGeaendert = false, LambdaGeaendert = false;
    bool LayoutExport = false, SpotExport = false, PSFExport = false, PSFGrafExport = false;
    bool TasteGedrueckt = false, PSFTaste = false, PSFRichtung = false;
    bool SynthModus = false;
    bool GlasUebernommen = false;
    bool AchrOffen = false, CassOffen = false, SchmidtOffen = false, FraunhOffen = false, KavTriOffen = false,
         KavCasOffen = false;

    // --- Settings mirrors and view state -------------------------------------------------
    double FokusSchritt = 0;
    std::int32_t ZonenSchritte = 0;
    std::int32_t PSFFarbNr = 0;
    std::int32_t PSFDurchm = 0;
    double PSFKontrast = 0;
    std::int32_t PSFOrdnung = 0;
    float Apodisation = 0;
    std::int32_t Aufloesung = 0;
    double SchrittFaktor = 0;
    std::int32_t LupenFaktor = 0;
    double LayoutMass = 0, LupenMass = 0;
    std::int32_t UrsprungX = 0, UrsprungY = 0; // -10000: layout not placed yet
    std::int32_t ZonenFlaeche = 0;
    double FokusVersatz = 0;
    std::int32_t AnzLuftFl = 0, AnzGlasFl = 0;
    std::array<double, kRows + 1> ZonenWinkel{}; // zone ray's angle of incidence per surface, degrees

    // --- Pupil grid, layout geometry, fans ---------------------------------------------
    PupillenRaster Raster;
    LayoutGeometrie Layout;
    MeridianDaten Merid;

    // --- Settings mirrors of the full recomputation ---------------------------------------
    double SpotMass = 0;   // spot-diagram scale, pixels per mm
    double ExportZoom = 0; // %
    double RadSchritt = 0, AbstSchritt = 0, WinkelSchritt = 0, BiegSchritt = 0;
    double MarkWinkel = 0; // field angle of the zone ray and the marked fan, degrees
    double Fokus = 0;
    double Fokus0 = 0; // reference of the spot window's focus slider

    // --- Layout selection and measuring --------------------------------------------------
    bool SelAktiv = false, SelZone = false, SelGruppe = false, SelRadius = false, SelAbstand = false,
         SelWinkel = false;
    std::int32_t SelFlaeche = 0;
    std::int32_t SelGruppeAnz = 0;
    std::uint8_t SelGruppeNr = 0;
    std::int32_t SelAbstandNr = 0;
    std::int32_t SelWinkelNr = 0;
    double ZonenHoehe = 0;
    std::int32_t MessX1 = 0, MessY1 = 0, MessX2 = 0, MessY2 = 0;
    double MessAbstand = 0;
    bool LupeAn = false;
    bool GruppenKippung = false;

    // --- Synthesis glass slots (entries 1..6 used) ----------------------------------------
    std::array<std::string, kRows> SynthGlas{};
    SurfaceColours SynthBrechz{};
    SurfaceReal SynthKoef1{}, SynthKoef2{}, SynthKoef3{}, SynthKoef4{}, SynthKoef5{}, SynthKoef6{};
    std::int32_t SynthGlasNr = 0; // the slot the glass catalogue's OK fills while SynthModus is set
};

// The light changes its direction of travel at surface i: the design-colour index changes its
// sign across it. A zero index raises MathError.
inline bool IstSpiegel(const Model& m, int i) { return div(m.Brechz[i - 1][3], m.Brechz[i][3]) < 0; }

} // namespace kv
