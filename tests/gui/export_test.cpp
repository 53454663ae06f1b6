// The commands "Export" and "Drucken": the chosen picture drawn at once, written as a bitmap or
// a metafile of the size its scale gives, or printed; and the cases where nothing is written.
#include "tests/gui/layout_fixture.h"

#include "forms/options_form.h"
#include "platform/radio_group.h"
#include "tests/platform/pdf_readback.h"
#include "tests/platform/svg_readback.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

extern "C" {
#include <uemf.h>
}

namespace kv::test {
namespace {

// Exports and prints pictures through the menu and checks what reaches the disk. The fixture opens
// the doublet, fixes the client area and paints once; a test then sets the picture source and
// destination in the options, queues the answers for the dialogs and chooses the command.
// Afterwards it looks at the messages, the recorded dialog requests and the written file, which it
// reads back. In GraphChoice 0 is the layout, 1 the spot window, 2 the PSF window and 3 the PSF
// picture alone. Messages and requests add up within a test unless it clears them.
class Export : public LayoutTest {
protected:
    Export()
    {
        open(kDoubletFile);
        // A client area of 1200 × 800 px below the menu bar.
        const QSize client = mainWindow().client()->size();
        // resize sets the size of the whole window, so the missing part of the client area is
        // added to it. With a client area of 1000 × 700 px the window grows by 200 × 100 px.
        mainWindow().resize(mainWindow().width() + 1200 - client.width(), mainWindow().height() + 800 - client.height());
        // The window as the user sees it: painted once, its data boxes filled.
        paint();
    }

    // The spot window shown with its rays computed, and the PSF window shown with its PSF.
    SpotWindow& showSpots()
    {
        // The window must be shown and activated before its rays are computed; a test that exports
        // the spots relies on spotsAktuell() being true afterwards.
        SpotWindow& spot = *windows().SpotForm;
        spot.show();
        spot.FormActivate();
        spot.berechnen();
        return spot;
    }
    PsfWindow& showPsf()
    {
        // The tests call showSpots() before this. No computation is called here explicitly, unlike
        // for the spots.
        PsfWindow& psf = *windows().PSFForm;
        psf.show();
        psf.FormActivate();
        return psf;
    }

    // Only builds the path and creates nothing, so the tests can use QFile::exists to see whether
    // an export wrote the file.
    QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    // The width is passed as text, so that a test can also enter something that is no number. For
    // a metafile it does not set the size; ExportZoom does.
    void destination(QRadioButton* button, const char* width = "600")
    {
        button->setChecked(true);
        options().BreiteEdit->setText(local(width));
    }

    // Deletes the directory with its contents when the fixture is destroyed, so no file of one
    // test can satisfy a check in another.
    QTemporaryDir dir;
};

// Navy text, also where its edges blend into the button face; not blue, black or teal.
bool navy(const QColor& c)
{
    return c.blue() - c.red() >= 40 && c.blue() - c.green() >= 40 && c.blue() < 200;
}
// An area of a picture on an image that shows the picture at `scale` from `origin`.
QRect scaled(const QRect& r, double scale, QPoint origin = {})
{
    return {origin + QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
            QSize(qRound(r.width() * scale), qRound(r.height() * scale))};
}
// The longest horizontal line of `colour` that lies left of x = `rightOf`.
std::optional<LineOp> longestHorizontal(const RecordedPicture& picture, const QColor& colour, int rightOf)
{
    std::optional<LineOp> longest;
    for (const LineOp& l : opsIn<LineOp>(picture, colour))
        if (l.from.y() == l.to.y() && std::max(l.from.x(), l.to.x()) < rightOf &&
            (!longest || std::abs(l.to.x() - l.from.x()) > std::abs(longest->to.x() - longest->from.x())))
            longest = l;
    return longest;
}

TEST_F(Export, LayoutBitmapIsTheClientAreaScaledToTheWidth)
{
    // The sizes below rest on this: 600 / 1200 gives the scale 1/2, hence 800 / 2 = 400 px of
    // height.
    ASSERT_EQ(mainWindow().client()->size(), QSize(1200, 800));
    destination(options().BmpButton);
    dialogs.saveAnswers.push_back(file("layout.bmp"));
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    const FileDialogRequest& asked = dialogs.saveRequests.front();
    // A prefix for the chosen picture, followed by the name of the loaded system; the other
    // sources differ only in the prefix.
    EXPECT_EQ(asked.proposedName, QStringLiteral("Valincemented_doublet"));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("bmp"));
    EXPECT_EQ(asked.filter, QStringLiteral("Bitmap (*.bmp);;alle Dateien (*.*)"));
    // The flag must be down again once the command has returned.
    EXPECT_FALSE(model().LayoutExport);

    QImage bitmap;
    ASSERT_TRUE(bitmap.load(file("layout.bmp"), "BMP"));
    EXPECT_EQ(bitmap.size(), QSize(600, 400));
    // The picture at half scale: the teal axis of the picture runs along half its pixel row,
    // over half its length (where no ray crosses it).
    const RecordedPicture& picture = *mainWindow().layoutPicture();
    // The recorded operations keep the coordinates of the window at full size, so they have to be
    // halved before looking into the bitmap.
    const std::vector<LineOp> teals = opsIn<LineOp>(picture, kTeal);
    // Other teal lines may be present; the axis is taken to be the one with the greatest
    // horizontal extent. Without any teal line the result is end(), which the assertion below
    // catches before it is dereferenced.
    const auto longest = std::max_element(teals.begin(), teals.end(), [](const LineOp& l, const LineOp& r) {
        return std::abs(l.to.x() - l.from.x()) < std::abs(r.to.x() - r.from.x());
    });
    ASSERT_NE(longest, teals.end());
    const LineOp& a = *longest;
    ASSERT_EQ(a.from.y(), a.to.y()) << "the axis is horizontal";
    // Keeps the threshold below meaningful: with a very short line a few teal pixels would be
    // enough.
    ASSERT_GT(std::abs(a.to.x() - a.from.x()), 100);
    int teal = 0;
    // An axis from x = 100 to 1100 at y = 400 is searched at x = 50 to 549 in row 200. Of these
    // 500 pixels more than 1000 / 4 = 250 must be teal.
    for (int x = std::min(a.from.x(), a.to.x()) / 2; x < std::max(a.from.x(), a.to.x()) / 2; ++x)
        teal += bitmap.pixelColor(x, a.from.y() / 2) == kTeal;
    EXPECT_GT(teal, std::abs(a.to.x() - a.from.x()) / 4);
}

TEST_F(Export, MetafileIs650PixelsWideAtZoom100And1625At250AndReadsBack)
{
    destination(options().MetaButton);
    for (const auto& [zoom, width] : {std::pair{100.0, 650}, std::pair{250.0, 1625}}) {
        model().ExportZoom = zoom;
        const QString path = file(zoom == 100 ? "layout100.emf" : "layout250.emf");
        dialogs.saveAnswers.push_back(path);
        choose(mainForm().Export1);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(dialogs.saveRequests.back().defaultSuffix, QStringLiteral("emf"));

        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        U_EMRHEADER header;
        const QByteArray bytes = in.readAll();
        ASSERT_GE(bytes.size(), static_cast<qsizetype>(sizeof header));
        std::memcpy(&header, bytes.constData(), sizeof header);
        EXPECT_EQ(header.rclBounds.right + 1, width) << "zoom " << zoom;
        // g = 650/W·zoom/100 of the screen's size, which the picture reports as its own.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const double g = 650.0 / screen.width() * zoom / 100;
        EXPECT_EQ(header.rclBounds.bottom + 1, qRound(screen.height() * g)) << "zoom " << zoom;

        const Svg svg = readBackEmf(path);
        ASSERT_TRUE(svg.ok) << svg.error.toStdString();
        EXPECT_TRUE(svg.has(QStringLiteral("stroke=\"#008080\""))) << "the teal axis";
        EXPECT_TRUE(svg.has(QStringLiteral(" A "))) << "the lens surfaces' arcs";
        EXPECT_TRUE(svg.has(QStringLiteral("stroke=\"#0000FF\""))) << "blue glass surfaces";
        EXPECT_TRUE(svg.has(QStringLiteral("<text"))) << "the text blocks";
        EXPECT_TRUE(svg.has(QStringLiteral("f: ") + mainForm().ValBrenn->text())) << "the focal length as the box shows it";
        // The content at the same scale: the longest horizontal segment of the teal axis.
        const std::optional<LineOp> axis = longestHorizontal(*mainWindow().layoutPicture(), kTeal, screen.width());
        ASSERT_TRUE(axis);
        const auto at = [g](int v) { return QString::number(std::nearbyint(v * g), 'f', 4); };
        const QString line = QStringLiteral("M %1,%2 L %3,%4 ")
                                 .arg(at(axis->from.x()), at(axis->from.y()), at(axis->to.x()), at(axis->to.y()));
        EXPECT_TRUE(svg.has(line + QStringLiteral("\" stroke=\"#008080\""))) << line.toStdString() << " zoom " << zoom;
    }
}

TEST_F(Export, PrintingWritesOnePageOnlyWhenTheDialogIsConfirmed)
{
    dialogs.printFile = file("page.pdf");
    // The dialog is refused at first: the request is counted, but no file may appear.
    dialogs.printAnswers = {false};
    choose(mainForm().Drucken1);
    EXPECT_EQ(dialogs.printRequests, 1);
    EXPECT_FALSE(QFile::exists(dialogs.printFile));

    dialogs.printAnswers = {true};
    choose(mainForm().Drucken1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    QFile pdf(dialogs.printFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The line end in the pattern keeps "/Type /Pages", the node of the page tree, from being
    // counted as a page. Both kinds of line end are tried.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1) << "one page";
}

TEST_F(Export, EveryPrintStartsFromThePrinterTheLastConfirmedDialogLeft)
{
    dialogs.printFile = file("first.pdf");
    dialogs.printAnswers = {true, false};
    choose(mainForm().Drucken1);
    choose(mainForm().Drucken1);
    dialogs.printFile = file("third.pdf");
    dialogs.printAnswers = {true};
    choose(mainForm().Drucken1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    ASSERT_EQ(dialogs.printersShown.size(), 3u);
    EXPECT_TRUE(dialogs.printersShown[0].fileBefore.isEmpty()) << "the first print starts from the default printer";
    // The file chosen in the first dialog stays through the cancelled second one.
    EXPECT_EQ(dialogs.printersShown[1].fileBefore, file("first.pdf"));
    EXPECT_EQ(dialogs.printersShown[2].fileBefore, file("first.pdf"));
    EXPECT_TRUE(QFile::exists(file("first.pdf")));
    EXPECT_TRUE(QFile::exists(file("third.pdf")));
}

// The printed page, rendered back, against the bitmap of the same picture: the window title's
// text and a plot's axis stand on the page as on the bitmap, at the page's scale.
TEST_F(Export, PrintedLayoutShowsTextsAndLinesAsTheBitmapDoesAtThePagesScale)
{
    // The bitmap at twice the picture's scale: the client area is 1200 px wide.
    destination(options().BmpButton, "2400");
    dialogs.saveAnswers.push_back(file("layout.bmp"));
    choose(mainForm().Export1);
    QImage bitmap;
    ASSERT_TRUE(bitmap.load(file("layout.bmp"), "BMP"));
    const double bitmapScale = 2;

    dialogs.printFile = file("layout.pdf");
    dialogs.printAnswers = {true};
    choose(mainForm().Drucken1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    constexpr int dpi = 150;
    const RenderedPage page = renderPdfPage(dialogs.printFile, dpi);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    // The screen's width fills the printable width of the page at zoom 100.
    const QRectF printable = dialogs.printersShown.back().pageLayout.paintRect(QPageLayout::Point);
    const int screenWidth = QGuiApplication::primaryScreen()->size().width();
    const double pageScale = printable.width() * dpi / 72 / screenWidth;
    const QPoint origin = (printable.topLeft() * dpi / 72).toPoint();
    const double k = pageScale / bitmapScale;

    // The LA plot's horizontal axis, 100 px long on the base line, in the grey or white it has.
    const std::vector<LineOp> lines = opsOf<LineOp>(*mainWindow().layoutPicture());
    const auto plotAxis = std::find_if(lines.begin(), lines.end(), [this](const LineOp& l) {
        return l.from == QPoint(210, baseLine()) && l.to == QPoint(310, baseLine());
    });
    ASSERT_NE(plotAxis, lines.end());
    const QColor axisColour = plotAxis->pen.colour;
    const auto axisInk = [&axisColour](const QColor& c) {
        return std::abs(c.red() - axisColour.red()) <= 8 && std::abs(c.green() - axisColour.green()) <= 8 &&
               std::abs(c.blue() - axisColour.blue()) <= 8;
    };
    const QRect axisArea(205, baseLine() - 3, 110, 4);
    const QRect bitmapAxis = inkBox(bitmap, scaled(axisArea, bitmapScale), axisInk);
    const QRect pageAxis = inkBox(page.image, scaled(axisArea, pageScale, origin), axisInk);
    EXPECT_NEAR(bitmapAxis.width(), 100 * bitmapScale, 3);
    EXPECT_NEAR(pageAxis.width(), 100 * pageScale, 3);

    // The window title at (45, 648), the only navy text of its rows.
    const QRect titleArea(45, 640, 520, 40);
    const QRect bitmapTitle = inkBox(bitmap, scaled(titleArea, bitmapScale), navy);
    const QRect pageTitle = inkBox(page.image, scaled(titleArea, pageScale, origin), navy);
    ASSERT_FALSE(bitmapTitle.isEmpty());
    ASSERT_FALSE(pageTitle.isEmpty());
    EXPECT_NEAR(pageTitle.height(), bitmapTitle.height() * k, 2 + 0.1 * bitmapTitle.height() * k);
    EXPECT_NEAR(pageTitle.width(), bitmapTitle.width() * k, 2 + 0.05 * bitmapTitle.width() * k);
}

TEST_F(Export, NothingIsWrittenWhereThereIsNothingToWrite)
{
    struct Case {
        const char* what;
        QRadioButton* button;
        const char* width;
        // 0 stands for the surface count of the loaded file.
        int surfaces;
        int source;
    };
    const Case cases[] = {
        {"destination printer", options().PrinterButton, "600", 0, 0},
        {"bitmap width 0", options().BmpButton, "0", 0, 0},
        {"bitmap width 20001", options().BmpButton, "20001", 0, 0},
        {"bitmap width not a number", options().BmpButton, "abc", 0, 0},
        {"100 surfaces", options().BmpButton, "600", 100, 0},
    };
    const int anzFl = model().AnzFl;
    for (const Case& c : cases) {
        // Cleared in each round, so that the one message expected below belongs to this case.
        dialogs.messages.clear();
        dialogs.saveRequests.clear();
        destination(c.button, c.width);
        // Only the count is raised to 100 and no surface data is added, so the command has to
        // refuse before it draws anything.
        model().AnzFl = c.surfaces ? c.surfaces : anzFl;
        options().GraphChoice->setItemIndex(c.source);
        // Assigned rather than appended, since a refused export leaves its answer unused and the
        // answers would pile up.
        dialogs.saveAnswers = {file("never.bmp")};
        choose(mainForm().Export1);
        EXPECT_EQ(dialogs.messages.size(), 1u) << c.what;
        // The refusal comes before the save dialog, so the user is not asked for a name in vain.
        EXPECT_TRUE(dialogs.saveRequests.empty()) << c.what;
        EXPECT_FALSE(QFile::exists(file("never.bmp"))) << c.what;
    }
    // The real count must be back before the export below, which is expected to succeed.
    model().AnzFl = anzFl;

    // Bitmap widths from 1 to 20000 px are taken.
    destination(options().BmpButton, "1");
    dialogs.messages.clear();
    dialogs.saveAnswers = {file("one.bmp")};
    choose(mainForm().Export1);
    EXPECT_TRUE(dialogs.messages.empty());
    QImage one;
    ASSERT_TRUE(one.load(file("one.bmp"), "BMP"));
    // At this width the height would be 800 / 1200, about 0.67 px. The file still loads, so it has
    // at least one row.
    EXPECT_EQ(one.width(), 1);
}

TEST_F(Export, SpotWindowPictureOnlyWhileItsRaysAreThoseOfTheSystem)
{
    options().GraphChoice->setItemIndex(1);
    destination(options().BmpButton);
    dialogs.saveAnswers = {file("spot.bmp")};
    choose(mainForm().Export1);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "no spots computed yet";
    EXPECT_TRUE(dialogs.saveRequests.empty());

    SpotWindow& spot = showSpots();
    ASSERT_TRUE(spot.spotsAktuell());
    dialogs.messages.clear();
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests.front().proposedName, QStringLiteral("Spotcemented_doublet"));
    QImage bitmap;
    ASSERT_TRUE(bitmap.load(file("spot.bmp"), "BMP"));
    // The spot window's client area scaled to 600 px.
    const double f = 600.0 / spot.width();
    EXPECT_EQ(bitmap.size(), QSize(600, qRound(spot.height() * f)));
    // What it shows at that scale: the field map's horizontal centre line, black from x = 275 to
    // 475 at y = 175, and the axis spot's pixels about its centre (120, 100).
    const int row = qRound(175 * f);
    int black = 0;
    for (int x = qRound(275 * f); x < qRound(475 * f); ++x)
        black += bitmap.pixelColor(x, row) == QColor(Qt::black);
    EXPECT_GT(black, 0.8 * 200 * f);
    const auto spotPixel = [](const QColor& c) {
        return c == QColor(0xFF, 0, 0) || c == QColor(0, 0, 0xFF) || c == QColor(0, 0xBF, 0);
    };
    const QRect axisSpot = inkBox(bitmap, scaled(QRect(80, 60, 80, 80), f), spotPixel);
    ASSERT_FALSE(axisSpot.isEmpty());
    EXPECT_NEAR(axisSpot.center().x(), 120 * f, 3);
    EXPECT_NEAR(axisSpot.center().y(), 100 * f, 3);
}

TEST_F(Export, PsfWindowAndPsfPictureOnlyWhileTheWindowShowsACurrentPsf)
{
    options().GraphChoice->setItemIndex(2);
    destination(options().BmpButton);
    dialogs.saveAnswers = {file("psf.bmp")};
    choose(mainForm().Export1);
    ASSERT_EQ(dialogs.messages.size(), 1u) << "the window is not open";
    EXPECT_TRUE(dialogs.saveRequests.empty());

    showSpots();
    showPsf();
    dialogs.messages.clear();
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests.front().proposedName, QStringLiteral("PSFcemented_doublet"));
    QImage bitmap;
    ASSERT_TRUE(bitmap.load(file("psf.bmp"), "BMP"));
    // The window's client area, 638 × 351, scaled to 600 px.
    const double f = 600.0 / 638;
    EXPECT_EQ(bitmap.size(), QSize(600, qRound(351 * f)));
    // What it shows at that scale: the purple rim of the actual disc from x = 0 to 220 about
    // (110, 120), the button face outside it, and both PSF peaks lit, at (110, 120) and (530, 120).
    const auto purple = [](const QColor& c) { return c == QColor(0x80, 0, 0x80); };
    const QRect rim = inkBox(bitmap, scaled(QRect(0, 0, 240, 240), f), purple);
    EXPECT_NEAR(rim.left(), 0, 1);
    EXPECT_NEAR(rim.right(), 220 * f, 2);
    EXPECT_NEAR(rim.top(), 10 * f, 2);
    EXPECT_NEAR(rim.bottom(), 230 * f, 2);
    EXPECT_EQ(bitmap.pixelColor(qRound(110 * f), 2), kButtonFace);
    EXPECT_GT(qGray(bitmap.pixel(qRound(110 * f), qRound(120 * f))), 100);
    EXPECT_GT(qGray(bitmap.pixel(qRound(530 * f), qRound(120 * f))), 100);

    // The PSF picture alone: its 220 × 220 px at twice their size.
    options().GraphChoice->setItemIndex(3);
    destination(options().BmpButton, "440");
    dialogs.saveAnswers = {file("kestro.bmp")};
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    ASSERT_EQ(dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(dialogs.saveRequests.back().proposedName, QStringLiteral("Kestrocemented_doublet"));
    ASSERT_TRUE(bitmap.load(file("kestro.bmp"), "BMP"));
    EXPECT_EQ(bitmap.size(), QSize(440, 440));
    // The disc lit about the middle, the corners black.
    int hellste = 0;
    for (int y = 180; y < 260; ++y)
        for (int x = 180; x < 260; ++x) hellste = std::max(hellste, qGray(bitmap.pixel(x, y)));
    EXPECT_GT(hellste, 100);
    EXPECT_EQ(qGray(bitmap.pixel(5, 5)), 0);
    EXPECT_EQ(qGray(bitmap.pixel(434, 434)), 0);

    // The window's picture as a metafile, with its icon and its thousands of arcs.
    options().GraphChoice->setItemIndex(2);
    destination(options().MetaButton);
    dialogs.saveAnswers = {file("psf.emf")};
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    QFile emf(file("psf.emf"));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    EXPECT_GT(emf.size(), 10000);
}

TEST_F(Export, PsfPictureAt600PixelsAndNothingFromAHiddenPsfWindow)
{
    showSpots();
    PsfWindow& psf = showPsf();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    // f = 600/220: the square picture 600 px on each side.
    options().GraphChoice->setItemIndex(3);
    destination(options().BmpButton, "600");
    dialogs.saveAnswers = {file("psf600.bmp")};
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    QImage bitmap;
    ASSERT_TRUE(bitmap.load(file("psf600.bmp"), "BMP"));
    // 220 × 600 / 220 has to give exactly 600, although the scale of about 2.727 is no whole
    // number; rounding down a slightly smaller product would give 599.
    EXPECT_EQ(bitmap.size(), QSize(600, 600));

    // A hidden PSF window draws nothing: the user is told and nothing is written or printed.
    psf.hide();
    dialogs.saveAnswers = {file("hidden.bmp")};
    // The export above has already made a request, so the count is remembered and compared instead
    // of expecting an empty list.
    const std::size_t asked = dialogs.saveRequests.size();
    choose(mainForm().Export1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests.size(), asked);
    EXPECT_FALSE(QFile::exists(file("hidden.bmp")));
    dialogs.printAnswers = {true};
    dialogs.printFile = file("hidden.pdf");
    choose(mainForm().Drucken1);
    // The messages are not cleared in between: one from the export and one from the print command.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    // A confirming answer is waiting, so the missing request shows that the command stopped before
    // the dialog and not at a refusal in it.
    EXPECT_EQ(dialogs.printRequests, 0) << "no print dialog without a picture";
    EXPECT_FALSE(QFile::exists(file("hidden.pdf")));
}

// The two window pictures write their numbers with a decimal point whatever the user's
// separator, while the windows show the user's; this suite runs under a German locale too.
class ExportPictureNumbers : public Export {};

TEST_F(ExportPictureNumbers, BothPicturesWriteADecimalPointAndTheWindowsTheUsersSeparator)
{
    SpotWindow& spot = showSpots();
    PsfWindow& psf = showPsf();
    const RecordedPicture* spotPicture = spot.drawExportPicture();
    const RecordedPicture* psfPicture = psf.drawExportPicture(false);
    ASSERT_TRUE(spotPicture) << spot.exportMissingReason().toStdString();
    ASSERT_TRUE(psfPicture) << psf.exportMissingReason().toStdString();
    RecordedPicture spotWindow(QSize(1, 1)), psfWindow(QSize(1, 1));
    RecordingCanvas spotCanvas(spotWindow), psfCanvas(psfWindow);
    spot.zeichne(spotCanvas);
    psf.paintWindow(psfCanvas);

    const QString user = QRegularExpression::escape(QString(QLocale().decimalPoint()));
    struct Case {
        const char* what;
        const RecordedPicture& picture;
        QString number; // the text of the figure, with the separator it must have
    };
    const Case cases[] = {
        {"spot picture", *spotPicture, QStringLiteral(R"(^Brennweite: +\d+\.\d\dmm)")},
        {"spot picture", *spotPicture, QStringLiteral(R"(^Gauß-Defokus : +-?\d+\.\d{3} mm)")},
        {"PSF picture", *psfPicture, QStringLiteral(R"(^E0: +\d\.\d{3}$)")},
        {"PSF picture", *psfPicture, QStringLiteral(R"(^Strehl: *\d\.\d{3}$)")},
        {"spot window", spotWindow, QStringLiteral(R"(^Brennweite: +\d+)") + user + QStringLiteral(R"(\d\dmm)")},
        {"PSF window", psfWindow, QStringLiteral(R"(^E0: \d)") + user + QStringLiteral(R"(\d{3}$)")},
    };
    for (const Case& c : cases) {
        const QRegularExpression number(c.number);
        int found = 0;
        for (const TextOp& t : opsOf<TextOp>(c.picture)) found += number.match(t.text).hasMatch();
        EXPECT_GT(found, 0) << c.what << ": " << c.number.toStdString();
    }
    // No number of either picture has a decimal comma.
    const QRegularExpression comma(QStringLiteral(R"(\d,\d)"));
    for (const RecordedPicture* picture : {spotPicture, psfPicture})
        for (const TextOp& t : opsOf<TextOp>(*picture))
            EXPECT_FALSE(comma.match(t.text).hasMatch()) << t.text.toStdString();
}

} // namespace
} // namespace kv::test
