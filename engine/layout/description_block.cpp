#include "engine/layout/description_block.h"

#include <algorithm>

namespace kv {

std::vector<BeschreibungsZeile> BeschreibungsZeilen(const std::vector<std::string>& memo)
{
    const int anzahl = static_cast<int>(memo.size());
    const auto leer = [&](int k) { return k >= anzahl || memo[static_cast<std::size_t>(k)].empty(); };
    int index = anzahl;
    while (leer(index) && index > 0) --index;
    const int n = index + 1;

    // Line n - j stands j line steps above line n at 643: 33 steps lead to -17, 34 to -37.
    constexpr int kLetzteSichtbare = (643 + kBeschreibungZeilenAbstand - 1) / kBeschreibungZeilenAbstand;
    const int erste = std::max(0, n - kLetzteSichtbare);
    std::vector<BeschreibungsZeile> zeilen;
    zeilen.reserve(static_cast<std::size_t>(n - erste) + 1);
    for (int k = erste; k <= n; ++k) zeilen.push_back({k, 643 - kBeschreibungZeilenAbstand * (n - k)});
    return zeilen;
}

} // namespace kv
