// Enhanced-metafile files: the header's totals and size, and the drawing read back by an
// independent reader (emf2svg-conv) with every coordinate scaled.
#include "platform/emf_file.h"

#include "engine/base/errors.h"
#include "tests/platform/svg_readback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

extern "C" {
#include <uemf.h>
}

namespace kv {
namespace {

// A small layout-like picture of 400 × 300 px: a red axis, a blue arc, a filled ellipse and
// rectangle, a text with an umlaut.
RecordedPicture samplePicture()
{
    RecordedPicture picture(QSize(400, 300));
    RecordingCanvas c(picture);
    c.setPenColour(Qt::red);
    c.moveTo(10, 10);
    c.lineTo(200, 10);
    c.setPenColour(Qt::blue);
    c.arc(50, 50, 150, 150, 150, 100, 50, 100); // the upper half of a circle of radius 50
    c.setBrushColour(Qt::yellow);
    c.ellipse(200, 50, 260, 110);
    c.rectangle(10, 200, 60, 250);
    c.setBrushColour(QColor(0xF0, 0xF0, 0xF0));
    c.textOut(20, 150, QStringLiteral("Brennweite grün"));
    return picture;
}

class EmfFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
};

TEST_F(EmfFile, HeaderCountsEveryRecordAndGivesThePictureSize)
{
    const QString file = path("picture.emf");
    writeEmfFile(file, samplePicture(), 1.625, 1.625, QSize(650, 488));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    ASSERT_GE(bytes.size(), static_cast<qsizetype>(sizeof(U_EMRHEADER)));
    U_EMRHEADER header;
    std::memcpy(&header, bytes.constData(), sizeof header);
    EXPECT_EQ(header.emr.iType, static_cast<uint32_t>(U_EMR_HEADER));
    EXPECT_EQ(header.dSignature, static_cast<uint32_t>(U_ENHMETA_SIGNATURE));
    EXPECT_EQ(header.nBytes, static_cast<uint32_t>(bytes.size()));
    // Bounds are inclusive device pixels: 650 px wide, 488 high.
    EXPECT_EQ(header.rclBounds.right - header.rclBounds.left + 1, 650);
    EXPECT_EQ(header.rclBounds.bottom - header.rclBounds.top + 1, 488);

    // Walk the records: their count and sizes add up, and the last one ends the file.
    uint32_t records = 0;
    qsizetype at = 0;
    uint32_t lastType = 0;
    while (at < bytes.size()) {
        U_EMR emr;
        std::memcpy(&emr, bytes.constData() + at, sizeof emr);
        ASSERT_GT(emr.nSize, 0u);
        at += emr.nSize;
        lastType = emr.iType;
        ++records;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(records, header.nRecords);
    EXPECT_EQ(lastType, static_cast<uint32_t>(U_EMR_EOF));
}

TEST_F(EmfFile, ReadBackShowsLinesArcsShapesAndTextsAtScale)
{
    const QString file = path("picture.emf");
    writeEmfFile(file, samplePicture(), 2.5, 2.5, QSize(1000, 750));
    const test::Svg svg = test::readBackEmf(file);
    ASSERT_TRUE(svg.ok) << svg.error.toStdString();

    // The red axis from (10, 10) to (200, 10), times 2.5.
    EXPECT_TRUE(svg.has(QStringLiteral(R"(M 25.0000,25.0000 L 500.0000,25.0000 " stroke="#FF0000")"))) << svg.text.toStdString();
    // The arc of radius 50 × 2.5 from the right end (375, 250) counter-clockwise to the left end.
    EXPECT_TRUE(svg.has(QStringLiteral("M 375.0000,250.0000 A 125.0000,125.0000 0 0 0 125.0000,250.0000")))
        << svg.text.toStdString();
    EXPECT_TRUE(svg.has(QStringLiteral(R"(<ellipse cx="575.0000" cy="200.0000" rx="75.0000" ry="75.0000"  fill="#FFFF00")")));
    EXPECT_TRUE(svg.has(QStringLiteral(R"(<rect x="25.0000" y="500.0000" width="125.0000" height="125.0000"  fill="#FFFF00")")));
    EXPECT_TRUE(svg.has(QStringLiteral("x=\"50.0000\"")));
    EXPECT_TRUE(svg.has(QStringLiteral("Brennweite grün")));
}

TEST_F(EmfFile, UnwritableFolderRaisesAFileErrorNamingTheFileAndLeavesNothing)
{
    const QString file = path("missing-folder/picture.emf");
    try {
        writeEmfFile(file, samplePicture(), 1, 1, QSize(400, 300));
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.toStdString()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace kv
