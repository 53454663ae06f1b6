#include "windows/main/main_window.h"

#include "engine/layout/data_box_texts.h"
#include "engine/base/errors.h"
#include "windows/main/layout_painter.h"
#include "windows/main/layout_picture.h"
#include "windows/main/layout_selection.h"
#include "windows/main/step_editing.h"
#include "windows/main/tolerance_box.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/glyphs.h"
#include "platform/model_text.h"
#include "platform/placement.h"
#include "platform/typed_number.h"
#include "platform/up_down.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

#include <utility>

namespace kv {

namespace {

const QString kFileFilter = QStringLiteral("Kestrovalin Dateien (*.opt);;alle Dateien (*.*)");

} // namespace

QRect mainWindowGeometry(QSize screen)
{
    return {0, 0, screen.width() - 30, screen.height() - 50};
}

MainClient::MainClient(std::function<void(Canvas&)> paint, std::function<void()> resized)
    : paint_(std::move(paint)), resized_(std::move(resized))
{
    setObjectName(QStringLiteral("ClientArea"));
}

void MainClient::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PainterCanvas canvas(painter);
    paint_(canvas);
}

void MainClient::resizeEvent(QResizeEvent*)
{
    resized_();
}

MainWindow::MainWindow(Session& session, ErrorGuard& guard, WindowShower& shower)
    : s_(session), m_(session.model()), guard_(guard), windows_(shower),
      client_(new MainClient([this](Canvas& c) { paintClient(c); }, [this] { clientResized(); })),
      export_(session, guard.dialogs(), this)
{
    Views& views = s_.views();
    views.main = this;
    views.probe = this;
    setObjectName(QStringLiteral("Kestrovalin"));
    setWindowTitle(fromFileName(s_.caption()));
    setWindowIcon(applicationIcon());
    setFocusPolicy(Qt::StrongFocus);
    client_->setParent(this);
    forms::setupMainForm(*this, *client_, f_);
    connectCommands();
    const MainWindowContext context{s_, f_, guard_, this};
    tolerances_ = new ToleranceBox(context, client_);
    new LayoutSelection(context, client_);
    connectStepEditing(context);
    connectStepperButtons(context);
}

void MainWindow::FormCreate()
{
    guard_.dialogs().setApplicationTitle(fromFileName(s_.caption()));
    placeFrame(*this, mainWindowGeometry(screenSize()));
    // The client area takes its final size now, so that the corner boxes find their corners.
    layout()->activate();
    s_.system().startUp(toFileName(QDir::currentPath()));
}

void MainWindow::connectCommands()
{
    // Each menu command and its tool bar button run the same handler.
    const auto command = [this](QAction* entry, QToolButton* button, auto handler) {
        connectGuarded(this, guard_, entry, &QAction::triggered, handler);
        if (button) connectGuarded(this, guard_, button, &QToolButton::clicked, handler);
    };
    command(f_.Neu1, f_.SpeedNeu, [this] { s_.system().newSystem(); });
    command(f_.ffnen1, f_.SpeedLaden, [this] { ffnen1Click(); });
    command(f_.Speichern1, f_.SpeedSpeichern, [this] { Speichern1Click(); });
    command(f_.Schliessen1, nullptr, [this] { close(); });
    command(f_.Glaskatalog1, f_.SpeedGlasEdit, [this] { s_.catalogue().openForEditing(); });
    command(f_.Export1, f_.SpeedExport, [this] { export_.Export1Click(); });
    command(f_.Drucken1, f_.SpeedDrucken, [this] { export_.Drucken1Click(); });
    connectGuarded(this, guard_, f_.SpeedPSF, &QToolButton::clicked, [this] { SpeedPSFClick(); });

    using Window = WindowShower::Window;
    const auto show = [this](Window window) { return [this, window] { windows_.show(window); }; };
    command(f_.Systemdaten1, f_.SpeedSysEdit, show(Window::Editor));
    command(f_.Spot1, f_.SpeedSpot, show(Window::Spot));
    command(f_.PS1, nullptr, show(Window::Psf));
    command(f_.Einstellungen1, nullptr, show(Window::Settings));
    command(f_.Info1, nullptr, show(Window::Info));
    connectGuarded(this, guard_, f_.SystemPaintBox, &ClickArea::pressed, show(Window::Spot));
    connectGuarded(this, guard_, f_.MousePaintBox, &ClickArea::pressed, show(Window::Psf));

    const std::pair<QAction*, Assistent> assistants[] = {
        {f_.Cassegrain1, Assistent::Cassegrain},   {f_.Achromat1, Assistent::Achromat},
        {f_.Schmidt1, Assistent::Schmidt},         {f_.Fraunhofer1, Assistent::Fraunhofer},
        {f_.KavTripl1, Assistent::KavrinTriplet}, {f_.KavCas1, Assistent::KavrinCassegrain}};
    for (const auto& [entry, a] : assistants) command(entry, nullptr, [this, a] { s_.assistants().open(a); });
}

void MainWindow::clientResized()
{
    // Resizes during the form's own construction come before its controls exist.
    if (!f_.StatusBox) return;
    f_.ToolBar1->resize(client_->width(), f_.ToolBar1->height());
    QGroupBox* box = f_.TolBox;
    box->move(box->x(), client_->height() - box->height() - 5);
    placeCornerBoxes();
}

void MainWindow::invalidateMainWindow()
{
    paintLatch_.rearm();
    client_->update();
}

// --- Paint ----------------------------------------------------------------------------------

void MainWindow::paintClient(Canvas& canvas)
{
    if (painting_) return;
    painting_ = true;
    paintLatch_.paint(this, guard_, [&] { FormPaint(canvas); });
    painting_ = false;
}

void MainWindow::FormPaint(Canvas& canvas)
{
    const LayoutBedienung bedienung{s_.einstellungen().ZoneDirGroup, f_.MessButton->isChecked(),
                                    decimalSeparator()};
    const LayoutVorlauf screen = s_.layout().paintStages(LayoutZiel::Bildschirm, bedienung, client_->height());
    ZeichneLayout(m_, canvas, client_->size(), bedienung, LayoutZiel::Bildschirm, screen);
    if (screen.strahlen.zonenTexte) showZoneTexts(*screen.strahlen.zonenTexte);
    std::exception_ptr fehler = screen.fehler;
    bool berechnet = screen.berechnet;
    if (m_.LayoutExport) berechnet = recordLayoutPicture(bedienung, fehler) && berechnet;
    if (berechnet) refreshNumberFields();
    if (fehler) std::rethrow_exception(fehler);
}

bool MainWindow::recordLayoutPicture(const LayoutBedienung& bedienung, std::exception_ptr& fehler)
{
    auto picture = std::make_unique<RecordedPicture>();
    RecordingCanvas canvas(*picture);
    bool berechnet = false;
    try {
        const LayoutVorlauf r = s_.layout().paintStages(LayoutZiel::Bild, bedienung, client_->height());
        ZeichneLayout(m_, canvas, client_->size(), bedienung, LayoutZiel::Bild, r);
        berechnet = r.berechnet;
        if (!fehler) fehler = r.fehler;
        if (r.strahlen.zonenTexte) showZoneTexts(*r.strahlen.zonenTexte);
        ZeichneBildTexte(canvas, f_, m_, windowTitle(), windowIcon().pixmap(32, 32).toImage(), client_->width());
    } catch (...) {
        if (!fehler) fehler = std::current_exception();
    }
    layoutMeta_ = std::move(picture);
    s_.layout().pictureDone();
    return berechnet;
}

const RecordedPicture* MainWindow::drawLayoutPicture()
{
    // The paint runs at once onto a scratch image of the client area, whether or not the window
    // is exposed now; the screen catches up with its next paint.
    layoutMeta_.reset();
    s_.layout().requestPicture();
    QImage scratch(client_->size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    PainterCanvas canvas(painter);
    paintClient(canvas);
    s_.layout().pictureDone();
    client_->update();
    return layoutMeta_.get();
}

QSize MainWindow::scaleBase()
{
    return client_->size();
}

void MainWindow::connectPictureSources(PictureSource& spot, PictureSource& psfWindow, PictureSource& psfPicture)
{
    export_.connectSources({this, &spot, &psfWindow, &psfPicture});
}

void MainWindow::showZoneTexts(const ZonenTexte& texte)
{
    showSelection({texte.ItemSel2, texte.Value2, auswahlfarbe::Fuchsie});
}

void MainWindow::refreshNumberFields()
{
    const DatenboxTexte t = RechneDatenboxTexte(m_, decimalSeparator());
    const std::pair<QLineEdit*, const std::string&> fields[] = {
        {f_.ValOeff, t.ValOeff},       {f_.ValKoma, t.ValKoma},       {f_.ValAst, t.ValAst},
        {f_.ValKrumm, t.ValKrumm},     {f_.ValVerz, t.ValVerz},       {f_.ValSchnitt, t.ValSchnitt},
        {f_.ValBrenn, t.ValBrenn},     {f_.ObstrEdit, t.ObstrEdit},   {f_.ValAchr, t.ValAchr},
        {f_.ValSek, t.ValSek},         {f_.ValCVD, t.ValCVD}};
    for (const auto& [field, text] : fields) showFieldText(field, QString::fromStdString(text));
}

// --- Commands -------------------------------------------------------------------------------

QString MainWindow::currentFileFolder() const
{
    return m_.DateiName.empty() ? QString() : QFileInfo(fromFileName(m_.DateiName)).absolutePath();
}

void MainWindow::ffnen1Click()
{
    const QString chosen = guard_.dialogs().openFileName(this, {kFileFilter, currentFileFolder(), {}, {}});
    if (chosen.isEmpty()) return;
    // A file that cannot be read, is no system file or holds a system that cannot be computed
    // leaves the model as it was, and the name with it: the next save must not propose it.
    s_.system().openSystem(toFileName(chosen));
}

void MainWindow::Speichern1Click()
{
    // Said before the dialog, so that no file is chosen in vain.
    if (const auto refusal = s_.system().saveRefusal()) {
        guard_.dialogs().showMessage(this, QString::fromStdString(*refusal));
        return;
    }
    const QString chosen = guard_.dialogs().saveFileName(
        this, {kFileFilter, currentFileFolder(), QFileInfo(fromFileName(m_.DateiName)).completeBaseName(),
               QStringLiteral("opt")});
    if (chosen.isEmpty()) return;
    s_.system().saveSystem(toFileName(chosen));
}

void MainWindow::SpeedPSFClick()
{
    // The PSF needs the rays of a spot computation of the current system.
    windows_.show(m_.SystemGeaendert ? WindowShower::Window::Spot : WindowShower::Window::Psf);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up) {
        guard_.run(this, [this] { windows_.show(WindowShower::Window::Spot); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, whatever other windows are open.
    event->accept();
    QCoreApplication::quit();
}

// --- What the session shows here ---------------------------------------------------------------

void MainWindow::placeCornerBoxes()
{
    const int w = client_->width();
    const int h = client_->height();
    for (QWidget* box : {static_cast<QWidget*>(f_.SystemPaintBox), static_cast<QWidget*>(f_.StatusBox)})
        box->move(w - box->width(), h - box->height());
    f_.MousePaintBox->move(w - f_.MousePaintBox->width(), 0);
}

void MainWindow::resetValueChange()
{
    f_.ValueChange->setPosition(0);
}

void MainWindow::showCaption(const std::string& caption)
{
    const QString title = fromFileName(caption);
    setWindowTitle(title);
    guard_.dialogs().setApplicationTitle(title);
}

int MainWindow::clientHeight()
{
    return client_->height();
}

void MainWindow::setSystemCaptions(const std::string& titel, const std::string& autor)
{
    // A caption grows with its text; its box shows what lies within the box.
    for (const auto& [label, text] : {std::pair{f_.SystCaption, &titel}, std::pair{f_.SystAuthor, &autor}}) {
        label->setText(fromModelText(*text, label->parentWidget()->width() - label->x()));
        label->adjustSize();
    }
}

void MainWindow::setStatusTexts(const UiHooks::StatusTexts& t)
{
    setTextIfChanged(f_.ZoomStatEdit, QString::fromStdString(t.zoom));
    setTextIfChanged(f_.ChangeStepEdit, QString::fromStdString(t.changeStep));
    setTextIfChanged(f_.MassStatEdit, QString::fromStdString(t.mass));
    setTextIfChanged(f_.OrdEdit, QString::fromStdString(t.ord));
    setTextIfChanged(f_.DiamStatEdit, QString::fromStdString(t.diam));
    setTextIfChanged(f_.FocStepEdit, QString::fromStdString(t.focStep));
}

void MainWindow::setDiamStatColour(int psfFarbNr)
{
    switch (psfFarbNr) {
    case 1: setFontColour(f_.DiamStatEdit, palette::maroon); break;
    case 2: setFontColour(f_.DiamStatEdit, palette::navy); break;
    case 3: setFontColour(f_.DiamStatEdit, palette::green); break;
    default: break;
    }
}

void MainWindow::showPsfColour(int psfFarbNr)
{
    const struct {
        QToolButton* button;
        int farbNr;
        QColor colour;
    } buttons[] = {{f_.SpeedRed, 1, palette::red}, {f_.SpeedGreen, 3, palette::green}, {f_.SpeedBlue, 2, palette::blue}};
    for (const auto& b : buttons) {
        QPalette palette = b.button->palette();
        palette.setColor(QPalette::ButtonText, b.farbNr == psfFarbNr ? b.colour : windowTextColour());
        b.button->setPalette(palette);
    }
}

void MainWindow::showDesignMode(bool normiert)
{
    f_.SpeedDesMode->setIcon(normiert ? f_.SpeedLock->icon() : f_.SpeedUnlock->icon());
    f_.SpeedDesMode->setToolTip(normiert ? QStringLiteral("Designmodus ´freie Brennweite´ einschalten")
                                         : QStringLiteral("Designmodus ´feste Brennweite´ einschalten"));
}

bool MainWindow::showsSystem()
{
    return !f_.CaptionBox->isHidden();
}

void MainWindow::holdForComputation()
{
    for (QMenu* menu : {f_.Datei1, f_.Bearbeiten1, f_.Berechnen1, f_.Optionen1, f_.Synthese1, f_.Hilfe1}) {
        QAction* a = menu->menuAction();
        heldMenus_.emplace_back(a, a->isEnabled());
        a->setEnabled(false);
    }
    computationLock_.hold(client_);
}

void MainWindow::releaseAfterComputation() noexcept
{
    computationLock_.releaseAll();
    for (const auto& [menu, enabled] : heldMenus_)
        if (menu) menu->setEnabled(enabled);
    heldMenus_.clear();
}

void MainWindow::showWorkingState(bool normiert)
{
    for (QGroupBox* box : {f_.CaptionBox, f_.FehlerBox, f_.FarbBox, f_.SelBox}) box->show();
    showDesignMode(normiert);
    for (QToolButton* b : f_.ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b != f_.SpeedLock && b != f_.SpeedUnlock) b->show();
    f_.Berechnen1->menuAction()->setEnabled(true);
    f_.Optionen1->menuAction()->setEnabled(true);
}

void MainWindow::showSelection(const AuswahlTexte& t)
{
    kv::showSelection(f_, t);
}

void MainWindow::showSelectionArrows(bool shown)
{
    f_.ValueChange->setVisible(shown);
    f_.PosTab->setVisible(shown);
    f_.ValueChange->setPosition(0);
}

void MainWindow::showToleranceTarget(bool gruppe, int nummer)
{
    tolerances_->showTarget(gruppe, nummer);
}

} // namespace kv
