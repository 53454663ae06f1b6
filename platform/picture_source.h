#pragma once
// A window whose picture the export and print commands take: drawn anew at once, with the part
// of the window whose size an exported bitmap is scaled from.
#include "platform/recorded_picture.h"

#include <QSize>
#include <QString>

namespace kv {

class PictureSource {
public:
    virtual ~PictureSource() = default;

    // The part of the window whose size a bitmap is scaled from.
    virtual QSize scaleBase() = 0;
    // The picture, drawn now; null when the window draws none now.
    virtual const RecordedPicture* draw() = 0;
    // Why the last draw gave no picture, for the user.
    virtual QString missingReason() = 0;
};

} // namespace kv
