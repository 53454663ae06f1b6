// libFuzzer target for everything a system file goes through after the reader accepts it:
// Start, the recomputation of a repaint (paraxial data, back focus, fans, aberration plots,
// layout geometry, surface outlines, zone-ray texts, data boxes), a spot computation on the
// smallest grid, a save and a read-back of the saved bytes. The engine's own errors (MathError
// from a computation, FileFormatError from the reader) end an input; anything else is a fault:
// another exception, a crash, a sanitizer report, a non-finite value in the model or the spot
// rays, a save that refuses a system that opened, and a saved file that does not read back to
// the values it was written from.
//   fuzz_recompute -dict=tests/fuzz/system_file.dict <new-corpus-dir> tests/fuzz/corpus tests/engine/data
#include "engine/base/errors.h"
#include "engine/base/number_format.h"
#include "engine/evaluation/spot.h"
#include "engine/evaluation/spot_rays.h"
#include "engine/files/system_file.h"
#include "engine/initialize.h"
#include "engine/layout/aberration_plots.h"
#include "engine/layout/data_box_texts.h"
#include "engine/layout/layout_geometry.h"
#include "engine/layout/surface_outline.h"
#include "engine/layout/zone_ray_texts.h"
#include "engine/model/medium.h"
#include "engine/model/pupil_grid.h"
#include "engine/optics/paraxial.h"
#include "engine/start.h"
#include "engine/trace/meridian.h"
#include "tests/engine/file_state.h"
#include "tests/engine/test_settings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace kv;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

// The window effects of the program where the chain needs them: the layout scale reaches the
// settings' SysMassEdit, and the reader runs the real Start.
struct ChainUi : test::RecordingUi {
    test::FixedSettings settings;
    ChainUi()
    {
        settings.spotDens = 1; // the smallest grid: 7 zones, 18 azimuths
        height = 700;
    }
    void setSysMassText(const std::string& text) override { settings.scale = parseNumber(text, '.'); }
    void runStart(Model& m) override { Start(m, settings, *this); }
};

struct NoUi : UiHooks {};

template <std::size_t N>
bool finiteArray(const std::array<double, N>& a)
{
    for (const double v : a)
        if (!std::isfinite(v)) return false;
    return true;
}

template <std::size_t N, std::size_t K>
bool finiteArray(const std::array<std::array<double, K>, N>& a)
{
    for (const auto& row : a)
        if (!finiteArray(row)) return false;
    return true;
}

// Every real of the model that the chain writes.
void checkModelFinite(const Model& m)
{
    const SurfaceReal* surfaces[] = {&m.Radius, &m.Abstand, &m.Richtung, &m.Deform, &m.Winkel, &m.Grenz,
                                     &m.Koef1, &m.Koef2, &m.Koef3, &m.Koef4, &m.Koef5, &m.Koef6, &m.Asph1,
                                     &m.Asph2, &m.Asph3, &m.Asph4, &m.SchmidtFakt, &m.NeutrZone, &m.HRel,
                                     &m.SBild, &m.RadiusN, &m.AbstandN, &m.Asph1N, &m.Asph2N, &m.Asph3N,
                                     &m.Brechkraft, &m.HoehenFaktor, &m.MaxStrahlHoehe, &m.TolDx, &m.TolDy,
                                     &m.TolDz, &m.TolDw, &m.Layout.AchsRichtung, &m.Layout.ScheitelPosX,
                                     &m.Layout.ScheitelPosY, &m.Layout.MaxHoehePx, &m.Layout.HalbHoehePx,
                                     &m.Layout.RandPfeil, &m.Layout.ZonenCosI, &m.Layout.ZonenWeg};
    for (const SurfaceReal* a : surfaces)
        if (!finiteArray(*a)) fault("a surface value is not finite");
    if (!finiteArray(m.Brechz)) fault("an index is not finite");
    if (!finiteArray(m.Merid.MeridQuer) || !finiteArray(m.Merid.MeridN) || !finiteArray(m.Merid.MeridM))
        fault("a fan value is not finite");
    if (!finiteArray(m.Raster.ZonenRadius) || !finiteArray(m.Raster.ZonenRand)) fault("a zone is not finite");
    if (!finiteArray(m.ZonenWinkel) || !finiteArray(m.HauptX) || !finiteArray(m.HauptY))
        fault("a zone angle or chief ray is not finite");
    const double scalars[] = {m.FRel, m.AchsWinkel, m.AchsVerh, m.SchnittweiteParax, m.BildRichtung,
                              m.BezugsAbstand, m.Brennweite, m.OeffZahl, m.SeidelOeffn, m.SeidelKoma,
                              m.SeidelAstig, m.SeidelKruemm, m.SeidelVerz, m.FarbChr, m.FarbSek, m.FarbCVD,
                              m.Layout.Mass, m.Layout.Obstruktion, m.Layout.Laenge, m.Layout.PixMaxX,
                              m.Layout.PixMinX, m.Layout.RandHoehe, m.Layout.PupillenRadius, m.FokusVersatz,
                              m.Fokus, m.Fokus0, m.LayoutMass, m.LupenMass, m.GrafMass, m.MarkWinkel,
                              m.ZonenHoehe, m.NormFaktor};
    for (const double v : scalars)
        if (!std::isfinite(v)) fault("a system value is not finite");
}

// Every stored ray of the grid they were traced on, and the figures.
void checkSpotFinite(const SpotStrahlen& s, const SpotFiguren& f)
{
    if (!s.SpotBerechnet) return;
    for (int fp = 1; fp <= 2; ++fp)
        for (int c = 1; c <= 3; ++c)
            for (int a = 0; a <= s.Raster.AnzAzimut; ++a)
                for (int z = 0; z <= s.Raster.AnzZonen; ++z) {
                    const std::size_t i = SpotStrahlen::index(a, z, c, fp);
                    const double values[] = {s.SpotX[i], s.SpotY[i], s.SpotXRueck[i], s.SpotYRueck[i], s.SpotWeg[i],
                                             s.SpotOPD[i], s.SpotN[i], s.SpotM[i], s.SpotL[i]};
                    for (const double v : values) {
                        if (std::isfinite(v)) continue;
                        std::fprintf(stderr, "field point %d, colour %d, azimuth %d, zone %d: X %g Y %g XRueck %g "
                                             "YRueck %g Weg %g OPD %g N %g M %g L %g, status %d\n",
                                     fp, c, a, z, values[0], values[1], values[2], values[3], values[4], values[5],
                                     values[6], values[7], values[8], static_cast<int>(s.Status[i]));
                        fault("a spot ray is not finite");
                    }
                }
    const double figures[] = {f.Bildwinkel, f.BildRadius, f.BildNeigung, f.BildPosition, f.SchnittweiteMM,
                              f.Verzeichnung, f.LichtSumme[1], f.LichtSumme[2], f.Abschattung[1],
                              f.Abschattung[2]};
    for (const double v : figures)
        if (!std::isfinite(v)) fault("a spot figure is not finite");
}

// The stages of a repaint as the main window runs them: a failing recomputation ends the
// paint; failing fans or plots leave the layout to be drawn.
void repaint(Model& m, UiHooks& ui)
{
    RechneParaxial(m);
    m.Abstand[m.AnzFl] = m.SchnittweiteParax;
    try {
        Meridian(m);
        if (FehlerPlotsSichtbar(m, false)) RechneFehlerPlots(m, 680);
    } catch (const MathError&) {
    }
    RechneKoord(m, ui);
    m.NormFaktor = m.Brennweite0;
    RechneDatenboxTexte(m, '.');
    for (int i = 1; i <= m.AnzFl + 1; ++i) {
        NurMitZonenstrahl(m, i);
        RechneFlaechenUmriss(m, i);
    }
    m.Layout.PupillenRadius = store(ZonenPupillenRadius(m, m.Raster.AnzZonen));
    RechneZonenWinkel(m, true);
    RechneZonenTexte(m, m.NormFaktor, m.Layout.PupillenRadius, '.');
}

// --- The saved file against the model it was written from ------------------------------------

// The spacing of doubles at |a|.
double ulp(double a) { return std::nextafter(std::fabs(a), INFINITY) - std::fabs(a); }

// b is a written with `decimals` decimals and read back: the writer rounds the exact value once,
// the reader rounds the decimal text once.
bool sameFixed(double a, double b, int decimals)
{
    return std::fabs(a - b) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 2 * ulp(a);
}

// b is a written with `digits` significant digits and read back.
bool sameSignificant(double a, double b, int digits)
{
    if (a == 0) return b == 0;
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(a))) - digits + 1);
    return std::fabs(a - b) <= 0.5 * unit * (1 + 1e-9) + 2 * ulp(a);
}

// Whether a value of a field with `decimals` decimals is written as something other than 0.
bool writtenNonZero(double v, int decimals) { return std::fabs(v) >= 0.5 * std::pow(10.0, -decimals); }

// `got` was read from the bytes saved from `saved`: every value the file holds, to the precision
// of its field.
void checkReadBack(const Model& saved, const Model& got)
{
    const auto expect = [](bool same, const char* what) {
        if (!same) {
            std::fprintf(stderr, "read back differs: %s\n", what);
            std::abort();
        }
    };
    expect(got.SysTitel == saved.SysTitel, "title");
    expect(got.SysAutor == saved.SysAutor, "author");
    expect(sameFixed(saved.Brennweite0, got.Brennweite0, 1) && got.Brennweite == got.Brennweite0, "focal length");
    expect(sameFixed(saved.OeffZahl0, got.OeffZahl0, 3) && got.OeffZahl == got.OeffZahl0, "f-number");
    expect(sameFixed(saved.MaxWinkel, got.MaxWinkel, 3), "field angle");
    expect(got.AnzStreben == saved.AnzStreben && got.AnzFl == saved.AnzFl, "counts");
    expect(sameFixed(saved.GrafMass, got.GrafMass, 0), "layout scale");
    expect(sameFixed(saved.EPf, got.EPf, 4), "entrance pupil");
    expect(sameSignificant(saved.ObjWeite, got.ObjWeite, 2), "object distance");
    for (int c = 0; c < 3; ++c) expect(sameFixed(saved.Lambda[c], got.Lambda[c], 7), "wavelength");
    for (int i = 0; i <= saved.AnzFl; ++i) {
        const double r = saved.Radius[i];
        expect(std::fabs(r) > 1000 ? sameSignificant(r, got.Radius[i], 4) : sameFixed(r, got.Radius[i], 7), "radius");
        expect(sameFixed(saved.Abstand[i], got.Abstand[i], 7), "distance");
        expect(sameFixed(saved.Deform[i], got.Deform[i], 7), "conic");
        expect(sameFixed(saved.Winkel[i], got.Winkel[i], 7), "tilt");
        expect(sameFixed(saved.Grenz[i], got.Grenz[i], 3), "limit");
        expect(got.Medium[i] == saved.Medium[i], "medium");
        expect(got.Richtung[i] == saved.Richtung[i], "direction");
        const std::string& medium = saved.Medium[i];
        const bool formula = enthaelt(medium, "Sel") || enthaelt(medium, "Dsp") || enthaelt(medium, "Schott") ||
                             enthaelt(medium, "Cau");
        // Formula indices are computed again from the coefficients, which the file rounds.
        if (!formula)
            for (int c = 1; c <= 3; ++c) expect(sameFixed(saved.Brechz[i][c], got.Brechz[i][c], 7), "index");
        if (hatGlaskoeffizienten(medium)) {
            const double a[] = {saved.Koef1[i], saved.Koef2[i], saved.Koef3[i], saved.Koef4[i], saved.Koef5[i], saved.Koef6[i]};
            const double b[] = {got.Koef1[i], got.Koef2[i], got.Koef3[i], got.Koef4[i], got.Koef5[i], got.Koef6[i]};
            for (int k = 0; k < 6; ++k) expect(sameFixed(a[k], b[k], 9), "glass coefficient");
        }
    }
    for (int i = 1; i <= saved.AnzFl; ++i) {
        // A corrector row holds SchmidtFakt, Asph1..Asph3 and NeutrZone, a free-surface row
        // Asph1..Asph4; the row is chosen by whether SchmidtFakt is 0.
        expect(sameFixed(saved.SchmidtFakt[i], got.SchmidtFakt[i], 9), "corrector factor");
        expect(sameFixed(saved.Asph1[i], got.Asph1[i], 9) && sameFixed(saved.Asph2[i], got.Asph2[i], 9) &&
                   sameFixed(saved.Asph3[i], got.Asph3[i], 9),
               "aspheric term");
        if (saved.SchmidtFakt[i] == 0) expect(sameFixed(saved.Asph4[i], got.Asph4[i], 9), "torus term");
        if (saved.SchmidtFakt[i] != 0 && writtenNonZero(saved.SchmidtFakt[i], 9))
            expect(sameFixed(saved.NeutrZone[i], got.NeutrZone[i], 9), "neutral zone");
    }
    expect(got.DescrMemo == saved.DescrMemo, "description");
}

std::unique_ptr<Model> defaultModel()
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->DateiName = "fuzz.opt";
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<Model> fresh = defaultModel();
    static const std::unique_ptr<SpotStrahlen> strahlen = std::make_unique<SpotStrahlen>();
    static std::unique_ptr<Model> m = std::make_unique<Model>();
    static std::unique_ptr<Model> back = std::make_unique<Model>();
    static std::unique_ptr<Model> third = std::make_unique<Model>();
    *m = *fresh;
    strahlen->SpotBerechnet = false;

    ChainUi ui;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        LadeText(*m, ui, bytes);
    } catch (const FileFormatError&) {
        return 0; // the reader's refusal
    } catch (const MathError&) {
        checkModelFinite(*m);
        return 0; // a system Start cannot compute: the open command undoes it
    }
    checkModelFinite(*m);

    try {
        repaint(*m, ui);
    } catch (const MathError&) {
    }
    checkModelFinite(*m);

    SpotFiguren figuren;
    const SpotPick pick;
    SpotZeichnung zeichnung;
    try {
        BerechneSpot(*m, *strahlen, figuren, pick, zeichnung, ui, 1);
    } catch (const MathError&) {
    }
    checkModelFinite(*m);
    checkSpotFinite(*strahlen, figuren);

    // Whatever was computed, the system can be saved, and the saved bytes read back to it.
    std::string saved;
    try {
        saved = SpeicherInhalt(*m, ui.settings);
    } catch (const FileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a system that opened is not saved");
    }
    *back = *fresh;
    NoUi none;
    try {
        LadeText(*back, none, saved);
    } catch (const FileFormatError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("the saved file does not open");
    }
    checkReadBack(*m, *back);
    // Read back once more from its own save: values already rounded stay as they are.
    test::FixedSettings again;
    again.scale = back->GrafMass;
    const std::string resaved = SpeicherInhalt(*back, again);
    *third = *fresh;
    LadeText(*third, none, resaved);
    checkReadBack(*back, *third);
    return 0;
}
