/*
 * Folds what a spot computation reads into one 64-bit number. SpotEingabenKennung passes the
 * values to a Kennung one after another, and each byte changes the running state h_ that the next
 * byte starts from. The order of the calls is therefore part of the result, and a value moved or
 * added changes the number for the same model.
 */
#include "engine/evaluation/spot_inputs.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace kv {

namespace {

// FNV-1a over the bytes of the values.
class Kennung {
public:
    void bytes(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void wert(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        // The raw bytes count, not equality: 0.0 and -0.0 give different numbers. A type with
        // padding would bring in undefined bytes.
        bytes(&v, sizeof v);
    }
    void text(const std::string& s)
    {
        // The length comes first so that neighbouring texts cannot run together: "AB", "C" differs
        // from "A", "BC".
        wert(s.size());
        bytes(s.data(), s.size());
    }
    // Rows first..last of a surface array.
    template <class A>
    void zeilen(const A& a, int last, int first = 0)
    {
        for (int i = first; i <= last; ++i) {
            if constexpr (std::is_same_v<typename A::value_type, std::string>)
                text(a[i]);
            else
                wert(a[i]);
        }
    }
    std::uint64_t ergebnis() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::uint64_t SpotEingabenKennung(const Model& m, const SpotPick& pick)
{
    Kennung k;
    // Keeps the row loops inside the arrays; the unclamped AnzFl is hashed as well.
    const int n = std::clamp(m.AnzFl, 0, kMaxRow - 1);
    k.wert(m.AnzFl);
    k.zeilen(m.Radius, n);
    // The entrance distance is the paraxial computation's, from EPf.
    k.zeilen(m.Abstand, n - 1, 1);
    k.zeilen(m.Brechz, n);
    for (const auto* a : {&m.Richtung, &m.Deform, &m.Winkel, &m.Grenz, &m.Koef1, &m.Koef2, &m.Koef3, &m.Koef4,
                          &m.Koef5, &m.Koef6, &m.Asph1, &m.Asph2, &m.Asph3, &m.Asph4, &m.SchmidtFakt, &m.NeutrZone,
                          &m.TolDx, &m.TolDy, &m.TolDz, &m.TolDw})
        k.zeilen(*a, n);
    k.zeilen(m.Medium, n);
    k.zeilen(m.Gruppe, n);
    // Focal length and f-number are the paraxial computation's, from their nominal values.
    for (const double v : {m.Brennweite0, m.OeffZahl0, m.MaxWinkel, m.ObjWeite, m.EPf})
        k.wert(v);
    k.wert(m.Lambda);
    k.wert(m.Normiert);
    k.wert(m.AnzStreben);
    k.wert(m.Apodisation);
    k.wert(m.ZielEbene);
    k.wert(m.ZielSenkrecht);
    k.wert(m.Raster.Generation);
    k.wert(pick.PunktX);
    k.wert(pick.PunktY);
    return k.ergebnis();
}

} // namespace kv
