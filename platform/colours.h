#pragma once
// Windows colour values and the fixed system colours the windows use.
#include <QColor>

#include <cstdint>

namespace kv {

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
