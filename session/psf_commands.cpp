#include "session/psf_commands.h"

#include "engine/base/checked.h"
#include "session/session.h"

namespace kv {

namespace {

// The windows' side of a PSF computation: the main and spot windows held around the PSF
// window's own part.
class Anzeige final : public PSFAnzeige {
public:
    explicit Anzeige(Views& views) : v_(views) {}

    void sperren() override
    {
        v_.main->holdForComputation();
        v_.spot->holdDrawing();
        v_.psf->sperren();
    }
    void freigeben() override
    {
        v_.psf->freigeben();
        v_.spot->releaseDrawing();
        v_.main->releaseAfterComputation();
    }
    void fortschritt(int position) override { v_.psf->fortschritt(position); }
    void neuZeichnen() override { v_.psf->neuZeichnen(); }

private:
    Views& v_;
};

} // namespace

void PsfCommands::create()
{
    s_.psfState().raster->PSFArt = 0;
    s_.model().PSFNeu = true;
}

void PsfCommands::markStale()
{
    s_.model().PSFNeu = true;
    s_.views().psf->stalePaint();
}

bool PsfCommands::activate()
{
    Model& m = s_.model();
    if (m.SystemGeaendert) return false;
    if (m.PSFNeu) compute();
    m.PSFKontrast = s_.einstellungen().ContrBar;
    return true;
}

bool PsfCommands::compute()
{
    Model& m = s_.model();
    PsfState& st = s_.psfState();
    Anzeige anzeige(s_.views());
    PSFErgebnis ergebnis;
    try {
        ergebnis = BerechnePSF(m, *s_.spotState().strahlen, *st.raster, anzeige);
    } catch (...) {
        st.stand = PsfState::Stand::Fehlgeschlagen;
        m.PSFNeu = false;
        s_.views().psf->neuZeichnen();
        throw;
    }
    switch (ergebnis) {
    case PSFErgebnis::Berechnet: st.stand = PsfState::Stand::Berechnet; break;
    case PSFErgebnis::DunklePupille: st.stand = PsfState::Stand::DunklePupille; break;
    case PSFErgebnis::KeineStrahlen: st.stand = PsfState::Stand::KeineStrahlen; break;
    }
    // Without rays nothing was computed: the PSF is still to be made once there are some.
    if (ergebnis != PSFErgebnis::KeineStrahlen) m.PSFNeu = false;
    return ergebnis == PSFErgebnis::Berechnet;
}

void PsfCommands::showSpotForChangedSystem()
{
    if (s_.model().SystemGeaendert) s_.views().spot->bringToFront(true);
}

bool PsfCommands::keyPressed(bool up)
{
    Model& m = s_.model();
    if (m.PSFTaste) return false;
    m.PSFTaste = true;
    m.PSFRichtung = up;
    // The spot window comes up beside; the keyboard stays, so that the key's release ends the
    // stepping.
    s_.views().spot->bringToFront(false);
    return true;
}

void PsfCommands::stopStepping()
{
    s_.model().PSFTaste = false;
}

void PsfCommands::contrastKeyReleased()
{
    Model& m = s_.model();
    m.PSFTaste = false;
    m.TasteGedrueckt = false;
}

void PsfCommands::focusStep()
{
    Model& m = s_.model();
    if (!m.PSFTaste || m.SystemGeaendert) return;
    const Real faktor = 1 + static_cast<Real>(m.FokusSchritt);
    m.Fokus = store(m.PSFRichtung ? div(m.Fokus, faktor) : m.Fokus * faktor);
    m.Fokus0 = m.Fokus;
    bool berechnet = false;
    try {
        berechnet = compute();
    } catch (...) {
        m.PSFTaste = false;
        throw;
    }
    s_.views().spot->resetFocusSlider();
    if (berechnet)
        m.PSFNeu = false; // the slider's reset marks the PSF stale, but it is that of this focus
    else
        m.PSFTaste = false; // nothing to step through
}

bool PsfCommands::contrastMoved(int position)
{
    Model& m = s_.model();
    if (m.PSFTaste) return false;
    s_.settings().change(&Einstellungen::ContrBar, position);
    m.PSFKontrast = position;
    return true;
}

PSFAnsichtDaten PsfCommands::view(bool mitPSF, int gitterWinkel, double halbWinkel, bool bild)
{
    return BerechnePSFAnsicht(s_.model(), *s_.psfState().raster, mitPSF, gitterWinkel, halbWinkel, bild);
}

void PsfCommands::requestPicture(bool grafik)
{
    Model& m = s_.model();
    (grafik ? m.PSFGrafExport : m.PSFExport) = true;
}

void PsfCommands::pictureDone(bool grafik) noexcept
{
    Model& m = s_.model();
    (grafik ? m.PSFGrafExport : m.PSFExport) = false;
}

} // namespace kv
