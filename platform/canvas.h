#pragma once
// Drawing with the Windows canvas semantics: a current pen position, lines that leave out their
// end pixel, arcs given by a bounding box and two radial points (counter-clockwise on screen),
// boxes that exclude their right and bottom edge, ellipses and rectangles filled with the
// current brush, text at the top-left of its cell on an opaque background in the brush colour,
// single pixels. 1-px pens, no antialiasing.
//
// A canvas turns each call into one operation in these terms; the screen paints it at once, a
// recorded picture keeps it (recorded_picture.h).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <variant>

class QPainter;

namespace kv {

// A box as the drawing calls give it: left, top, right, bottom, the right and bottom edge
// excluded.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// The box with its corners in order, whatever order the caller gave them in.
Box normalisedBox(int x1, int y1, int x2, int y2);
// The rectangle that QPainter strokes over exactly the box's pixels (left..right-1,
// top..bottom-1); empty when the box has no pixels.
QRect strokeRect(const Box& box);
// The rectangle that QPainter fills over exactly the box's pixels.
QRect fillRect(const Box& box);

// An arc in QPainter's terms: angles in 1/16 degree, counter-clockwise from 3 o'clock, on the
// ellipse's parameter (QPainter scales a circle's angle to the ellipse).
struct ArcAngles {
    int start16 = 0, span16 = 0;
    friend bool operator==(const ArcAngles&, const ArcAngles&) = default;
};
// The arc of the box's ellipse from the radial through `start` counter-clockwise to the radial
// through `end`; radials in the same direction give the full ellipse.
ArcAngles arcAngles(const Box& box, QPoint start, QPoint end);

// The last pixel a 1-px line from `from` to `to` covers: one step short of `to` along the
// longer axis. A line of no length covers none (the caller draws nothing).
QPoint lineLastPixel(QPoint from, QPoint to);

struct Pen {
    QColor colour = Qt::black;
    int width = 1;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// A text's size is in points of the 96-dpi screen the windows are laid out for: 8 points are
// 10 2/3 pixels of the drawing, on every device a drawing is painted or replayed on.
struct Font {
    QColor colour = Qt::black;
    double pointSize = 8;
    friend bool operator==(const Font&, const Font&) = default;
};

// The program's font at `points` points of the 96-dpi screen, for a device of `deviceDpi` dots an
// inch: the same number of device pixels high on a bitmap, a screen or a 1200-dpi printer page,
// so that a drawing replayed at a scale keeps its texts in proportion to its lines.
QFont canvasFont(double points, double deviceDpi);

// The operations, each with the state it is drawn in.
struct LineOp {
    QPoint from, to;
    Pen pen;
};
struct ArcOp {
    Box box;
    QPoint start, end;
    Pen pen;
};
struct EllipseOp {
    Box box;
    Pen pen;
    QColor brush;
};
struct RectangleOp {
    Box box;
    Pen pen;
    QColor brush;
};
struct FillRectOp {
    Box box;
    QColor brush;
};
struct TextOp {
    QPoint at;
    QString text;
    Font font;
    QColor background;
};
struct PixelOp {
    QPoint at;
    QColor colour;
};
struct ImageOp {
    QPoint at;
    QImage image;
};
using CanvasOp = std::variant<LineOp, ArcOp, EllipseOp, RectangleOp, FillRectOp, TextOp, PixelOp, ImageOp>;

// Paints one operation in the Windows semantics above.
void paintOp(QPainter& painter, const CanvasOp& op);

class Canvas {
public:
    virtual ~Canvas() = default;

    void setPenColour(const QColor& colour) { pen_.colour = colour; }
    void setPenWidth(int width) { pen_.width = width; }
    void setBrushColour(const QColor& colour) { brush_ = colour; }
    void setFontColour(const QColor& colour) { font_.colour = colour; }
    void setFontSize(double points) { font_.pointSize = points; }
    QPoint penPos() const { return penPos_; }

    void moveTo(int x, int y) { penPos_ = {x, y}; }
    // A line from the pen position to (x, y), which becomes the pen position.
    void lineTo(int x, int y);
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void ellipse(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);
    // The box filled with the brush, no outline.
    void fillRect(int x1, int y1, int x2, int y2);
    void textOut(int x, int y, const QString& text);
    void setPixel(int x, int y, const QColor& colour);
    void draw(int x, int y, const QImage& image);

protected:
    virtual void emitOp(CanvasOp op) = 0;

private:
    Pen pen_;
    QColor brush_ = Qt::white;
    Font font_;
    QPoint penPos_;
};

// The canvas of a painter that is already open on a widget, an image or a printer page.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}

protected:
    void emitOp(CanvasOp op) override { paintOp(painter_, op); }

private:
    QPainter& painter_;
};

// The canvas of an image: single pixels go straight into the image's memory (a spot diagram sets
// hundreds of thousands of them), every other operation through a painter opened for it. Pixels
// outside the image are left out.
class ImageCanvas final : public Canvas {
public:
    explicit ImageCanvas(QImage& image);

protected:
    void emitOp(CanvasOp op) override;

private:
    QImage& image_;
};

} // namespace kv
