// The three ways a picture leaves the program: bitmap, metafile and printed page, their sizes
// and scales by hand, and what each writes.
#include "platform/picture_export.h"

#include "engine/base/errors.h"
#include "tests/platform/pdf_readback.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

struct ScaleCase {
    const char* what;
    PictureScale scale;
    QSize target;
    double sx, sy;
};

class PictureScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PictureScales, TargetAndStretch)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(c.scale.target, c.target) << c.what;
    EXPECT_DOUBLE_EQ(c.scale.sx, c.sx) << c.what;
    EXPECT_DOUBLE_EQ(c.scale.sy, c.sy) << c.what;
}

// A picture recorded without a size of its own reports the screen's, here 1920 × 1200.
const QSize screen(1920, 1200);

INSTANTIATE_TEST_SUITE_P(
    Table, PictureScales,
    ::testing::Values(
        // f = 600/1200: the client area at half size, the picture stretched by 960/1920, 600/1200.
        ScaleCase{"layout bitmap, client 1200 x 800, width 600", bitmapScale(screen, {1200, 800}, 600), {600, 400}, 0.5, 0.5},
        // The PSF picture's base is its 220 px square: f = 440/220 = 2.
        ScaleCase{"PSF picture bitmap, width 440", bitmapScale({220, 220}, {220, 220}, 440), {440, 440}, 2, 2},
        ScaleCase{"PSF picture bitmap, width 600", bitmapScale({220, 220}, {220, 220}, 600), {600, 600},
                  600.0 / 220, 600.0 / 220},
        // f = 500/1000 stretches a 1920 × 1200 picture to round(960), round(600).
        ScaleCase{"odd base, width 500", bitmapScale(screen, {1000, 777}, 500), {500, 388}, 0.5, 0.5},
        // g = 650/1920: 650 × round(406.25) = 650 × 406.
        ScaleCase{"metafile, zoom 100", metafileScale(screen, 100), {650, 406}, 650.0 / 1920, 406.0 / 1200},
        // g = 650/1920 · 2.5: 1625 × round(1015.625) = 1625 × 1016.
        ScaleCase{"metafile, zoom 250", metafileScale(screen, 250), {1625, 1016}, 1625.0 / 1920, 1016.0 / 1200},
        // p = 4800/1920 = 2.5: the screen's picture fills the page width.
        ScaleCase{"printer, zoom 100", printScale(screen, screen, 4800, 100), {4800, 3000}, 2.5, 2.5},
        ScaleCase{"printer, zoom 50", printScale(screen, screen, 4800, 50), {2400, 1500}, 1.25, 1.25},
        // A picture of its own size is stretched onto the same page rectangle.
        ScaleCase{"printer, 220 px picture", printScale({220, 220}, screen, 4800, 100), {4800, 3000}, 4800.0 / 220,
                  3000.0 / 220}));

TEST(PictureExport, ProposedNameIsTheKindWordAndTheSystemFilesBaseName)
{
    EXPECT_EQ(proposedPictureName(QStringLiteral("Spot"), "/data/optics/triplet.opt"), QStringLiteral("Spottriplet"));
    EXPECT_EQ(proposedPictureName(QStringLiteral("Valin"), "mirror.v2.opt"), QStringLiteral("Valinmirror.v2"));
    EXPECT_EQ(proposedPictureName(QStringLiteral("Kestro"), ""), QStringLiteral("Kestro"));
}

// A 1920 × 1200 picture with a black line along its whole width at y = 100 and a red pixel at
// (1000, 600).
RecordedPicture linePicture()
{
    RecordedPicture picture(screen);
    RecordingCanvas c(picture);
    c.setPenColour(Qt::black);
    c.moveTo(0, 100);
    c.lineTo(1920, 100);
    c.setPixel(1000, 600, Qt::red);
    return picture;
}

TEST(PictureExport, BitmapShowsThePictureAtItsScaleOnWhite)
{
    const QImage bitmap = renderBitmap(linePicture(), bitmapScale(screen, {1200, 800}, 600));
    ASSERT_EQ(bitmap.size(), QSize(600, 400));
    EXPECT_EQ(bitmap.pixelColor(0, 50), QColor(Qt::black));
    EXPECT_EQ(bitmap.pixelColor(479, 50), QColor(Qt::black));
    EXPECT_EQ(bitmap.pixelColor(500, 300), QColor(Qt::red));
    EXPECT_EQ(bitmap.pixelColor(300, 200), QColor(Qt::white));
}

TEST(PictureExport, BitmapFileReadsBackAndAFailedWriteNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Valin.bmp"));
    const QImage bitmap = renderBitmap(linePicture(), bitmapScale(screen, {1200, 800}, 600));
    saveBitmapFile(path, bitmap);
    QImage back;
    ASSERT_TRUE(back.load(path, "BMP"));
    EXPECT_EQ(back.size(), QSize(600, 400));
    EXPECT_EQ(back.pixelColor(500, 300), QColor(Qt::red));

    const QString bad = QDir(dir.path()).filePath(QStringLiteral("no-folder/Valin.bmp"));
    try {
        saveBitmapFile(bad, bitmap);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(bad.toStdString()), std::string::npos) << e.what();
    }
}

// An A4 page printed into a PDF file at the printer's high resolution, and rendered back at
// 300 dpi.
class PrintedPage : public ::testing::Test {
protected:
    static constexpr int kDpi = 300;

    PrintedPage()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(dir.path()).filePath(QStringLiteral("page.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // Prints the picture at zoom 100, with `nominal` as the screen it fills the page width of,
    // and renders the page back into `page`.
    void print(const RecordedPicture& picture, QSize nominal)
    {
        printPicture(printer, picture, printScale(picture.nominalSize(), nominal, printer.width(), 100));
        const test::RenderedPage rendered = test::renderPdfPage(printer.outputFileName(), kDpi);
        ASSERT_TRUE(rendered.error.isEmpty()) << rendered.error.toStdString();
        page = rendered.image;
    }

    // The printable area in page pixels, from the printer's own margins.
    QRectF printable() const
    {
        const QRectF points = printer.pageLayout().paintRect(QPageLayout::Point);
        return {points.topLeft() * kDpi / 72, points.size() * kDpi / 72};
    }

    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QImage page;
};

// The line of the screen-wide picture spans the page's printable width at zoom 100.
TEST_F(PrintedPage, HasThePictureScaledToThePageWidth)
{
    ASSERT_NO_FATAL_FAILURE(print(linePicture(), screen));
    const QRectF paint = printable();
    const int left = qRound(paint.left()), right = qRound(paint.right());
    // y = 100 of 1920 px across the width: 100/1920 of the printable width below its top.
    const int y = qRound(paint.top() + paint.width() * 100.0 / 1920);
    int first = -1, last = -1;
    for (int dy = -2; dy <= 2 && first < 0; ++dy)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y + dy)) < 128) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0) << "no line near y = " << y;
    EXPECT_NEAR(first, left, 3);
    EXPECT_NEAR(last, right, 3);
}

// The box of the dark pixels of `image` inside `area`; empty when there are none.
QRect darkBox(const QImage& image, const QRect& area)
{
    return test::inkBox(image, area, [](const QColor& c) { return qGray(c.rgb()) < 128; });
}

// A text on the printed page is as high and as wide, beside its line, as on the bitmap of the
// same picture at the page's scale: the printer's 1200 dots an inch do not resize it.
TEST_F(PrintedPage, TextHasTheSizeOfTheBitmapsTextAtThePagesScale)
{
    // 480 × 300 px: a line 400 px long and an 8-point text below it.
    RecordedPicture picture(QSize(480, 300));
    RecordingCanvas c(picture);
    c.moveTo(40, 50);
    c.lineTo(440, 50);
    c.setFontSize(8);
    c.textOut(40, 100, QStringLiteral("Brennweite 1000.00 mm"));
    const QRect lineArea(30, 40, 440, 20), textArea(30, 90, 440, 50);
    ASSERT_NO_FATAL_FAILURE(print(picture, picture.nominalSize()));

    // The picture fills the printable width: page pixels per picture pixel.
    const double s = printable().width() / 480;
    const QPoint origin = printable().topLeft().toPoint();
    // An area of the picture on the page or on the bitmap, whose origin is its top-left corner.
    const auto scaled = [s](const QRect& r, QPoint origin) {
        return QRect(origin + QPoint(qRound(r.left() * s), qRound(r.top() * s)),
                     QSize(qRound(r.width() * s), qRound(r.height() * s)));
    };
    const QImage bitmap = renderBitmap(picture, {QSize(qRound(480 * s), qRound(300 * s)), s, s});

    const QRect pageLine = darkBox(page, scaled(lineArea, origin));
    const QRect bitmapLine = darkBox(bitmap, scaled(lineArea, {}));
    ASSERT_FALSE(bitmapLine.isEmpty());
    // The pen, s pixels wide, reaches half its width beyond each end.
    EXPECT_NEAR(bitmapLine.width(), 401 * s, 2);
    EXPECT_NEAR(pageLine.width(), bitmapLine.width(), 3);

    const QRect pageText = darkBox(page, scaled(textArea, origin));
    const QRect bitmapText = darkBox(bitmap, scaled(textArea, {}));
    ASSERT_FALSE(bitmapText.isEmpty());
    // 8 points of the 96-dpi screen are 10 2/3 px: the text's ink is most of that high.
    EXPECT_GT(bitmapText.height(), 7 * s);
    EXPECT_LT(bitmapText.height(), 11 * s);
    EXPECT_NEAR(pageText.height(), bitmapText.height(), 3);
    EXPECT_NEAR(pageText.width(), bitmapText.width(), 0.03 * bitmapText.width() + 2);
    EXPECT_NEAR(pageText.left() - pageLine.left(), bitmapText.left() - bitmapLine.left(), 3);
}

// What a picture draws beyond its own area stays off the printed page, as it stays off the
// bitmap: a line from x = -960 to 2880 of a 1920 px picture spans only the printable width, and
// a line 20 px above the picture's top, inside the page's margin, leaves no mark.
TEST_F(PrintedPage, ShowsNothingBeyondThePicture)
{
    RecordedPicture picture(screen);
    RecordingCanvas c(picture);
    c.setPenColour(Qt::black);
    c.moveTo(-960, 100);
    c.lineTo(2880, 100);
    c.moveTo(-960, -20);
    c.lineTo(2880, -20);
    ASSERT_NO_FATAL_FAILURE(print(picture, screen));
    const QRectF paint = printable();
    // Everything dark on the page lies in the one line at y = 100 of 1920 px across the width.
    const QRect ink = darkBox(page, page.rect());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), paint.left(), 3);
    EXPECT_NEAR(ink.right(), paint.right(), 3);
    const double y = paint.top() + paint.width() * 100.0 / 1920;
    EXPECT_NEAR(ink.top(), y, 4);
    EXPECT_NEAR(ink.bottom(), y, 4);
}

} // namespace
} // namespace kv
