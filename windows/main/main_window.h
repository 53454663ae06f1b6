#pragma once
// The main window: menu bar, tool bar, data boxes and the layout drawn on its client area. It
// carries the commands of the menus and the tool bar and implements the window effects of the
// engine's operations.
#include "engine/layout/layout_stages.h"
#include "engine/model/model.h"
#include "engine/model/ui_hooks.h"
#include "forms/main_form.h"
#include "windows/main/export_commands.h"
#include "windows/main/setting_steppers.h"
#include "windows/main/window_set.h"
#include "platform/canvas.h"
#include "platform/error_guard.h"
#include "platform/recorded_picture.h"
#include "session/main_view.h"
#include "session/session.h"
#include "session/system_probe.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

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

class MainWindow final : public QWidget, public UiHooks, public Systemprobe, public MainView {
    Q_OBJECT
public:
    MainWindow(Session& session, ErrorGuard& guard, const WindowSet& windows);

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

    // The PSF colour buttons' captions: the button of the PSF colour (1 red, 2 blue, 3 green)
    // in its colour, the others black.
    void showPsfColour(int psfFarbNr) override;
    // The design-mode button: the lock glyph and its hint while the focal length is fixed.
    void showDesignMode(bool normiert) override;

    // A system about to be taken computes, paints on this window's client area as it is now,
    // and saves (system_probe.cpp).
    void pruefe(const Model& m, SettingsSource& einstellungen, Art art) override;

    // Window effects of the engine's operations.
    void placeCornerBoxes() override;
    void resetValueChange() override;
    void setSysMassText(const std::string& text) override;
    void markWavelengthDeviation(int row, int farbe, double lambda) override;
    void reloadEditorBuffers() override;
    void setCaption(const std::string& caption) override;
    void runStart(Model& m) override;
    void setSpiderText(const std::string& text) override;
    void invalidateMainWindow() override;
    int clientHeight() override;
    char decimalSeparator() override;
    void setSystemCaptions(const std::string& titel, const std::string& autor) override;
    void setStatusTexts(const StatusTexts& texts) override;
    void setDiamStatColour(int psfFarbNr) override;
    void showWorkingState(bool normiert) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectCommands();
    // The client area's new size: the tool bar spans it, the tolerance box keeps to the bottom
    // left and the corner boxes to their corners.
    void clientResized();
    // A model change: the next paint recomputes, and its failure is reported again.
    void invalidate();

    void FormPaint(Canvas& canvas);
    // The picture stage: records LayoutMeta and clears LayoutExport, however it ends. Returns
    // whether its recomputation ran through; its failure lands in `fehler` unless one is there.
    bool recordLayoutPicture(const LayoutBedienung& bedienung, std::exception_ptr& fehler);
    void showZoneTexts(const ZonenTexte& texte);
    void refreshNumberFields();

    // The folder of the current system file, where the open and save dialogs start; empty
    // before any file was opened or saved.
    QString currentFileFolder() const;

    void Neu1Click();
    void ffnen1Click();
    void Speichern1Click();
    void Glaskatalog1Click();
    void SpeedPSFClick();

    Session& s_;
    Model& m_;
    ErrorGuard& guard_;
    const WindowSet& w_;
    PaintErrorLatch paintLatch_;
    bool painting_ = false;
    std::unique_ptr<RecordedPicture> layoutMeta_;
    MainClient* client_;
    forms::MainForm f_;
    std::optional<SettingSteppers> steppers_;
    ExportCommands export_;
};

// Shows a window, or brings it to the front when it is visible.
void showWindow(QWidget& window);

} // namespace kv
