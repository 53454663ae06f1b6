// The commands "Export" and "Drucken": the chosen picture drawn at once, written as a bitmap or
// a metafile of the size its scale gives, or printed; and the cases where nothing is written.
#include "tests/gui/layout_fixture.h"

#include "forms/options_form.h"
#include "platform/radio_group.h"
#include "tests/platform/svg_readback.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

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
    // The width is 650 px times the zoom in percent: 650 × 2.5 = 1625.
    for (const auto& [zoom, width] : {std::pair{100.0, 650}, std::pair{250.0, 1625}}) {
        model().ExportZoom = zoom;
        // A separate file for each zoom, so the second round cannot read the result of the first.
        const QString path = file(zoom == 100 ? "layout100.emf" : "layout250.emf");
        dialogs.saveAnswers.push_back(path);
        choose(mainForm().Export1);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(dialogs.saveRequests.back().defaultSuffix, QStringLiteral("emf"));

        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        U_EMRHEADER header;
        const QByteArray bytes = in.readAll();
        // The size is checked before the copy, as memcpy would otherwise read past the end of a
        // short file.
        ASSERT_GE(bytes.size(), static_cast<qsizetype>(sizeof header));
        std::memcpy(&header, bytes.constData(), sizeof header);
        // The bounds of a metafile include their last pixel, so a right edge of 649 means a width
        // of 650.
        EXPECT_EQ(header.rclBounds.right + 1, width) << "zoom " << zoom;

        const Svg svg = readBackEmf(path);
        ASSERT_TRUE(svg.ok) << svg.error.toStdString();
        EXPECT_TRUE(svg.has(QStringLiteral("stroke=\"#008080\""))) << "the teal axis";
        // A is the arc command in the path data of an SVG.
        EXPECT_TRUE(svg.has(QStringLiteral(" A "))) << "the lens surfaces' arcs";
        EXPECT_TRUE(svg.has(QStringLiteral("stroke=\"#0000FF\""))) << "blue glass surfaces";
        EXPECT_TRUE(svg.has(QStringLiteral("<text"))) << "the text blocks";
        EXPECT_TRUE(svg.has(QStringLiteral("f: ") + mainForm().ValBrenn->text())) << "the focal length as the box shows it";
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
    // Queued once for both attempts: the first is refused before the dialog and leaves the answer
    // for the second.
    dialogs.saveAnswers = {file("spot.bmp")};
    choose(mainForm().Export1);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "no spots computed yet";
    EXPECT_TRUE(dialogs.saveRequests.empty());

    SpotWindow& spot = showSpots();
    ASSERT_TRUE(spot.spotsAktuell());
    // Removes the message of the refused attempt, so that the next check sees only the second
    // export.
    dialogs.messages.clear();
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests.front().proposedName, QStringLiteral("Spotcemented_doublet"));
    QImage bitmap;
    ASSERT_TRUE(bitmap.load(file("spot.bmp"), "BMP"));
    // The spot window's client area scaled to 600 px.
    EXPECT_EQ(bitmap.size(), QSize(600, qRound(spot.height() * 600.0 / spot.width())));
}

TEST_F(Export, PsfWindowAndPsfPictureOnlyWhileTheWindowShowsACurrentPsf)
{
    options().GraphChoice->setItemIndex(2);
    destination(options().BmpButton);
    // As with the spots, this answer survives the refused attempt and serves the export after the
    // windows are shown.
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
    EXPECT_EQ(bitmap.size(), QSize(600, qRound(351 * 600.0 / 638)));

    // The PSF picture alone: its 220 × 220 px at twice their size.
    options().GraphChoice->setItemIndex(3);
    // 440 / 220 = 2, a whole-number scale.
    destination(options().BmpButton, "440");
    dialogs.saveAnswers = {file("kestro.bmp")};
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    // The requests were not cleared since the export of the window, so this is the second one.
    ASSERT_EQ(dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(dialogs.saveRequests.back().proposedName, QStringLiteral("Kestrocemented_doublet"));
    ASSERT_TRUE(bitmap.load(file("kestro.bmp"), "BMP"));
    EXPECT_EQ(bitmap.size(), QSize(440, 440));
    // The disc lit about the middle, the corners black.
    int hellste = 0;
    // Searches the 80 × 80 px about the middle (220, 220) for the brightest grey value, so the
    // peak need not lie exactly in the centre.
    for (int y = 180; y < 260; ++y)
        for (int x = 180; x < 260; ++x) hellste = std::max(hellste, qGray(bitmap.pixel(x, y)));
    EXPECT_GT(hellste, 100);
    EXPECT_EQ(qGray(bitmap.pixel(5, 5)), 0);
    // 434 is 5 px from the last pixel, 439, just as the point before is 5 px from the first.
    EXPECT_EQ(qGray(bitmap.pixel(434, 434)), 0);

    // The window's picture as a metafile, with its icon and its thousands of arcs.
    options().GraphChoice->setItemIndex(2);
    destination(options().MetaButton);
    dialogs.saveAnswers = {file("psf.emf")};
    choose(mainForm().Export1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    QFile emf(file("psf.emf"));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    // A rough lower bound in bytes: a metafile holding little more than its header would be far
    // smaller.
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

} // namespace
} // namespace kv::test
