#include "session/settings_reader.h"

#include "engine/base/errors.h"
#include "engine/base/number_format.h"
#include "session/session.h"

namespace kv {

const Einstellungen& SettingsReader::einstellungen()
{
    return s_.einstellungen();
}

double SettingsReader::zahl(std::string Einstellungen::*feld)
{
    const std::string& text = s_.einstellungen().*feld;
    try {
        return parseNumber(text, s_.environment().decimalSeparator());
    } catch (const ConversionError& e) {
        const char* beschriftung = RegelVon(feld).beschriftung;
        throw ConversionError(e.kind(), text, beschriftung ? beschriftung : "");
    }
}

void SettingsReader::setZoneDirItem(int item)
{
    s_.settings().change(&Einstellungen::ZoneDirGroup, item);
}

} // namespace kv
