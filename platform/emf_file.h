#pragma once
// Enhanced-metafile files written from a recorded picture: every canvas operation becomes the
// matching GDI record (move and line, arc, ellipse, rectangle, text with its font and opaque
// background, pixel, bitmap), in pixel units.
#include "platform/recorded_picture.h"

#include <QSize>
#include <QString>

namespace kv {

// Writes `picture`, stretched by (sx, sy), as an enhanced metafile of `size` pixels to `path`.
// A file that cannot be written raises FileError naming it and the system's reason.
void writeEmfFile(const QString& path, const RecordedPicture& picture, double sx, double sy, QSize size);

} // namespace kv
