/*
 * Zeroes parts of the shared model in place; selected indices such as SelFlaeche keep their old
 * values.
 */
#include "engine/model/resets.h"

namespace kv {

void ClearTol(Model& m)
{
    for (int i = 0; i <= m.AnzFl && i <= kMaxRow; ++i) m.TolDx[i] = m.TolDy[i] = m.TolDz[i] = m.TolDw[i] = 0;
}

void StDefBool(Model& m)
{
    m.SelAktiv = m.SelAbstand = m.SelWinkel = m.SelRadius = m.SelGruppe = m.SelZone = false;
    m.SelGruppeAnz = 0;
}

} // namespace kv
