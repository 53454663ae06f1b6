#include "platform/picture_export.h"

#include "engine/base/checked.h"
#include "engine/base/errors.h"
#include "platform/model_text.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

namespace kv {

namespace {

// The picture's nominal size stretched to cover `covered` pixels, on a target of `target`.
PictureScale covering(QSize nominal, QSize target, QSize covered)
{
    // Each direction has its own factor because each size was rounded by itself: 300 x 200
    // covering 401 x 267 gives sx = 1.3367 and sy = 1.335.
    return {target, static_cast<double>(div(static_cast<Real>(covered.width()), nominal.width())),
            static_cast<double>(div(static_cast<Real>(covered.height()), nominal.height()))};
}

// The nominal size times f, rounded to pixels.
QSize times(QSize size, Real f) { return {roundToInt(size.width() * f), roundToInt(size.height() * f)}; }

} // namespace

PictureScale bitmapScale(QSize nominal, QSize scaleBase, double width)
{
    const Real f = div(static_cast<Real>(width), scaleBase.width());
    // Target and picture share f but not their size: nominal 400 x 300 and base 200 x 100 at width
    // 400 give f = 2, a 400 x 200 bitmap and a picture of 800 x 600, of which the bitmap holds
    // only a part.
    return covering(nominal, times(scaleBase, f), times(nominal, f));
}

PictureScale metafileScale(QSize nominal, double zoomPercent)
{
    const Real g = div(650.0L, nominal.width()) * zoomPercent / 100;
    const QSize size = times(nominal, g);
    return covering(nominal, size, size);
}

PictureScale printScale(QSize nominal, QSize screen, int pageWidth, double zoomPercent)
{
    const Real p = div(static_cast<Real>(pageWidth), screen.width());
    // With a page 4800 wide, a screen 1920 wide and zoom 50, p is 2.5 and the picture covers 2400
    // pixels in width, whatever its nominal size.
    const QSize size = times(screen, p * zoomPercent / 100);
    return covering(nominal, size, size);
}

QImage renderBitmap(const RecordedPicture& picture, const PictureScale& scale)
{
    QImage bitmap(scale.target, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    picture.replay(painter, scale.sx, scale.sy);
    return bitmap;
}

void saveBitmapFile(const QString& path, const QImage& bitmap)
{
    QSaveFile file(path);
    // The chain stops at the first failure. QSaveFile replaces the target only in commit, so an
    // earlier failure leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || !bitmap.save(&file, "BMP") || !file.commit())
        throw FileError("Datei kann nicht geschrieben werden: " + toFileName(path) + " (" +
                        file.errorString().toStdString() + ")");
}

void printPicture(QPrinter& printer, const RecordedPicture& picture, const PictureScale& scale)
{
    QPainter painter;
    if (!painter.begin(&printer)) throw FileError("Der Drucker kann nicht beginnen: " + printer.printerName().toStdString());
    // What the picture draws beyond its area stays off the page, as it stays off a bitmap.
    painter.setClipRect(QRect(QPoint(0, 0), scale.target));
    picture.replay(painter, scale.sx, scale.sy);
    if (!painter.end()) throw FileError("Der Druck ist fehlgeschlagen: " + printer.printerName().toStdString());
}

QString proposedPictureName(const QString& word, const std::string& dateiName)
{
    return word + QFileInfo(fromFileName(dateiName)).completeBaseName();
}

} // namespace kv
