#include "engine/model/settings.h"

#include "engine/base/errors.h"
#include "engine/base/number_format.h"

#include <limits>

#include <utility>

namespace kv {

namespace {

using R = EinstellungsRegel;

template <class T, std::size_t N>
const R& regel(const std::pair<T Einstellungen::*, R> (&tabelle)[N], T Einstellungen::*control)
{
    for (const auto& [member, r] : tabelle)
        if (member == control) return r;
    static const R keine{};
    return keine;
}

} // namespace

const EinstellungsRegel& RegelVon(int Einstellungen::*control)
{
    return regel(regeln::kZahlen, control);
}

const EinstellungsRegel& RegelVon(bool Einstellungen::*control)
{
    return regel(regeln::kSchalter, control);
}

const EinstellungsRegel& RegelVon(std::string Einstellungen::*control)
{
    return regel(regeln::kTexte, control);
}

int psfFarbNrOfItem(int item)
{
    switch (item) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    default: return 0;
    }
}

int psfColorItemOf(int psfFarbNr)
{
    switch (psfFarbNr) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: return -1;
    }
}

void SetzeZiel(Model& m, int item)
{
    const ZielWahl z = ZielVonItem(item);
    m.ZielEbene = z.ebene;
    m.ZielSenkrecht = z.senkrecht;
}

std::uint8_t AnzahlStreben(const std::string& text)
{
    const std::int32_t n = parseInt(text);
    if (n < 0 || n > std::numeric_limits<std::uint8_t>::max())
        throw ConversionError(ConversionError::Kind::Integer, text);
    return static_cast<std::uint8_t>(n);
}

} // namespace kv
