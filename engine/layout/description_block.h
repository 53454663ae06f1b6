#pragma once
// Where the layout picture prints the system's description.
#include <string>
#include <vector>

namespace kv {

struct BeschreibungsZeile {
    int zeile; // index into the description; at or beyond its end the line is empty
    int y;     // top of the line in client pixels
};

// Lines 0..n at x = 580, where n is one more than the last non-empty line (n = 1 for an empty
// description); line n stands at y = 643 and each earlier line 20 px higher. Only the lines
// that reach into the picture are listed: those whose top lies below y = -20.
std::vector<BeschreibungsZeile> BeschreibungsZeilen(const std::vector<std::string>& memo);

inline constexpr int kBeschreibungX = 580;
inline constexpr int kBeschreibungZeilenAbstand = 20;

} // namespace kv
