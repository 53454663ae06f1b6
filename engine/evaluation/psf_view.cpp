#include "engine/evaluation/psf_view.h"

#include "engine/base/checked.h"
#include "engine/base/errors.h"

#include <cstddef>
#include <utility>

namespace kv {

namespace {

class AnsichtRechner {
public:
    AnsichtRechner(const Model& m, PSFRaster& psf, bool mitPSF, int gitterWinkel, double halbWinkel, bool bild)
        : m_(m), psf_(psf), mitPSF_(mitPSF), gitterWinkel_(gitterWinkel), halbWinkel_(halbWinkel), bild_(bild)
    {
    }

    PSFAnsichtDaten rechne()
    {
        using Bis = PSFAnsichtDaten::Bis;
        schritt(Bis::Einstellungen, [this] { einstellungen(); });
        if (mitPSF_) {
            schritt(Bis::ReferenzFiguren, [this] { d_.referenz = BerechneReferenzFiguren(psf_, d_.psfRadius); });
            schritt(Bis::Defokus, [this] {
                d_.defokusWellen = store(-psf_.Defokus / d_.lambdaC * 1000 / 8 / (m_.OeffZahl * m_.OeffZahl));
            });
            schritt(Bis::ReferenzMTF,
                    [this] { d_.soll = ReferenzMTF(psf_, d_.referenz.Energie, d_.psfRadius, d_.skala); });
        }
        schritt(Bis::Gitter, [this] { gitter(); });
        if (mitPSF_) {
            schritt(Bis::IstFiguren, [this] {
                d_.spitze = SucheSpitze(psf_, !bild_);
                d_.lauf = LaufeDunkelringe(psf_, d_.spitze, d_.istEnergie, d_.psfRadius);
            });
            schritt(Bis::IstKurven, [this] {
                d_.ist = IstMTF(psf_, d_.istEnergie, d_.psfRadius, d_.skala, gitterWinkel_);
                d_.marker = MarkerIndex(d_.skala, d_.abstandSek);
            });
        }
        schritt(Bis::Alles, [this] {
            if (mitPSF_) d_.ssym = Ssym(d_.ist.MTF, d_.soll);
        });
        return std::move(d_);
    }

private:
    // Runs one step unless an earlier one failed; on success it is the last one reached, a
    // failure is kept and skips every later step.
    template <class F>
    void schritt(PSFAnsichtDaten::Bis bis, F&& f)
    {
        if (!d_.fehler && Versuche(d_.fehler, std::forward<F>(f))) d_.erreicht = bis;
    }

    void einstellungen()
    {
        if (mitPSF_) {
            d_.R = psf_.PSFDurchm;
            d_.N = psf_.AnzAzimutPSF;
            d_.D = psf_.PSFOrdnung;
            d_.farbNr = psf_.FarbNr;
        } else {
            d_.R = m_.PSFDurchm;
            d_.N = m_.Raster.AnzAzimut;
            d_.D = m_.PSFOrdnung;
            d_.farbNr = m_.PSFFarbNr;
        }
        d_.lambdaC = m_.Lambda.at(static_cast<std::size_t>(d_.farbNr - 1));
        d_.psfRadius = PSFRadius(m_, d_.D);
        d_.skala = FrequenzSkala(m_, d_.farbNr);
    }

    void gitter()
    {
        d_.abstandSek = GitterAbstandSek(halbWinkel_, d_.psfRadius, d_.R);
        d_.abstandMy = GitterAbstandMy(d_.abstandSek, m_.Brennweite);
        d_.marken = BerechneGitterMarken(gitterWinkel_, halbWinkel_);
        if (mitPSF_) d_.istEnergie = IstEnergie(psf_);
    }

    const Model& m_;
    PSFRaster& psf_;
    const bool mitPSF_;
    const int gitterWinkel_;
    const double halbWinkel_;
    const bool bild_;
    PSFAnsichtDaten d_;
};

} // namespace

PSFAnsichtDaten BerechnePSFAnsicht(const Model& m, PSFRaster& psf, bool mitPSF, int gitterWinkel, double halbWinkel,
                                   bool bild)
{
    return AnsichtRechner(m, psf, mitPSF, gitterWinkel, halbWinkel, bild).rechne();
}

} // namespace kv
