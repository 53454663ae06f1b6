#pragma once
// The named colours the windows draw in, Windows colour values, and the fixed system colours.
#include <QColor>

#include <cstdint>

namespace kv {

// The named colours, as red, green, blue.
namespace palette {
inline constexpr QColor black(0x00, 0x00, 0x00);
inline constexpr QColor white(0xFF, 0xFF, 0xFF);
inline constexpr QColor grey(0x80, 0x80, 0x80);
inline constexpr QColor silver(0xC0, 0xC0, 0xC0);
inline constexpr QColor red(0xFF, 0x00, 0x00);
inline constexpr QColor blue(0x00, 0x00, 0xFF);
inline constexpr QColor navy(0x00, 0x00, 0x80);
inline constexpr QColor maroon(0x80, 0x00, 0x00);
inline constexpr QColor green(0x00, 0x80, 0x00);
inline constexpr QColor lime(0x00, 0xFF, 0x00);
inline constexpr QColor spotGreen(0x00, 0xBF, 0x00);
inline constexpr QColor olive(0x80, 0x80, 0x00);
inline constexpr QColor teal(0x00, 0x80, 0x80);
inline constexpr QColor aqua(0x00, 0xFF, 0xFF);
inline constexpr QColor skyBlue(0xA6, 0xCA, 0xF0);
inline constexpr QColor yellow(0xFF, 0xFF, 0x00);
inline constexpr QColor fuchsia(0xFF, 0x00, 0xFF);
inline constexpr QColor purple(0x80, 0x00, 0x80);
} // namespace palette

// A Windows colour value written $BBGGRR.
inline QColor winColour(std::uint32_t bbggrr)
{
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

// System colours, fixed so that every picture looks the same everywhere.
inline QColor buttonFaceColour() { return QColor(0xF0, 0xF0, 0xF0); }
inline QColor infoBackgroundColour() { return QColor(0xFF, 0xFF, 0xE1); }
inline QColor inactiveCaptionColour() { return QColor(0xBF, 0xCD, 0xDB); }
inline QColor windowTextColour() { return QColor(0x00, 0x00, 0x00); }
inline QColor desktopColour() { return QColor(0x00, 0x80, 0x80); }

} // namespace kv
