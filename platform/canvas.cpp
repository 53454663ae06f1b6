#include "platform/canvas.h"

#include "engine/base/checked.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kv {

Box normalisedBox(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

QRect strokeRect(const Box& box)
{
    // A stroked QRect covers left..left+width, one pixel more than its width says.
    if (box.right <= box.left || box.bottom <= box.top) return {};
    // A box from 2 to 10 has the pixels 2 to 9: the width 10 - 2 - 1 = 7 makes the stroke end at 2
    // + 7 = 9.
    return {box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1};
}

QRect fillRect(const Box& box)
{
    if (box.right <= box.left || box.bottom <= box.top) return {};
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

namespace {

constexpr int kFullCircle16 = 360 * 16;

// The ellipse parameter, in 1/16 degree, of the radial from the box centre through p.
int parameterAngle16(const Box& box, QPoint p)
{
    const double a = (box.right - box.left) / 2.0;
    const double b = (box.bottom - box.top) / 2.0;
    const double u = p.x() - (box.left + box.right) / 2.0;
    const double v = (box.top + box.bottom) / 2.0 - p.y(); // y up
    // The radial meets the ellipse (a cos t, b sin t) where tan t = (a/b) tan(direction).
    const double t = std::atan2(a * v, b * u);
    // For the box (0, 0, 20, 10) and the point (20, 0), a = 10, b = 5, u = 10 and v = 5, so t is
    // atan2(50, 50) = 45 degrees and t16 is 720, although the point itself lies at about 27
    // degrees.
    const int t16 = roundToInt(t * 180.0 / std::numbers::pi * 16.0);
    // atan2 also gives negative angles and % keeps the sign, so a full turn is added: -1440
    // becomes 4320.
    return (t16 % kFullCircle16 + kFullCircle16) % kFullCircle16;
}

} // namespace

ArcAngles arcAngles(const Box& box, QPoint start, QPoint end)
{
    const int s = parameterAngle16(box, start);
    const int e = parameterAngle16(box, end);
    // An arc may pass 3 o'clock: from 5400 to 360 the difference -5040 becomes a span of 720, or
    // 45 degrees.
    int span = ((e - s) % kFullCircle16 + kFullCircle16) % kFullCircle16;
    if (span == 0) span = kFullCircle16;
    return {s, span};
}

QPoint lineLastPixel(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) return from;
    // From (0, 0) to (10, 4), n is 10 and the steps are 9 and 3.6, so the last pixel is (9, 4).
    const auto back = [n](int d) { return roundToInt(static_cast<Real>(d) * (n - 1) / n); };
    return {from.x() + back(dx), from.y() + back(dy)};
}

QFont canvasFont(double points, double deviceDpi)
{
    constexpr double kScreenDpi = 96;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points * kScreenDpi / deviceDpi);
    return font;
}

void Canvas::lineTo(int x, int y)
{
    // The operation starts at the old position, so it is emitted before penPos_ moves.
    emitOp(LineOp{penPos_, {x, y}, pen_});
    penPos_ = {x, y};
}

void Canvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    emitOp(ArcOp{normalisedBox(x1, y1, x2, y2), {x3, y3}, {x4, y4}, pen_});
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    emitOp(EllipseOp{normalisedBox(x1, y1, x2, y2), pen_, brush_});
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    emitOp(RectangleOp{normalisedBox(x1, y1, x2, y2), pen_, brush_});
}

void Canvas::fillRect(int x1, int y1, int x2, int y2)
{
    emitOp(FillRectOp{normalisedBox(x1, y1, x2, y2), brush_});
}

void Canvas::textOut(int x, int y, const QString& text)
{
    emitOp(TextOp{{x, y}, text, font_, brush_});
}

void Canvas::setPixel(int x, int y, const QColor& colour)
{
    emitOp(PixelOp{{x, y}, colour});
}

void Canvas::draw(int x, int y, const QImage& image)
{
    emitOp(ImageOp{{x, y}, image});
}

namespace {

QPen qtPen(const Pen& pen)
{
    // Qt takes width 0 as a cosmetic pen, so smaller widths are raised to 1.
    QPen p(pen.colour, std::max(pen.width, 1));
    if (pen.width > 1) {
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    return p;
}

struct OpPainter {
    QPainter& p;

    void operator()(const LineOp& o) const
    {
        if (o.from == o.to) return;
        p.setPen(qtPen(o.pen));
        // A wide pen reaches the end point; a 1-px line leaves out its end pixel.
        p.drawLine(o.from, o.pen.width > 1 ? o.to : lineLastPixel(o.from, o.to));
    }
    void operator()(const ArcOp& o) const
    {
        const QRect r = strokeRect(o.box);
        if (r.isNull()) return;
        const ArcAngles a = arcAngles(o.box, o.start, o.end);
        p.setPen(qtPen(o.pen));
        p.setBrush(Qt::NoBrush);
        p.drawArc(r, a.start16, a.span16);
    }
    void operator()(const EllipseOp& o) const
    {
        const QRect r = strokeRect(o.box);
        if (r.isNull()) return;
        p.setPen(qtPen(o.pen));
        p.setBrush(o.brush);
        p.drawEllipse(r);
    }
    void operator()(const RectangleOp& o) const
    {
        const QRect r = strokeRect(o.box);
        if (r.isNull()) return;
        p.setPen(qtPen(o.pen));
        p.setBrush(o.brush);
        p.drawRect(r);
    }
    void operator()(const FillRectOp& o) const
    {
        const QRect r = fillRect(o.box);
        if (!r.isNull()) p.fillRect(r, o.brush);
    }
    void operator()(const TextOp& o) const
    {
        p.setFont(canvasFont(o.font.pointSize, p.device()->logicalDpiY()));
        const QFontMetrics metrics = p.fontMetrics();
        p.fillRect(QRect(o.at, QSize(metrics.horizontalAdvance(o.text), metrics.height())), o.background);
        p.setPen(o.font.colour);
        p.drawText(o.at.x(), o.at.y() + metrics.ascent(), o.text);
    }
    void operator()(const PixelOp& o) const
    {
        p.setPen(QPen(o.colour, 1));
        p.drawPoint(o.at);
    }
    void operator()(const ImageOp& o) const { p.drawImage(o.at, o.image); }
};

} // namespace

void paintOp(QPainter& painter, const CanvasOp& op)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::visit(OpPainter{painter}, op);
}

ImageCanvas::ImageCanvas(QImage& image) : image_(image)
{
    // The direct pixel writes in emitOp need four-byte QRgb pixels, so the caller's own image is
    // converted here; it must outlive the canvas.
    image_ = image_.convertToFormat(QImage::Format_RGB32);
}

void ImageCanvas::emitOp(CanvasOp op)
{
    if (const auto* pixel = std::get_if<PixelOp>(&op)) {
        const QPoint at = pixel->at;
        if (at.x() >= 0 && at.y() >= 0 && at.x() < image_.width() && at.y() < image_.height())
            reinterpret_cast<QRgb*>(image_.scanLine(at.y()))[at.x()] = pixel->colour.rgb();
        return;
    }
    // This painter closes when the call ends, so none of the canvas's own is open on the image
    // when a later pixel is written directly.
    QPainter painter(&image_);
    paintOp(painter, op);
}

} // namespace kv
