#include "session/spot_commands.h"

#include "engine/base/checked.h"
#include "engine/evaluation/spot.h"
#include "engine/evaluation/spot_display.h"
#include "engine/evaluation/spot_inputs.h"
#include "engine/model/pupil_grid.h"
#include "session/session.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

namespace {

// The window effects of a spot computation: its beep in the spot window, the rest as every
// computation's.
class SpotHooks final : public UiHooks {
public:
    SpotHooks(UiHooks& hooks, SpotView& spot) : hooks_(hooks), spot_(spot) {}
    void beep() override { spot_.beep(); }
    void invalidateMainWindow() override { hooks_.invalidateMainWindow(); }

private:
    UiHooks& hooks_;
    SpotView& spot_;
};

} // namespace

void SpotCommands::create()
{
    SpotState& st = s_.spotState();
    st.figuren = {};
    st.strahlen->SpotBerechnet = false;
    s_.model().TasteGedrueckt = false;
    st.pick = {};
}

void SpotCommands::activate()
{
    Model& m = s_.model();
    const Einstellungen& e = s_.einstellungen();
    if (m.PSFNeu) {
        const int item = e.SpotTarget;
        if (item >= 0 && item < 3 && item != s_.spotState().zielKnopf) chooseTarget(item);
    }

    // The grid of the density; a grid of other counts is built at once, which makes the stored
    // rays stale.
    PupillenRaster& r = m.Raster;
    if (SetzeRasterDichte(r, e.SpotDensBar, m.Aufloesung)) BaueRaster(r, m.Apodisation, m.AnzStreben);
    m.FokusSchritt = FokusSchrittStufe(e.StepBar);
    m.SpotMass = 50.0 * e.MassBar;
    // A vane count the byte cannot hold is refused, not wrapped; another count than the rays
    // were traced with makes them stale.
    const std::uint8_t streben = AnzahlStreben(e.SpiderEdit);
    if (streben != m.AnzStreben) {
        m.AnzStreben = streben;
        m.SystemGeaendert = true;
    }
}

SpotCommands::Paint SpotCommands::whatPaintShows() const
{
    const Model& m = s_.model();
    const SpotState& st = s_.spotState();
    if (s_.started() && !SpotVeraltet(m, *st.strahlen)) return Paint::Rays;
    if (st.fehlerKennung && *st.fehlerKennung == SpotEingabenKennung(m, st.pick)) return Paint::Failure;
    return Paint::Compute;
}

void SpotCommands::compute()
{
    Model& m = s_.model();
    SpotState& st = s_.spotState();
    SpotView& view = *s_.views().spot;
    std::optional<std::uint64_t> kennung;
    try {
        if (!s_.started()) s_.start();
        kennung = SpotEingabenKennung(m, st.pick);
        SpotZeichnung& zeichnung = view.computationDrawing();
        SpotHooks hooks(s_.hooks(), view);
        BerechneSpot(m, *st.strahlen, st.figuren, st.pick, zeichnung, hooks);
        view.computationEnded(true);
    } catch (...) {
        // The reason stays on the window until the inputs change.
        view.computationEnded(false);
        st.fehlerKennung = kennung ? *kennung : SpotEingabenKennung(m, st.pick);
        st.fehler = std::current_exception();
        view.invalidate();
        throw;
    }
    st.fehlerKennung.reset();
    st.fehler = nullptr;
    view.invalidate();
}

bool SpotCommands::raysCurrent() const
{
    return !SpotVeraltet(s_.model(), *s_.spotState().strahlen);
}

void SpotCommands::pick(int x, int y)
{
    const std::optional<SpotPick> punkt = WaehlePunkt(x, y);
    if (!punkt) return;
    SpotState& st = s_.spotState();
    st.pick = *punkt;
    st.strahlen->SpotBerechnet = false;
    s_.views().spot->invalidate();
}

void SpotCommands::focusKey(bool right)
{
    Model& m = s_.model();
    m.Fokus = right ? store(static_cast<Real>(m.Fokus) * (1 + m.FokusSchritt))
                    : store(div(m.Fokus, 1 + static_cast<Real>(m.FokusSchritt)));
    m.TasteGedrueckt = true;
    m.PSFNeu = true;
    s_.views().spot->invalidate();
}

void SpotCommands::psfKey(bool up)
{
    Model& m = s_.model();
    m.PSFTaste = true;
    m.PSFRichtung = up;
    m.PSFNeu = true;
    s_.views().psf->bringToFront();
}

void SpotCommands::keyReleased()
{
    Model& m = s_.model();
    m.PSFTaste = false;
    if (!m.TasteGedrueckt) return;
    m.TasteGedrueckt = false;
    s_.views().spot->invalidate();
}

void SpotCommands::sliderMoved(int position)
{
    Model& m = s_.model();
    m.Fokus = store((static_cast<Real>(position - kReglerMitte) * m.FokusSchritt + 1) * m.Fokus0);
    m.PSFNeu = true;
    if (m.PSFTaste)
        s_.views().psf->bringToFront();
    else
        s_.views().spot->invalidate();
}

void SpotCommands::sliderKeyReleased(int position)
{
    Model& m = s_.model();
    m.PSFTaste = false;
    m.TasteGedrueckt = false;
    sliderMoved(position);
}

void SpotCommands::chooseTarget(int item)
{
    SpotView& view = *s_.views().spot;
    s_.spotState().zielKnopf = item;
    view.showTarget(item);
    s_.settings().change(&Einstellungen::SpotTarget, item);
    Model& m = s_.model();
    SetzeZiel(m, item);
    m.ZielGeaendert = true;
    view.focusSlider();
    view.invalidate();
}

void SpotCommands::setResolution(bool high)
{
    Model& m = s_.model();
    m.Aufloesung = high ? 2 : 1;
    m.SystemGeaendert = true;
    s_.start();
    SpotView& view = *s_.views().spot;
    view.invalidate();
    view.focusSlider();
}

void SpotCommands::resetFocusReference()
{
    Model& m = s_.model();
    m.Fokus0 = m.Fokus;
    SpotView& view = *s_.views().spot;
    view.resetFocusSlider();
    view.invalidate();
}

void SpotCommands::requestPicture()
{
    s_.model().SpotExport = true;
}

void SpotCommands::pictureDone() noexcept
{
    s_.model().SpotExport = false;
}

} // namespace kv
