#include "engine/base/field_refusal.h"

#include "engine/base/errors.h"

#include <exception>

namespace kv {

FeldAbgelehnt::FeldAbgelehnt(const std::string& feld, const std::string& getippt, const std::string& grund)
    : std::runtime_error(feld + ": '" + Zitat(getippt) +
                         "' ist kein gültiger Wert, das System lässt sich damit nicht berechnen (" + grund + ")")
{
}

void NenneFeld(const std::vector<GeaendertesFeld>& felder, const std::function<void(std::size_t)>& versuch)
{
    std::exception_ptr fehler;
    std::string grund;
    try {
        versuch(0);
        return;
    } catch (const ConversionError&) {
        throw;
    } catch (const std::exception& e) {
        fehler = std::current_exception();
        grund = e.what();
    }
    for (std::size_t n = 1; n <= felder.size(); ++n) {
        try {
            versuch(n);
        } catch (const std::exception&) {
            continue;
        }
        const GeaendertesFeld& feld = felder[n - 1];
        if (grund.rfind(feld.name + ": ", 0) == 0) break;
        throw FeldAbgelehnt(feld.name, feld.text, grund);
    }
    std::rethrow_exception(fehler);
}

} // namespace kv
