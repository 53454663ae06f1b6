/*
 * Replays recorded drawing operations in their order, each passed through scaledOp unless both
 * factors are 1. scaledOp works on copies through a Scaler, so the recording stays unchanged and
 * can be replayed at other scales.
 */
#include "platform/recorded_picture.h"

#include "engine/base/checked.h"
#include "platform/placement.h"

#include <QPainter>

#include <algorithm>

namespace kv {

namespace {

// The visitor for scaledOp: std::visit needs a matching overload for every alternative of
// CanvasOp.
struct Scaler {
    double sx, sy;

    int x(int v) const { return roundToInt(v * static_cast<Real>(sx)); }
    int y(int v) const { return roundToInt(v * static_cast<Real>(sy)); }
    QPoint point(QPoint p) const { return {x(p.x()), y(p.y())}; }
    // Scales the edges rather than the width and height, so boxes that share an edge still share
    // it after rounding.
    Box box(const Box& b) const { return {x(b.left), y(b.top), x(b.right), y(b.bottom)}; }
    Pen pen(Pen p) const
    {
        // The smaller factor sets the width, and it never falls below 1: width 1 at 0.3 rounds to
        // 0 and becomes 1.
        p.width = std::max(1, roundToInt(p.width * static_cast<Real>(std::min(sx, sy))));
        return p;
    }

    CanvasOp operator()(LineOp o) const { return LineOp{point(o.from), point(o.to), pen(o.pen)}; }
    CanvasOp operator()(ArcOp o) const { return ArcOp{box(o.box), point(o.start), point(o.end), pen(o.pen)}; }
    CanvasOp operator()(EllipseOp o) const { return EllipseOp{box(o.box), pen(o.pen), o.brush}; }
    CanvasOp operator()(RectangleOp o) const { return RectangleOp{box(o.box), pen(o.pen), o.brush}; }
    CanvasOp operator()(FillRectOp o) const { return FillRectOp{box(o.box), o.brush}; }
    CanvasOp operator()(TextOp o) const
    {
        o.at = point(o.at);
        // A font has a single size, so text follows the vertical scale alone.
        o.font.pointSize *= sy;
        return o;
    }
    CanvasOp operator()(PixelOp o) const { return PixelOp{point(o.at), o.colour}; }
    CanvasOp operator()(ImageOp o) const
    {
        // At least one pixel each way, since scaling to an empty size would give a null image.
        const QSize size(std::max(1, x(o.image.width())), std::max(1, y(o.image.height())));
        return ImageOp{point(o.at), o.image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)};
    }
};

} // namespace

RecordedPicture::RecordedPicture() : nominalSize_(screenSize()) {}

CanvasOp scaledOp(const CanvasOp& op, double sx, double sy)
{
    return std::visit(Scaler{sx, sy}, op);
}

void RecordedPicture::replay(QPainter& painter, double sx, double sy) const
{
    const bool unscaled = sx == 1.0 && sy == 1.0;
    for (const CanvasOp& op : ops_) paintOp(painter, unscaled ? op : scaledOp(op, sx, sy));
}

} // namespace kv
