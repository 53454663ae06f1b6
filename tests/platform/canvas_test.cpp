// The canvas's Windows drawing semantics: conversions as tables, and what a paint leaves on an
// image.
#include "platform/canvas.h"
#include "platform/colours.h"
#include "platform/recorded_picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include <gtest/gtest.h>

namespace kv {
namespace {

// --- Arc angles -------------------------------------------------------------------------------

struct ArcCase {
    // Goes into the failure message; the generated test names carry just the case's index.
    const char* what;
    Box box;
    // The points fix directions from the centre and need not lie on the ellipse, as the case with
    // radial points far outside shows.
    QPoint start, end;
    // The second number is the length of the arc, not its end: {720, 4320} starts at 45 degrees,
    // runs 270 degrees and ends at 315.
    ArcAngles expected; // 1/16 degree: 90 degrees = 1440, the full circle 5760
};

class ArcAngleTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcAngleTest, RadialPointsGiveCounterClockwiseAngles)
{
    const ArcCase& c = GetParam();
    // The length is counted counter-clockwise and stays positive across 0 degrees: 4320 + 2880 =
    // 7200, one full turn of 5760 past 1440, so that arc ends at 90 degrees.
    EXPECT_EQ(arcAngles(c.box, c.start, c.end), c.expected) << c.what;
}

// The circle of box (0, 0, 100, 100) has its centre at (50, 50); screen y runs down, so the
// point above the centre lies at 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    Table, ArcAngleTest,
    ::testing::Values(ArcCase{"first quadrant", {0, 0, 100, 100}, {100, 50}, {50, 0}, {0, 1440}},
                      ArcCase{"second quadrant", {0, 0, 100, 100}, {50, 0}, {0, 50}, {1440, 1440}},
                      ArcCase{"third quadrant", {0, 0, 100, 100}, {0, 50}, {50, 100}, {2880, 1440}},
                      ArcCase{"fourth quadrant", {0, 0, 100, 100}, {50, 100}, {100, 50}, {4320, 1440}},
                      ArcCase{"through 0 degrees", {0, 0, 100, 100}, {50, 100}, {50, 0}, {4320, 2880}},
                      ArcCase{"45 to 315 degrees", {0, 0, 100, 100}, {100, 0}, {100, 100}, {720, 4320}},
                      ArcCase{"radial points far outside", {0, 0, 100, 100}, {50, -400}, {-950, 50}, {1440, 1440}},
                      ArcCase{"equal points: full ellipse", {0, 0, 100, 100}, {100, 50}, {100, 50}, {0, 5760}},
                      ArcCase{"same radial: full ellipse", {0, 0, 100, 100}, {75, 25}, {150, -50}, {720, 5760}},
                      // On the ellipse of box (0, 0, 200, 100) the box corner lies on the radial at
                      // parameter 45 degrees, although the radial itself points at 26.6 degrees.
                      ArcCase{"ellipse corners", {0, 0, 200, 100}, {200, 0}, {0, 0}, {720, 1440}},
                      ArcCase{"ellipse, lower half", {0, 0, 200, 100}, {0, 50}, {200, 50}, {2880, 2880}}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return "case" + std::to_string(info.index); });

// The four calls name both diagonals of one box from either end. The third swaps x alone and the
// fourth y alone, so each axis has to be sorted by itself.
TEST(CanvasBox, CornersInAnyOrderGiveTheSameBox)
{
    const Box expected{2, 3, 12, 8};
    EXPECT_EQ(normalisedBox(2, 3, 12, 8), expected);
    EXPECT_EQ(normalisedBox(12, 8, 2, 3), expected);
    EXPECT_EQ(normalisedBox(12, 3, 2, 8), expected);
    EXPECT_EQ(normalisedBox(2, 8, 12, 3), expected);
}

// --- What a paint covers ------------------------------------------------------------------------

class CanvasPaint : public ::testing::Test {
protected:
    // White marks an untouched pixel for painted(), so a test that drew in white would go unseen.
    // RGB32 has no transparency, which lets pixels be compared directly with qRgb() values.
    CanvasPaint() : image_(40, 30, QImage::Format_RGB32) { image_.fill(Qt::white); }

    // Each call builds a new painter and canvas, so pens, brushes and positions do not carry over,
    // but the pixels do: a test that paints repeatedly must refill image_ itself. The painter is
    // gone on return, so its work is finished before the image is read.
    template <class Draw>
    void paint(Draw draw)
    {
        QPainter painter(&image_);
        PainterCanvas canvas(painter);
        // Black outline and red filling differ from each other and from the white ground, so a
        // test can tell which of the two drew a pixel.
        canvas.setPenColour(Qt::black);
        canvas.setBrushColour(Qt::red);
        draw(canvas);
    }

    // The smallest rectangle holding every pixel that is not white.
    QRect painted() const
    {
        // A null rectangle united with a pixel gives that pixel, so no special first case is
        // needed, and an untouched image returns a null rectangle.
        QRect r;
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                if (image_.pixel(x, y) != qRgb(255, 255, 255)) r |= QRect(x, y, 1, 1);
        return r;
    }
    QRgb at(int x, int y) const { return image_.pixel(x, y); }

    QImage image_;
};

TEST_F(CanvasPaint, BoxesExcludeTheirRightAndBottomEdge)
{
    // A box (2, 3)-(12, 8) covers x 2..11 and y 3..7, given in any corner order.
    const struct {
        const char* what;
        // A member pointer lets one loop send the three drawing methods through the same corner
        // checks.
        void (Canvas::*draw)(int, int, int, int);
        int x1, y1, x2, y2;
    } cases[] = {{"rectangle", &Canvas::rectangle, 2, 3, 12, 8},  {"rectangle, inverted", &Canvas::rectangle, 12, 8, 2, 3},
                 {"ellipse", &Canvas::ellipse, 2, 3, 12, 8},      {"ellipse, inverted", &Canvas::ellipse, 12, 3, 2, 8},
                 {"fill", &Canvas::fillRect, 2, 3, 12, 8},        {"fill, inverted", &Canvas::fillRect, 2, 8, 12, 3}};
    for (const auto& c : cases) {
        // Without this the pixels of the previous case would remain, and since the cases expect
        // the same rectangle, a method that drew nothing would pass.
        image_.fill(Qt::white);
        paint([&](Canvas& canvas) { (canvas.*c.draw)(c.x1, c.y1, c.x2, c.y2); });
        // This QRect constructor takes the last pixels inside, so the excluded edges 12 and 8
        // become 11 and 7.
        EXPECT_EQ(painted(), QRect(QPoint(2, 3), QPoint(11, 7))) << c.what;
    }
}

TEST_F(CanvasPaint, ShapesAreOutlinedWithThePenAndFilledWithTheBrush)
{
    paint([](Canvas& canvas) { canvas.rectangle(2, 3, 12, 8); });
    EXPECT_EQ(at(2, 3), qRgb(0, 0, 0));
    // The opposite outline corner is the last pixel inside the box, so the outline too stays
    // within the excluded edges.
    EXPECT_EQ(at(11, 7), qRgb(0, 0, 0));
    EXPECT_EQ(at(6, 5), qRgb(255, 0, 0));
}

TEST_F(CanvasPaint, AnEmptyBoxDrawsNothing)
{
    // The three boxes have no width, no height and neither. They share one paint, so a failure
    // does not tell which of them left a mark.
    paint([](Canvas& canvas) {
        canvas.rectangle(5, 5, 5, 9);
        canvas.ellipse(5, 5, 9, 5);
        canvas.fillRect(5, 5, 5, 5);
    });
    EXPECT_TRUE(painted().isNull());
}

TEST_F(CanvasPaint, LinesLeaveOutTheirEndPixel)
{
    const struct {
        // `last` is one step before `to` in the line's own direction: (2, 3) to (10, 3) stops at x
        // 9, the reverse at x 3. The pixel left out therefore depends on where the line started.
        QPoint from, to, last;
    } lines[] = {{{2, 3}, {10, 3}, {9, 3}},   {{10, 3}, {2, 3}, {3, 3}}, {{4, 2}, {4, 9}, {4, 8}},
                 {{4, 9}, {4, 2}, {4, 3}},    {{2, 2}, {8, 8}, {7, 7}},  {{8, 2}, {2, 8}, {3, 7}},
                 {{5, 5}, {6, 5}, {5, 5}}};
    for (const auto& l : lines) {
        // The conversion is checked by itself first, then the painted pixels, so a failure shows
        // whether the calculation or the drawing is off.
        EXPECT_EQ(lineLastPixel(l.from, l.to), l.last);
        image_.fill(Qt::white);
        paint([&](Canvas& canvas) {
            canvas.moveTo(l.from.x(), l.from.y());
            canvas.lineTo(l.to.x(), l.to.y());
        });
        // Lines run in either direction, so the corners are sorted per axis. For a diagonal this
        // is its bounding box: (8, 2) to (2, 8) ends at (3, 7) and covers x 3 to 8 and y 2 to 7.
        const QRect covered(QPoint(std::min(l.from.x(), l.last.x()), std::min(l.from.y(), l.last.y())),
                            QPoint(std::max(l.from.x(), l.last.x()), std::max(l.from.y(), l.last.y())));
        EXPECT_EQ(painted(), covered)
            << l.from.x() << "," << l.from.y() << " to " << l.to.x() << "," << l.to.y();
    }
}

TEST_F(CanvasPaint, LineToMovesThePenSoThatPolylinesJoin)
{
    paint([](Canvas& canvas) {
        canvas.moveTo(2, 2);
        canvas.lineTo(10, 2);
        // No moveTo() in between: the second line has to start where the first one ended.
        canvas.lineTo(10, 10);
        // The pen stands on the end point although that pixel was not drawn, which is what closes
        // the gap at a corner.
        EXPECT_EQ(canvas.penPos(), QPoint(10, 10));
    });
    // The corner pixel, left out by the first line, is the second line's start.
    EXPECT_EQ(at(10, 2), qRgb(0, 0, 0));
    EXPECT_EQ(at(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(painted(), QRect(QPoint(2, 2), QPoint(10, 9)));
}

TEST_F(CanvasPaint, ALineOfNoLengthDrawsNothing)
{
    paint([](Canvas& canvas) {
        canvas.moveTo(5, 5);
        // Start and left-out end are the same pixel, so nothing remains to draw.
        canvas.lineTo(5, 5);
    });
    EXPECT_TRUE(painted().isNull());
}

TEST_F(CanvasPaint, TextStandsAtTheTopLeftOfItsCellOnTheBrushColour)
{
    paint([](Canvas& canvas) {
        canvas.setBrushColour(QColor(0, 0, 255));
        canvas.setFontColour(QColor(0, 255, 0));
        canvas.textOut(4, 6, QStringLiteral("W"));
    });
    const QRect cell = painted();
    // textOut() takes the top left of the text cell, whereas QPainter's drawText() at a point
    // takes the baseline. Passing the point on unchanged would put the text too high.
    EXPECT_EQ(cell.topLeft(), QPoint(4, 6));
    // A blue corner shows that the cell is filled with the brush colour behind the letter.
    EXPECT_EQ(at(4, 6), qRgb(0, 0, 255));
    bool glyph = false;
    // The shape of the letter depends on the font and smoothing blends its edges, so the search
    // asks for one strongly green pixel anywhere in the cell instead of a fixed position.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) glyph = glyph || qGreen(at(x, y)) > 200;
    EXPECT_TRUE(glyph);
}

TEST_F(CanvasPaint, PixelsTakeTheirOwnColour)
{
    paint([](Canvas& canvas) { canvas.setPixel(7, 9, QColor(10, 20, 30)); });
    EXPECT_EQ(painted(), QRect(7, 9, 1, 1));
    EXPECT_EQ(at(7, 9), qRgb(10, 20, 30));
}

TEST_F(CanvasPaint, ArcsRunCounterClockwiseFromTheStartRadial)
{
    // The quarter from 3 o'clock to 12 o'clock of the circle in (0, 0)-(21, 21) stays in the
    // upper right quarter of the box (give or take the pixel on either axis).
    paint([](Canvas& canvas) { canvas.arc(0, 0, 21, 21, 21, 10, 10, 0); });
    // The limits allow a pixel of rounding but still catch the wrong direction: the other three
    // quarters of the circle would reach the left edge at 0 and the bottom near 20.
    const QRect r = painted();
    EXPECT_GE(r.left(), 9);
    EXPECT_LE(r.bottom(), 11);
    EXPECT_GE(r.right(), 19);
    EXPECT_EQ(r.top(), 0);
}

// --- Recorded pictures ---------------------------------------------------------------------------

TEST(RecordedPicture, RecordsEachCallWithTheStateItWasMadeIn)
{
    RecordedPicture picture(QSize(300, 200));
    RecordingCanvas canvas(picture);
    canvas.setPenColour(Qt::blue);
    canvas.moveTo(1, 2);
    canvas.lineTo(30, 40);
    canvas.setPenColour(Qt::red);
    canvas.setBrushColour(Qt::yellow);
    canvas.ellipse(50, 60, 10, 20);

    // Two operations from six calls: the setters and moveTo() change state and record nothing
    // themselves. The check is fatal because both entries are indexed below.
    ASSERT_EQ(picture.ops().size(), 2u);
    const auto& line = std::get<LineOp>(picture.ops()[0]);
    EXPECT_EQ(line.from, QPoint(1, 2));
    EXPECT_EQ(line.to, QPoint(30, 40));
    // The pen was red by the time of this check, so blue proves that the operation kept the colour
    // of its own moment.
    EXPECT_EQ(line.pen.colour, QColor(Qt::blue));
    const auto& ellipse = std::get<EllipseOp>(picture.ops()[1]);
    // The corners went in as (50, 60) and (10, 20), so the box is put in order on recording.
    EXPECT_EQ(ellipse.box, (Box{10, 20, 50, 60}));
    EXPECT_EQ(ellipse.pen.colour, QColor(Qt::red));
    EXPECT_EQ(ellipse.brush, QColor(Qt::yellow));
    EXPECT_EQ(picture.nominalSize(), QSize(300, 200));
}

TEST(RecordedPicture, WithoutASizeReportsTheScreens)
{
    const RecordedPicture picture;
    // Checked first so that two empty sizes could not pass as equal.
    EXPECT_FALSE(picture.nominalSize().isEmpty());
    EXPECT_EQ(picture.nominalSize(), QGuiApplication::primaryScreen()->size());
}

TEST(RecordedPicture, ScaledCoordinatesRoundHalfToEven)
{
    // The ties separate this rule from its neighbours: 2.5 to 2 rules out rounding half up or away
    // from zero, and -1.5 to -2 rules out cutting off the fraction. The last two cases scale x and
    // y by different factors.
    const struct {
        QPoint at;
        double sx, sy;
        QPoint scaled;
    } cases[] = {
        {{3, 5}, 0.5, 0.5, {2, 2}},    // 1.5 -> 2, 2.5 -> 2
        {{1, 7}, 0.5, 0.5, {0, 4}},    // 0.5 -> 0, 3.5 -> 4
        {{-3, -1}, 0.5, 0.5, {-2, 0}}, // -1.5 -> -2, -0.5 -> 0
        {{10, 10}, 0.25, 1.5, {2, 15}},
        {{7, 9}, 2, 3, {14, 27}},
    };
    for (const auto& c : cases) {
        const CanvasOp op = scaledOp(PixelOp{c.at, Qt::black}, c.sx, c.sy);
        EXPECT_EQ(std::get<PixelOp>(op).at, c.scaled) << c.at.x() << "," << c.at.y() << " at " << c.sx;
    }
}

TEST(RecordedPicture, ReplaysAtAScaleOntoAnImage)
{
    RecordedPicture picture(QSize(40, 40));
    RecordingCanvas canvas(picture);
    canvas.setPenColour(Qt::black);
    canvas.setBrushColour(Qt::black);
    canvas.rectangle(4, 6, 24, 26);

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        picture.replay(painter, 0.5, 0.5);
    }
    // The box (4, 6)-(24, 26) becomes (2, 3)-(12, 13): pixels 2..11 and 3..12.
    QRect r;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) r |= QRect(x, y, 1, 1);
    // The right and bottom edges are left out after scaling, as in direct drawing: 12 and 13 are
    // the scaled edges, 11 and 12 the last painted pixels.
    EXPECT_EQ(r, QRect(QPoint(2, 3), QPoint(11, 12)));
}

TEST(RecordedPicture, PicturesAndWidePensScaleWithTheReplay)
{
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::red);
    RecordedPicture picture(QSize(40, 40));
    RecordingCanvas canvas(picture);
    canvas.draw(6, 10, tile);
    canvas.setPenWidth(4);
    canvas.moveTo(0, 30);
    canvas.lineTo(20, 30);

    // scaledOp() is called directly, so the numbers are checked without painting. The image came
    // first and the line second; setting the pen width added no entry between them.
    const CanvasOp image = scaledOp(picture.ops()[0], 0.5, 0.5);
    EXPECT_EQ(std::get<ImageOp>(image).at, QPoint(3, 5));
    // The picture itself shrinks from 4 to 2 pixels a side; scaling its position alone would leave
    // it covering too much of the result.
    EXPECT_EQ(std::get<ImageOp>(image).image.size(), QSize(2, 2));
    const CanvasOp line = scaledOp(picture.ops()[1], 0.5, 0.5);
    EXPECT_EQ(std::get<LineOp>(line).pen.width, 2);
    EXPECT_EQ(std::get<LineOp>(line).to, QPoint(10, 15));
}

TEST(Colours, WindowsValuesAreBlueGreenRed)
{
    EXPECT_EQ(winColour(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(winColour(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(winColour(0x008000), QColor(0, 128, 0));
    EXPECT_EQ(winColour(0x800080), QColor(128, 0, 128));
    // Three different bytes show each channel's place: the lowest, 0x56, is red, 0x34 green and
    // the highest, 0x12, blue.
    EXPECT_EQ(winColour(0x123456), QColor(0x56, 0x34, 0x12));
}

} // namespace
} // namespace kv
