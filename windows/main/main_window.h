#pragma once
// The main window: menu bar, tool bar, data boxes and the layout drawn on its client area. It
// carries the commands of the menus and the tool bar and implements the window effects of the
// engine's operations.
#include "engine/layout/layout_stages.h"
#include "engine/model/model.h"
#include "forms/main_form.h"
#include "windows/main/export_commands.h"
#include "windows/main/stepper_buttons.h"
#include "windows/main/window_shower.h"
#include "platform/canvas.h"
#include "platform/drawing_lock.h"
#include "platform/error_guard.h"
#include "platform/picture_source.h"
#include "platform/recorded_picture.h"
#include "session/main_view.h"
#include "session/session.h"
#include "session/system_probe.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class ToleranceBox;

// The client area below the menu bar: it paints through its window and holds every other
// control at its absolute position.
class MainClient final : public QWidget {
public:
    MainClient(std::function<void(Canvas&)> paint, std::function<void()> resized);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(Canvas&)> paint_;
    std::function<void()> resized_;
};

// The main window's frame on a screen of the given size: at the top-left corner, 30 px narrower
// and 50 px less high than the screen.
QRect mainWindowGeometry(QSize screen);

class MainWindow final : public QWidget, public MainView, public Systemprobe, public PictureSource {
    Q_OBJECT
public:
    // `shower` brings up the other windows.
    MainWindow(Session& session, ErrorGuard& guard, WindowShower& shower);

    // Creation: start folder, title, place and size, then the default system (Initialize).
    void FormCreate();

    const forms::MainForm& controls() const { return f_; }
    QWidget* client() const { return client_; }

    // The paint of the client area onto `canvas`: recomputation, layout, the layout picture
    // while LayoutExport is set, and the data boxes' number fields. A failure is reported once
    // after the paint, and again only after the next change of the model or the view; a paint
    // that the paint itself sets off is left out.
    void paintClient(Canvas& canvas);
    // The layout picture of the last request (LayoutMeta); null before the first one.
    const RecordedPicture* layoutPicture() const { return layoutMeta_.get(); }
    // Requests the layout picture and paints at once; the new picture, or null when the paint
    // was already running.
    const RecordedPicture* drawLayoutPicture();

    // The layout as the export's picture, scaled from the client area.
    QSize scaleBase() override;
    const RecordedPicture* draw() override { return drawLayoutPicture(); }
    QString missingReason() override { return {}; }
    // The other windows' pictures the export takes.
    void connectPictureSources(PictureSource& spot, PictureSource& psfWindow, PictureSource& psfPicture);
    // What the spot and PSF windows take from here: whether a system was started, and the menus
    // and drawing held while the PSF is computed.
    bool showsSystem() override;
    void holdForComputation() override;
    void releaseAfterComputation() noexcept override;

    // A system about to be taken computes, paints on this window's client area as it is now,
    // and saves (system_probe.cpp).
    void pruefe(const Model& m, SettingsSource& einstellungen, Art art) override;

    // What the session shows here.
    void placeCornerBoxes() override;
    void resetValueChange() override;
    // A model change: the next paint recomputes, and its failure is reported again.
    void invalidateMainWindow() override;
    int clientHeight() override;
    void setSystemCaptions(const std::string& titel, const std::string& autor) override;
    void setStatusTexts(const UiHooks::StatusTexts& texts) override;
    void setDiamStatColour(int psfFarbNr) override;
    void showWorkingState(bool normiert) override;
    void showCaption(const std::string& caption) override;
    void showPsfColour(int psfFarbNr) override;
    void showDesignMode(bool normiert) override;
    void showSelection(const AuswahlTexte& texte) override;
    void showSelectionArrows(bool shown) override;
    void showToleranceTarget(bool gruppe, int nummer) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectCommands();
    // The client area's new size: the tool bar spans it, the tolerance box keeps to the bottom
    // left and the corner boxes to their corners.
    void clientResized();

    void FormPaint(Canvas& canvas);
    // The picture stage: records LayoutMeta and clears LayoutExport, however it ends. Returns
    // whether its recomputation ran through; its failure lands in `fehler` unless one is there.
    bool recordLayoutPicture(const LayoutBedienung& bedienung, std::exception_ptr& fehler);
    void showZoneTexts(const ZonenTexte& texte);
    void refreshNumberFields();

    // The folder of the current system file, where the open and save dialogs start; empty
    // before any file was opened or saved.
    QString currentFileFolder() const;

    void ffnen1Click();
    void Speichern1Click();
    void SpeedPSFClick();

    Session& s_;
    const Model& m_;
    ErrorGuard& guard_;
    WindowShower& windows_;
    PaintErrorLatch paintLatch_;
    bool painting_ = false;
    std::unique_ptr<RecordedPicture> layoutMeta_;
    MainClient* client_;
    forms::MainForm f_;
    ToleranceBox* tolerances_ = nullptr;
    ExportCommands export_;
    // While the PSF is computed: the client's drawing held, and the menus disabled with whether
    // each was enabled before.
    DrawingLock computationLock_;
    std::vector<std::pair<QPointer<QAction>, bool>> heldMenus_;
};

} // namespace kv
