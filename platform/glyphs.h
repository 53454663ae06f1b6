#pragma once
// The program's own pictures, drawn here: tool bar glyphs, the window icon and the two
// pictures of the about box.
#include <QIcon>
#include <QImage>

namespace kv {

enum class Glyph {
    New,        // a blank sheet
    Open,       // an opening folder
    Save,       // a disk
    Export,     // a picture with an arrow out
    Print,      // a printer
    Status,     // a panel of values
    Glass,      // a prism splitting a ray
    SystemData, // a table with a pen
    ZoomUp,     // a magnifier with plus
    ZoomDown,   // a magnifier with minus
    Spot,       // a spot diagram
    Psf,        // a diffraction disc with rings
    Lock,       // a closed padlock: fixed focal length
    Unlock,     // an open padlock: free focal length
};

QIcon glyphIcon(Glyph glyph);

// The window icon: a concave mirror bringing two rays to a focus.
QIcon applicationIcon();

// The about box's pictures, 65 x 65: a comatic star image and a perfect one.
QImage comaPicture();
QImage perfectPicture();

} // namespace kv
