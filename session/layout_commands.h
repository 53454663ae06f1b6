#pragma once
// The commands of the layout on the main window: what its paint computes before it draws and
// the layout picture's request, the selection by a press, the pan, the measuring points and the
// magnifier, the step edits of the selection, "Normieren", and the position tolerances.
#include "engine/layout/layout_stages.h"

#include <optional>

namespace kv {

class Session;

// A field of the tolerance box: the axial shift, the two decentres and the tilt.
enum class ToleranceField { Dx, Dy, Dz, Dw };

class LayoutCommands {
public:
    explicit LayoutCommands(Session& session) : s_(session) {}

    // What a paint of the layout onto `ziel` computes before it draws, over a client area of
    // height `clientHeight`: NormFaktor from the design mode, then the stages.
    LayoutVorlauf paintStages(LayoutZiel ziel, const LayoutBedienung& bedienung, int clientHeight);
    // The layout picture is asked of the next paint; recorded, however that ended.
    void requestPicture();
    void pictureDone();

    // A left press at client pixel (x, y): the hit test selects what lies there; a surface or
    // group hit takes the tolerances again, and the selection box shows the new selection.
    // Returns whether the press hit an item.
    bool press(int x, int y);
    // The release of a press: the layout pans by (dx, dy), a measuring point is set at
    // `messpunkt` when one is given, and the main window is repainted.
    struct Pixel {
        int x = 0, y = 0;
    };
    void release(int dx, int dy, std::optional<Pixel> messpunkt);
    // The right button: the magnifier on or off.
    void toggleMagnifier();

    // The selection box's arrows: one value step up or down, one position step (d = +1 right,
    // -1 left).
    void stepValue(bool up);
    void stepPosition(int d);
    // "Normieren": the system scaled to the focal length 1.
    void normalise();

    // "Toleranzanalyse": every tolerance and box value back to zero.
    void resetTolerances();
    // The tolerance box was shown or hidden; hidden, the system without tolerances is marked
    // changed and the main and spot windows repainted.
    void toleranceBoxShown(bool shown);
    // A typed tolerance: the system must still compute, paint and save with it, or the check's
    // failure is raised and nothing changes; then it is applied and the main and spot windows
    // repainted.
    void setTolerance(ToleranceField field, double value);

private:
    // The selected value in the selection box, when the selection has one.
    void showSelectedValue();
    void systemChanged();

    Session& s_;
};

} // namespace kv
