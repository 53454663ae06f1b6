#include "engine/layout/zone_ray_texts.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"
#include "engine/base/number_format.h"

namespace kv {

namespace {

constexpr double kGradProRad = 57.29577951308232;

} // namespace

void RechneZonenWinkel(Model& m, bool mitVorzeichen)
{
    for (int i = 1; i <= m.AnzFl + 1; ++i) {
        const Real winkel = static_cast<Real>(ArcCos(m.Layout.ZonenCosI[i])) * kGradProRad;
        m.ZonenWinkel[i] = store(mitVorzeichen ? winkel * m.Strahl.FlSeite[i] : winkel);
    }
}

ZonenTexte RechneZonenTexte(const Model& m, double wegFaktor, double pupillenRadius, char separator)
{
    ZonenTexte t;
    const int k = m.ZonenFlaeche;
    // 0 is no surface; the step editing keeps k within the surfaces and the image surface.
    if (k <= 0 || k > m.AnzFl + 1) {
        t.ItemSel2 = "Zonenstrahl selektiert";
    } else {
        // The path after the last row of the table is not kept.
        const Real weg = k + 1 <= kMaxRow ? m.Layout.ZonenWeg[k + 1] : 0;
        t.ItemSel2 = formatShortest(k, separator) + ":u" + formatFixed(m.ZonenWinkel[k], 6, 4, separator) + "\xB0" "e" +
                     formatFixed(store(weg * wegFaktor), 7, 5, separator);
    }
    t.Value2 = "Zone:" + formatFixed(store(div(m.ZonenHoehe, pupillenRadius)), 6, 4, separator);
    return t;
}

} // namespace kv
