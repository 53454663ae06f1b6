/*
 * One function serves both presses of a measurement, and the sign of MessX1 tells them apart.
 */
#include "engine/layout/measuring.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"

#include <cstdint>
#include <string>

namespace kv {

AuswahlTexte SetzeMesspunkt(Model& m, int x, int y, char separator)
{
    if (m.MessX1 <= 0) {
        m.MessX1 = x;
        m.MessY1 = y;
        return {"erster Me\xDF" "punkt:", std::to_string(x) + ";" + std::to_string(y), auswahlfarbe::Rot};
    }
    // Widened before squaring, so that large pixel distances do not overflow int. Differences of
    // 300 and 400 px at Mass 500 and Brennweite 1000 give 1000 mm.
    const std::int64_t ax = std::int64_t{x} - m.MessX1, ay = std::int64_t{y} - m.MessY1;
    const double abstand = store(div(std::sqrt(static_cast<Real>(ax * ax + ay * ay)), m.Layout.Mass) * m.Brennweite);
    m.MessX2 = x;
    m.MessY2 = y;
    m.MessAbstand = abstand;
    m.MessX1 = -m.MessX1;
    m.MessY1 = -m.MessY1;
    return {"Abstand / mm", formatFixed(abstand, 6, 4, separator), auswahlfarbe::Fuchsie};
}

} // namespace kv
