#pragma once
// Reading a recorded paint: its operations by kind and colour, and the outline a surface is
// drawn with.
#include "engine/model/model.h"
#include "engine/layout/surface_outline.h"
#include "platform/recorded_picture.h"

#include <optional>
#include <vector>

namespace kv::test {

inline const QColor kRed(0xFF, 0x00, 0x00), kBlue(0x00, 0x00, 0xFF), kGreen(0x00, 0x80, 0x00),
    kLime(0x00, 0xFF, 0x00), kAqua(0x00, 0xFF, 0xFF), kTeal(0x00, 0x80, 0x80), kYellow(0xFF, 0xFF, 0x00),
    kFuchsia(0xFF, 0x00, 0xFF), kWhite(0xFF, 0xFF, 0xFF), kGrey(0x80, 0x80, 0x80), kSkyBlue(0xA6, 0xCA, 0xF0),
    kInfo(0xFF, 0xFF, 0xE1), kButtonFace(0xF0, 0xF0, 0xF0);

template <class Op>
std::vector<Op> opsOf(const RecordedPicture& picture)
{
    std::vector<Op> found;
    for (const CanvasOp& op : picture.ops())
        if (const Op* o = std::get_if<Op>(&op)) found.push_back(*o);
    return found;
}

template <class Op>
std::vector<Op> opsIn(const RecordedPicture& picture, const QColor& colour)
{
    std::vector<Op> found;
    for (const Op& o : opsOf<Op>(picture))
        if (o.pen.colour == colour) found.push_back(o);
    return found;
}

inline bool hasLine(const RecordedPicture& picture, QPoint from, QPoint to)
{
    for (const LineOp& l : opsOf<LineOp>(picture))
        if (l.from == from && l.to == to) return true;
    return false;
}

inline QPoint point(PixelPunkt p) { return {p.x, p.y}; }

// The colour surface i is drawn in: the arc from its minus to its plus end, or the line from
// plus to minus; none when it is not drawn.
inline std::optional<QColor> surfaceColour(const RecordedPicture& picture, const Model& m, int i)
{
    const FlaechenUmriss u = RechneFlaechenUmriss(m, i);
    for (const CanvasOp& op : picture.ops()) {
        const ArcOp* a = std::get_if<ArcOp>(&op);
        if (a && !u.eben && a->start == point(u.minus) && a->end == point(u.plus)) return a->pen.colour;
        const LineOp* l = std::get_if<LineOp>(&op);
        if (l && u.eben && l->from == point(u.plus) && l->to == point(u.minus)) return l->pen.colour;
    }
    return std::nullopt;
}

inline const TextOp* textAt(const RecordedPicture& picture, QPoint at)
{
    for (const CanvasOp& op : picture.ops())
        if (const TextOp* t = std::get_if<TextOp>(&op); t && t->at == at) return t;
    return nullptr;
}

} // namespace kv::test
