/*
 * Gives every ray table its full size at once, so each in-range index() is valid before tracing.
 */
#include "engine/evaluation/spot_rays.h"

namespace kv {

SpotStrahlen::SpotStrahlen()
    : SpotX(kEintraege), SpotY(kEintraege), SpotXRueck(kEintraege), SpotYRueck(kEintraege), SpotN(kEintraege),
      SpotM(kEintraege), SpotL(kEintraege), SpotWeg(kEintraege), SpotOPD(kEintraege),
      Status(kEintraege, RayStatus::Passed)
{
}

} // namespace kv
