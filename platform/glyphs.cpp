/*
 * Paints the pictures in code, so no image files are loaded. glyphIcon and applicationIcon start
 * from a transparent canvasImage, paint on it and convert it to an icon; drawGlyph chooses the
 * shapes and passes magnifiers and padlocks to helpers. The two star pictures are computed pixel
 * by pixel in starPicture and differ only in its flare value. Nothing is cached, so each call
 * paints anew.
 */
#include "platform/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace kv {

namespace {

// Side of the square glyph canvas in pixels. The coordinates in drawGlyph and its helpers are
// written for 16 and do not follow a change here.
constexpr int kGlyph = 16;

QColor ink() { return QColor(0x20, 0x20, 0x20); }

// Draws the lens, the handle over its rim and the horizontal bar; plus adds the vertical bar,
// which crosses the other at the lens centre (6, 6).
void magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(ink(), 1.5));
    p.setBrush(QColor(0xE0, 0xF0, 0xFF));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(ink(), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(ink(), 1.2));
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (plus) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

void padlock(QPainter& p, bool closed)
{
    p.setPen(QPen(ink(), 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    // Closed, the shackle spans x 4.5 to 11.5, within the body's 2.5 to 12.5. Open, it moves right
    // by 4 to span 8.5 to 15.5, so its right leg hangs beside the body.
    const double left = closed ? 4.5 : 8.5;
    shackle.moveTo(left, 8);
    shackle.lineTo(left, 5);
    // Angles run counterclockwise from three o'clock, so a sweep of -180 from 180 goes over the
    // top to the right end. The arc starts at half the height of its box, y = 1.5 + 3.5 = 5, just
    // where the left leg stops.
    shackle.arcTo(QRectF(left, 1.5, 7, 7), 180, -180);
    shackle.lineTo(left + 7, closed ? 8 : 6);
    p.drawPath(shackle);
    p.setPen(QPen(ink(), 1));
    p.setBrush(QColor(0xD8, 0xA8, 0x30));
    p.drawRect(QRectF(2.5, 8, 10, 6.5));
    p.setBrush(ink());
    p.drawRect(QRectF(7, 10, 1, 2.5));
}

// Later shapes cover earlier ones, and pen and brush stay set from one shape to the next, so the
// order of the calls within a case matters.
void drawGlyph(QPainter& p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::New: {
        p.setPen(QPen(ink(), 1));
        p.setBrush(Qt::white);
        // A pen 1 wide centred on 3.5 covers exactly 3 to 4, so the half coordinates keep straight
        // edges sharp under antialiasing; whole ones would smear them over two pixels.
        const QPointF sheet[] = {{3.5, 1.5}, {10, 1.5}, {13.5, 5}, {13.5, 14.5}, {3.5, 14.5}};
        p.drawPolygon(sheet, 5);
        p.drawPolyline(QPolygonF({{10, 1.5}, {10, 5}, {13.5, 5}}));
        break;
    }
    case Glyph::Open:
        p.setPen(QPen(ink(), 1));
        p.setBrush(QColor(0xE8, 0xC0, 0x50));
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
        p.setBrush(QColor(0xF8, 0xD8, 0x70));
        // The front flap shares its two lower corners with the back of the folder, while its upper
        // edge is shifted to the right.
        p.drawPolygon(QPolygonF({{3.5, 7.5}, {15, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
        break;
    case Glyph::Save:
        p.setPen(QPen(ink(), 1));
        p.setBrush(QColor(0x30, 0x50, 0x90));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(QRectF(4, 9.5, 8, 5));
        break;
    case Glyph::Export:
        p.setPen(QPen(ink(), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 4.5, 9, 9));
        p.setPen(QPen(QColor(0x20, 0x80, 0x20), 1));
        p.drawPolyline(QPolygonF({{2.5, 12}, {5, 8}, {7, 10}, {9.5, 6}}));
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 8), QPointF(14, 2));
        p.drawPolyline(QPolygonF({{10, 2}, {14, 2}, {14, 6}}));
        break;
    case Glyph::Print:
        p.setPen(QPen(ink(), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.setBrush(QColor(0x30, 0xC0, 0x30));
        p.drawRect(QRectF(11.5, 8, 1.5, 1.5));
        break;
    case Glyph::Status:
        p.setPen(QPen(ink(), 1));
        p.setBrush(QColor(0xFF, 0xFF, 0xE1));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        for (double y : {5.5, 8.0, 10.5}) {
            p.drawLine(QPointF(3.5, y), QPointF(7, y));
            p.drawLine(QPointF(9, y), QPointF(12.5, y));
        }
        break;
    case Glyph::Glass:
        p.setPen(QPen(ink(), 1));
        p.setBrush(QColor(0xC8, 0xE8, 0xF8));
        p.drawPolygon(QPolygonF({{8, 2}, {14, 13}, {2, 13}}));
        p.setPen(QPen(Qt::black, 1));
        // The black ray enters from the left. Red and blue leave from one point, (10, 8), and end
        // 3 pixels apart at the right edge, blue being bent more.
        p.drawLine(QPointF(0, 9), QPointF(6, 8));
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(QPointF(10, 8), QPointF(16, 9));
        p.setPen(QPen(Qt::blue, 1));
        p.drawLine(QPointF(10, 8), QPointF(16, 12));
        break;
    case Glyph::SystemData:
        p.setPen(QPen(ink(), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 11, 12));
        for (double y : {5.5, 9.5}) p.drawLine(QPointF(1.5, y), QPointF(12.5, y));
        p.drawLine(QPointF(6.5, 1.5), QPointF(6.5, 13.5));
        p.setPen(QPen(QColor(0xC0, 0x60, 0x10), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 12), QPointF(14.5, 6.5));
        break;
    case Glyph::ZoomUp: magnifier(p, true); break;
    case Glyph::ZoomDown: magnifier(p, false); break;
    case Glyph::Spot: {
        const QColor colours[] = {Qt::red, QColor(0x00, 0x90, 0x00), Qt::blue};
        // The 24 dots lie on a spiral: each step turns by 2.4 radians, about 137.5 degrees, and
        // the radius grows from 1.2 to 1.2 + 0.22 * 23 = 6.26, which stays inside the canvas about
        // (8, 8). The three colours take turns, 8 dots each.
        for (int k = 0; k < 24; ++k) {
            const double a = k * 2.4;
            const double r = 1.2 + 0.22 * k;
            p.setPen(QPen(colours[k % 3], 1.4));
            p.drawPoint(QPointF(8 + r * std::cos(a), 8 + r * std::sin(a)));
        }
        break;
    }
    case Glyph::Psf:
        p.setBrush(Qt::NoBrush);
        // fillRect uses the colour given here and draws no outline; the empty brush set before it
        // is for the rings, which would otherwise be filled.
        p.fillRect(QRectF(1, 1, 14, 14), Qt::black);
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
    case Glyph::Lock: padlock(p, true); break;
    case Glyph::Unlock: padlock(p, false); break;
    }
}

QImage canvasImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before anything is painted over it.
    image.fill(Qt::transparent);
    return image;
}

// A star image: a bright core, its energy spread by `flare` into a tail towards the upper right.
QImage starPicture(double flare)
{
    QImage image(65, 65, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < 65; ++y) {
        for (int x = 0; x < 65; ++x) {
            // Flare moves the core off the middle: at 0 it sits at (32, 32), at 1 dx is zero at x
            // = 22 and dy at y = 42.
            const double dx = x - 32.0 + flare * 10;
            const double dy = y - 32.0 - flare * 10;
            const double r = std::hypot(dx, dy);
            // Airy-like rings about the core, and the comatic tail widening with its length.
            double value = std::exp(-r * r / 18.0) + 0.08 * std::pow(std::cos(r / 2.2), 2) * std::exp(-r / 14.0);
            if (flare > 0) {
                // The offset from the core, turned by 45 degrees. Image y grows downwards, so
                // along is positive towards the upper right and negative towards the lower left:
                // dx = -10, dy = 10 gives along = -14.1 and across = 0.
                const double along = (dx - dy) / std::numbers::sqrt2;
                const double across = (dx + dy) / std::numbers::sqrt2;
                if (along < 0) {
                    // along is negative here, so the width grows with the distance from the core:
                    // 1.5 at along = 0 and 6.5 at along = -10, where the added light on the axis
                    // has fallen to 0.7 * exp(-10 / 14), about 0.34.
                    const double width = 1.5 - 0.5 * along;
                    value += 0.7 * std::exp(along / 14.0) * std::exp(-across * across / (width * width));
                }
            }
            // The terms can exceed 1: without flare the centre gives 1 + 0.08 = 1.08, or 275 of
            // 255. qRgb keeps only the low 8 bits, so without the cap the brightest pixels would
            // turn dark.
            const int v = static_cast<int>(std::min(1.0, value) * 255);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return image;
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    QImage image = canvasImage(kGlyph);
    {
        // The painter must have finished with the image before it is converted, which the inner
        // scope ensures.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawGlyph(p, glyph);
    }
    return QIcon(QPixmap::fromImage(image));
}

QIcon applicationIcon()
{
    QImage image = canvasImage(32);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x18, 0x28, 0x50));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, 32, 32), 5, 5);
        // Rays from the left meet at the focus in front of the mirror.
        p.setPen(QPen(QColor(0xFF, 0xD0, 0x40), 1.5));
        p.drawLine(QPointF(2, 8), QPointF(26, 8));
        p.drawLine(QPointF(2, 24), QPointF(26, 24));
        p.drawLine(QPointF(26, 8), QPointF(9, 16));
        p.drawLine(QPointF(26, 24), QPointF(9, 16));
        p.setPen(QPen(QColor(0xD8, 0xE8, 0xFF), 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(14, 2, 28, 28), 150 * 16, 60 * 16);
    }
    return QIcon(QPixmap::fromImage(image));
}

QImage comaPicture()
{
    return starPicture(1.0);
}

QImage perfectPicture()
{
    return starPicture(0.0);
}

} // namespace kv
