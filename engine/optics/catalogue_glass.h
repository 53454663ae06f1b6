#pragma once
// The refractive indices of a glass of the catalogue, by its type text and its six coefficients.
#include <array>
#include <optional>
#include <string_view>

namespace kv {

// The indices at the wavelengths `lambda` (µm; 0 red, 1 blue, 2 green) into columns 1 red,
// 2 blue, 3 green, all positive: "n/L" gives K1, K2, K3 as red, green and blue; otherwise "Sel"
// the Sellmeier formula; otherwise "Cau", or a negative K2, the power series. No value without
// one of these. MathError where an index cannot be formed: n² of 0 or less, a Sellmeier pole.
std::optional<std::array<double, 4>> KatalogBrechzahlen(std::string_view typ, const std::array<double, 6>& koef,
                                                        const std::array<double, 3>& lambda);

} // namespace kv
