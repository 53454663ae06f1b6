#include "engine/layout/description_block.h"

namespace kv {

std::vector<BeschreibungsZeile> BeschreibungsZeilen(const std::vector<std::string>& memo)
{
    const int anzahl = static_cast<int>(memo.size());
    const auto leer = [&](int k) { return k >= anzahl || memo[static_cast<std::size_t>(k)].empty(); };
    int index = anzahl;
    while (leer(index) && index > 0) --index;
    const int n = index + 1;

    std::vector<BeschreibungsZeile> zeilen;
    zeilen.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) zeilen.push_back({k, 643 - 20 * (n - k)});
    return zeilen;
}

} // namespace kv
