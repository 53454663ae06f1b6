#pragma once
// A recorded picture: the display list of a paint with its nominal size, replayed onto any
// painter at a scale (the screen, a bitmap, a printer page, a test's image).
#include "platform/canvas.h"

#include <QSize>

#include <vector>

class QPainter;

namespace kv {

class RecordedPicture {
public:
    // A picture recorded without a size of its own reports the screen's size.
    RecordedPicture();
    explicit RecordedPicture(QSize nominalSize) : nominalSize_(nominalSize) {}

    QSize nominalSize() const { return nominalSize_; }
    const std::vector<CanvasOp>& ops() const { return ops_; }
    void append(CanvasOp op) { ops_.push_back(std::move(op)); }

    // Paints every operation with its coordinates multiplied by (sx, sy) and rounded half to
    // even; pens, fonts and images scale with it.
    void replay(QPainter& painter, double sx, double sy) const;

private:
    QSize nominalSize_;
    std::vector<CanvasOp> ops_;
};

// The operation as it is drawn at scale (sx, sy).
CanvasOp scaledOp(const CanvasOp& op, double sx, double sy);

// A canvas that records into a picture instead of drawing.
class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(RecordedPicture& picture) : picture_(picture) {}

protected:
    void emitOp(CanvasOp op) override { picture_.append(std::move(op)); }

private:
    RecordedPicture& picture_;
};

} // namespace kv
