// A system file with absurd texts: a title and an author of ten million characters and a
// description of a hundred thousand lines, one of them ten million characters long. The
// windows hold and draw only what can show.
#include "tests/gui/layout_fixture.h"

#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

namespace kv::test {
namespace {

constexpr int kLong = 10'000'000;

class LayoutLongTexts : public LayoutTest {
protected:
    LayoutLongTexts()
    {
        QFile in(kDoubletFile);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        const QByteArray title = bytes.left(bytes.indexOf("\r\n"));
        bytes.replace(0, title.size(), QByteArray(kLong, 'W'));
        const int author = bytes.indexOf("\r\n") + 2;
        bytes.replace(author, bytes.indexOf("\r\n", author) - author, QByteArray(kLong, 'a'));
        for (int k = 0; k < 100000; ++k) bytes += "Zeile\r\n";
        bytes += QByteArray(kLong, 'b') + "\r\n";
        name_ = temp_.filePath(QStringLiteral("long_texts.opt"));
        QFile out(name_);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QTemporaryDir temp_;
    QString name_;
};

// The captions of the system box hold what the box shows: enough to fill it, no more than a
// character per pixel of it.
TEST_F(LayoutLongTexts, TheSystemBoxHoldsWhatItShows)
{
    open(name_);
    ASSERT_EQ(model().SysTitel.size(), static_cast<std::size_t>(kLong));
    for (const QLabel* label : {mainForm().SystCaption, mainForm().SystAuthor}) {
        const int shown = mainForm().CaptionBox->width() - label->x();
        EXPECT_EQ(label->text().size(), shown) << label->objectName().toStdString();
        EXPECT_GE(QFontMetrics(label->font()).horizontalAdvance(label->text()), shown);
        EXPECT_GE(label->width(), shown);
    }
    EXPECT_TRUE(mainForm().SystCaption->text().startsWith(QStringLiteral("WWWW")));
}

// The layout picture draws the title, the author and each description line only as far as the
// client area reaches, and only the description lines that reach into it.
TEST_F(LayoutLongTexts, ThePictureDrawsWhatFitsTheClientArea)
{
    open(name_);
    paintRequestingThePicture();
    const RecordedPicture& picture = *mainWindow().layoutPicture();
    const int width = mainWindow().client()->width();
    const std::vector<TextOp> texts = opsOf<TextOp>(picture);
    int description = 0;
    bool title = false, author = false, longLine = false;
    for (const TextOp& t : texts) {
        if (t.at == QPoint(20, 20) || t.at == QPoint(20, 40) || t.at.x() == 580) {
            EXPECT_LE(t.text.size(), width - t.at.x()) << t.at.x() << "," << t.at.y();
        }
        if (t.at == QPoint(20, 20)) title = t.text == QString(width - 20, QLatin1Char('W'));
        if (t.at == QPoint(20, 40)) author = t.text == QString(width - 20, QLatin1Char('a'));
        if (t.at.x() == 580) {
            ++description;
            if (t.text.startsWith(QLatin1Char('b'))) longLine = t.text.size() == width - 580 && t.at.y() == 623;
        }
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(author);
    EXPECT_TRUE(longLine);
    EXPECT_EQ(description, 34); // lines at 643, 623, ..., -17
}

} // namespace
} // namespace kv::test
