#pragma once
// A recorded picture leaves the program as a bitmap file, an enhanced-metafile file or a printed
// page; each way stretches the picture by its own scale.
#include "platform/recorded_picture.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <string>

class QPrinter;

namespace kv {

// What a picture is stretched onto: the size of the target and the picture's scale in x and y,
// so that its nominal size W × H covers round(W·sx) × round(H·sy) pixels.
struct PictureScale {
    QSize target;
    double sx = 1, sy = 1;
};

// The widest bitmap the export writes, in pixels.
inline constexpr int kMaxBitmapWidth = 20000;

// A bitmap `width` pixels wide for the window part `scaleBase` (a window's client area, or the
// 220 px square of the PSF picture): f = width / scaleBase's width, the bitmap
// round(scaleBase·f) and the picture stretched by round(W·f)/W, round(H·f)/H.
PictureScale bitmapScale(QSize nominal, QSize scaleBase, double width);
// A metafile whose picture is 650 px wide at zoom 100 %: g = 650/W · zoom/100.
PictureScale metafileScale(QSize nominal, double zoomPercent);
// A printed page: a picture of the screen's size fills the page width at zoom 100 %:
// p = page width / screen width, the picture stretched onto round(screen·p·zoom/100).
PictureScale printScale(QSize nominal, QSize screen, int pageWidth, double zoomPercent);

// The picture painted onto a white bitmap of the scale's target size.
QImage renderBitmap(const RecordedPicture& picture, const PictureScale& scale);
// Writes the bitmap as a BMP file; a file that cannot be written raises FileError naming it
// and the system's reason, and the old file stays.
void saveBitmapFile(const QString& path, const QImage& bitmap);
// Prints the picture on one page of `printer`, stretched by the scale and clipped to its target.
void printPicture(QPrinter& printer, const RecordedPicture& picture, const PictureScale& scale);

// The proposed file name: the picture's kind word followed by the system file's name without
// folder and extension ("Spot" and "/data/triplet.opt" give "Spottriplet").
QString proposedPictureName(const QString& word, const std::string& dateiName);

} // namespace kv
