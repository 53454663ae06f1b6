#include "engine/evaluation/spot_display.h"

#include "engine/base/angles.h"
#include "engine/base/checked.h"

#include <cmath>
#include <numbers>

namespace kv {

namespace {

// One arc second in radians.
constexpr Real kBogensekunde = 4.84813681109536e-6L;
// Half the film grain's diameter of 0.025 mm is 1/80 mm; as a division the radius at a scale
// of 200 pixels per mm is exactly 2.5 pixels.
constexpr Real kKornTeiler = 80;

} // namespace

SpotAnzeige RechneSpotAnzeige(const Model& m, const SpotPick& pick)
{
    SpotAnzeige a;
    const Real fy0 = kFeldMitteX - pick.PunktX, fx0 = kFeldMitteY - pick.PunktY;
    a.Bildwinkel = store(std::sqrt(fx0 * fx0 + fy0 * fy0) / 100 * m.MaxWinkel);
    a.TanW = Tan(m.MaxWinkel * std::numbers::pi / 180);
    a.BildHoehe = store(static_cast<Real>(m.FRel) * a.TanW);

    const Real spotMass = m.SpotMass;
    a.AiryRadius = store(1.22L * m.OeffZahl * m.Lambda[2] * spotMass / 1000);
    a.AiryPixel = roundToInt(a.AiryRadius);
    a.KornPixel = roundToInt(spotMass / kKornTeiler);
    a.SeeingPixel = roundToInt(kBogensekunde * m.Brennweite * spotMass);
    a.FeldMM = store(2 * static_cast<Real>(a.TanW) * m.Brennweite);

    if (a.BildHoehe != 0) {
        const Real proEinheit = 100 / static_cast<Real>(a.BildHoehe);
        a.HauptPixY = roundToInt(proEinheit * m.HauptX[2]);
        a.HauptPixX = roundToInt(proEinheit * m.HauptY[2]);
    }
    return a;
}

SpotDefokus RechneSpotDefokus(const Model& m)
{
    if (m.PSFFarbNr < 1 || m.PSFFarbNr > 3) throw MathError(MathError::Kind::Invalid);
    const Real lambda = m.Lambda[m.PSFFarbNr - 1];
    const Real d = m.BezugsAbstand;
    // Waves of defocus per millimetre of focus shift: 1000/λ/(8·N²).
    const Real wellenProMM = div(1000, lambda * 8 * m.OeffZahl * m.OeffZahl);
    SpotDefokus w;
    w.W1 = store((div(m.Fokus, d) - 1) * m.Brennweite * wellenProMM);
    const Real g = (div(static_cast<Real>(m.Fokus) + m.FokusVersatz, d) - 1) * m.Brennweite;
    w.G = store(g);
    w.W2 = store(g * wellenProMM);
    w.W3 = store(div(m.FokusVersatz, d) * 0.87L * m.Brennweite / 3 * 2 * wellenProMM);
    w.LambdaNM = store(lambda * 1000);
    return w;
}

std::optional<SpotPick> WaehlePunkt(std::int32_t x, std::int32_t y)
{
    if (x <= kFeldLinks || x > kFeldLinks + 200 || y < kFeldOben || y > kFeldOben + 200) return std::nullopt;
    const double dx = x - kFeldMitteX, dy = y - kFeldMitteY;
    const double r = std::hypot(dx, dy);
    if (r <= 100) return SpotPick{x, y};
    // Towards the centre, so that the rounded point stays on or inside the circle.
    return SpotPick{kFeldMitteX + static_cast<std::int32_t>(std::trunc(dx * 100 / r)),
                    kFeldMitteY + static_cast<std::int32_t>(std::trunc(dy * 100 / r))};
}

double FokusSchrittStufe(int q)
{
    return store(std::exp(std::log(10.0L) * q) * 1e-7L);
}

} // namespace kv
