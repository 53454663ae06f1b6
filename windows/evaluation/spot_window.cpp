#include "windows/evaluation/spot_window.h"

#include "engine/base/errors.h"
#include "engine/base/number_format.h"
#include "engine/evaluation/spot_display.h"
#include "engine/evaluation/spot_inputs.h"
#include "engine/model/pupil_grid.h"
#include "engine/start.h"
#include "windows/evaluation/spot_painter.h"
#include "platform/colours.h"
#include "platform/placement.h"
#include "platform/typed_number.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <limits>

namespace kv {

namespace {

// The slider's middle: the focus at its reference.
constexpr int kReglerMitte = 100;
// While the computation draws, the buffer is shown at most this often, in milliseconds.
constexpr qint64 kZeigeAlle = 40;

// A Windows track bar steps up on Right and Down, down on Left and Up.
int reglerSchritt(int key)
{
    return key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
}

bool pfeilTaste(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The window effects of a spot computation: the beep here, the invalidation by the main window.
class SpotHooks final : public UiHooks {
public:
    explicit SpotHooks(UiHooks& haupt) : haupt_(haupt) {}
    void beep() override { QApplication::beep(); }
    void invalidateMainWindow() override { haupt_.invalidateMainWindow(); }

private:
    UiHooks& haupt_;
};

} // namespace

// What the computation draws while it runs, into the back buffer, shown as it grows.
class SpotWindow::RechenZeichnung final : public CanvasSpots {
public:
    RechenZeichnung(SpotWindow& w, ImageCanvas& canvas) : CanvasSpots(canvas), w_(w) { seit_.start(); }

    void feldKarte(double feldGrad, double feldMM) override
    {
        ZeichneFeldKarte(canvas_, w_.m_, w_.pick_, feldGrad, feldMM, decimalSeparator());
        zeige();
    }
    void spotPixel(int feld, std::int32_t x, std::int32_t y, int farbe) override
    {
        CanvasSpots::spotPixel(feld, x, y, farbe);
        // The clock only every few thousand pixels.
        if ((++pixel_ & 0xFFF) == 0 && seit_.elapsed() >= kZeigeAlle) zeige();
    }

private:
    void zeige()
    {
        w_.repaint();
        seit_.restart();
    }

    SpotWindow& w_;
    QElapsedTimer seit_;
    unsigned pixel_ = 0;
};

SpotWindow::SpotWindow(Model& model, ErrorGuard& guard)
    : m_(model), guard_(guard), strahlen_(std::make_unique<SpotStrahlen>()), psfFeld_(std::make_unique<PSFRaster>())
{
    forms::setupSpotForm(*this, f_);
    bild_ = QImage(size(), QImage::Format_RGB32);
    bild_.fill(buttonFaceColour());
    // The buffer covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    connectGuarded(this, guard_, f_.FocTrack, &QSlider::valueChanged, [this](int) { FocTrackChange(); });
    connectGuarded(this, guard_, f_.FreeButton, &QRadioButton::toggled, [this](bool on) { if (on) zielKlick(0); });
    connectGuarded(this, guard_, f_.FlatButton, &QRadioButton::toggled, [this](bool on) { if (on) zielKlick(1); });
    connectGuarded(this, guard_, f_.PerpButton, &QRadioButton::toggled, [this](bool on) { if (on) zielKlick(2); });
    connectGuarded(this, guard_, f_.CheckRes, &QCheckBox::toggled, [this](bool on) { CheckResClick(on); });
    f_.FocTrack->installEventFilter(this);
}

SpotWindow::~SpotWindow() = default;

void SpotWindow::verbinde(const Nachbarn& nachbarn)
{
    n_ = nachbarn;
}

void SpotWindow::FormCreate()
{
    figuren_ = {};
    strahlen_->SpotBerechnet = false;
    m_.TasteGedrueckt = false;
    pick_ = {};
    // 8 pixels beyond the screen's right edge and 25 beyond its bottom edge.
    placeFrame(*this, [](QSize screen, QSize frame) {
        return QPoint(screen.width() - frame.width() + 8, screen.height() - frame.height() + 25);
    });
}

void SpotWindow::FormActivate()
{
    const Einstellungen& e = n_.einstellungen->einstellungen();
    if (m_.PSFNeu) {
        QRadioButton* const wahl[] = {f_.FreeButton, f_.FlatButton, f_.PerpButton};
        const int item = e.SpotTarget;
        if (item >= 0 && item < 3) wahl[item]->setChecked(true);
    }

    // The grid of the density; a grid of other counts is built at once, which makes the stored
    // rays stale.
    PupillenRaster& r = m_.Raster;
    if (SetzeRasterDichte(r, e.SpotDensBar, m_.Aufloesung)) BaueRaster(r, m_.Apodisation, m_.AnzStreben);
    m_.FokusSchritt = FokusSchrittStufe(e.StepBar);
    m_.SpotMass = 50.0 * e.MassBar;
    // A vane count the byte cannot hold is refused, not wrapped; another count than the rays
    // were traced with makes them stale.
    const std::string vanes = e.SpiderEdit;
    const std::int32_t streben = parseInt(vanes);
    if (streben < 0 || streben > std::numeric_limits<std::uint8_t>::max())
        throw ConversionError(ConversionError::Kind::Integer, vanes);
    if (streben != m_.AnzStreben) {
        m_.AnzStreben = static_cast<std::uint8_t>(streben);
        m_.SystemGeaendert = true;
    }

    for (QWidget* c : std::initializer_list<QWidget*>{f_.FocTrack, f_.FreeButton, f_.FlatButton, f_.PerpButton,
                                                      f_.CheckRes})
        c->show();
    f_.FocTrack->setFocus();
    invalidate();
}

void SpotWindow::resetFocusReference()
{
    m_.Fokus0 = m_.Fokus;
    resetFocusSlider();
    invalidate();
}

void SpotWindow::resetFocusSlider()
{
    f_.FocTrack->setValue(kReglerMitte);
}

void SpotWindow::scaleChanged()
{
    invalidate();
}

bool SpotWindow::spotsAktuell() const
{
    return !SpotVeraltet(m_, *strahlen_);
}

void SpotWindow::invalidate()
{
    neuZeichnen_ = true;
    update();
}

// --- Paint and computation ------------------------------------------------------------------

void SpotWindow::paintEvent(QPaintEvent*)
{
    if (!rechnet_) paintLatch_.paint(this, guard_, [this] { FormPaint(); });
    QPainter painter(this);
    painter.drawImage(0, 0, bild_);
}

void SpotWindow::FormPaint()
{
    const bool gestartet = !n_.systemBox || !n_.systemBox->isHidden();
    if (!gestartet || SpotVeraltet(m_, *strahlen_)) {
        if (!fehlerKennung_ || *fehlerKennung_ != SpotEingabenKennung(m_, pick_)) {
            berechnungAnfordern();
            return;
        }
        if (!neuZeichnen_) return;
        neuZeichnen_ = false;
        ImageCanvas canvas(bild_);
        ZeichneSpotFehler(canvas, size(), pick_, fehlerText_);
        return;
    }
    if (!neuZeichnen_) return;
    neuZeichnen_ = false;
    ImageCanvas canvas(bild_);
    zeichne(canvas);
}

void SpotWindow::berechnungAnfordern()
{
    berechnung_.post(this, guard_, [this] { berechnen(); });
}

void SpotWindow::berechnen()
{
    const bool gestartet = !n_.systemBox || !n_.systemBox->isHidden();
    paintLatch_.rearm();
    std::optional<std::uint64_t> kennung;
    try {
        if (!gestartet) Start(m_, *n_.settings, *n_.hauptfenster);
        kennung = SpotEingabenKennung(m_, pick_);
        bild_.fill(buttonFaceColour());
        ImageCanvas canvas(bild_);
        RechenZeichnung zeichnung(*this, canvas);
        SpotHooks hooks(*n_.hauptfenster);
        rechnet_ = true;
        BerechneSpot(m_, *strahlen_, figuren_, pick_, zeichnung, hooks);
        rechnet_ = false;
        // The fit's focus is the slider's new reference: the slider goes back to its middle
        // without its change, so that no later change applies an offset of the earlier focus.
        const QSignalBlocker still(f_.FocTrack);
        f_.FocTrack->setValue(kReglerMitte);
    } catch (...) {
        // The reason stays on the window until the inputs change; the guard reports it once.
        rechnet_ = false;
        fehlerKennung_ = kennung ? *kennung : SpotEingabenKennung(m_, pick_);
        fehlerText_ = ErrorGuard::messageOf(std::current_exception());
        invalidate();
        throw;
    }
    fehlerKennung_.reset();
    invalidate();
    repaint();
}

void SpotWindow::zeichne(Canvas& canvas)
{
    const SpotBildQuelle quelle{m_, *strahlen_, figuren_, pick_, spotsAktuell(), decimalSeparator()};
    ZeichneSpotFenster(canvas, size(), quelle, SpotZiel::Bildschirm);
}

void SpotWindow::rekonstruieren()
{
    invalidate();
    if (m_.SpotExport) zeichneBild();
}

const RecordedPicture* SpotWindow::drawExportPicture()
{
    spotMeta_.reset();
    if (!spotsAktuell()) return nullptr;
    m_.SpotExport = true;
    rekonstruieren();
    return spotMeta_.get();
}

QString SpotWindow::exportMissingReason() const
{
    return QStringLiteral("Das Spotdiagramm ist nicht berechnet oder gehört zu einem früheren Stand des Systems: "
                          "bitte zuerst das Spotfenster zeigen.");
}

void SpotWindow::zeichneBild()
{
    // Whatever ends the drawing, the picture keeps what was drawn and the request is consumed.
    struct Abschluss {
        SpotWindow& w;
        std::unique_ptr<RecordedPicture> bild = std::make_unique<RecordedPicture>();
        ~Abschluss()
        {
            w.spotMeta_ = std::move(bild);
            w.m_.SpotExport = false;
        }
    } abschluss{*this};
    RecordingCanvas canvas(*abschluss.bild);
    const SpotBildQuelle quelle{m_, *strahlen_, figuren_, pick_, spotsAktuell(), decimalSeparator()};
    ZeichneSpotFenster(canvas, size(), quelle, SpotZiel::Bild);
    if (n_.hauptfensterWidget)
        ZeichneSpotFuss(canvas, n_.hauptfensterWidget->windowTitle(),
                        n_.hauptfensterWidget->windowIcon().pixmap(32, 32).toImage());
}

// --- Activation, mouse and keys -----------------------------------------------------------

void SpotWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // A failing activation is reported once, after it, until one succeeds: its message box
    // would otherwise activate the window again and again.
    aktivierungLatch_.paint(this, guard_, [this] {
        FormActivate();
        aktivierungLatch_.rearm();
    });
}

void SpotWindow::mousePressEvent(QMouseEvent* event)
{
    guard_.run(this, [&] { FormMouseDown(event->position().toPoint()); });
}

void SpotWindow::FormMouseDown(QPoint at)
{
    const std::optional<SpotPick> punkt = WaehlePunkt(at.x(), at.y());
    if (!punkt) return;
    pick_ = *punkt;
    strahlen_->SpotBerechnet = false;
    invalidate();
}

void SpotWindow::keyPressEvent(QKeyEvent* event)
{
    if (!pfeilTaste(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    guard_.run(this, [&] { FormKeyDown(event->key()); });
}

void SpotWindow::keyReleaseEvent(QKeyEvent* event)
{
    // X11 repeats a held key as release and press pairs: only the real release ends it.
    if (event->isAutoRepeat()) return;
    guard_.run(this, [this] { FormKeyUp(); });
}

void SpotWindow::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Left:
        m_.Fokus = key == Qt::Key_Right ? store(static_cast<Real>(m_.Fokus) * (1 + m_.FokusSchritt))
                                        : store(div(m_.Fokus, 1 + static_cast<Real>(m_.FokusSchritt)));
        m_.TasteGedrueckt = true;
        m_.PSFNeu = true;
        invalidate();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_.PSFTaste = true;
        m_.PSFRichtung = key == Qt::Key_Up;
        m_.PSFNeu = true;
        zeigePSF();
        break;
    default: break;
    }
}

void SpotWindow::FormKeyUp()
{
    m_.PSFTaste = false;
    if (!m_.TasteGedrueckt) return;
    m_.TasteGedrueckt = false;
    invalidate();
}

bool SpotWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == f_.FocTrack && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return FocTrackKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool SpotWindow::FocTrackKey(QKeyEvent* event)
{
    const int key = event->key();
    if (!pfeilTaste(key)) return false;
    if (event->type() == QEvent::KeyPress) {
        guard_.run(this, [&] {
            FormKeyDown(key);
            f_.FocTrack->setValue(f_.FocTrack->value() + reglerSchritt(key));
        });
    } else if (!event->isAutoRepeat()) {
        guard_.run(this, [this] {
            m_.PSFTaste = false;
            m_.TasteGedrueckt = false;
            FocTrackChange();
        });
    }
    return true;
}

void SpotWindow::FocTrackChange()
{
    m_.Fokus = store((static_cast<Real>(f_.FocTrack->value() - kReglerMitte) * m_.FokusSchritt + 1) * m_.Fokus0);
    m_.PSFNeu = true;
    if (m_.PSFTaste)
        zeigePSF();
    else
        invalidate();
}

void SpotWindow::zielKlick(int item)
{
    n_.einstellungen->change(&Einstellungen::SpotTarget, item);
    SetzeZiel(m_, item);
    m_.ZielGeaendert = true;
    f_.FocTrack->setFocus();
    invalidate();
}

void SpotWindow::CheckResClick(bool checked)
{
    m_.Aufloesung = checked ? 2 : 1;
    m_.SystemGeaendert = true;
    Start(m_, *n_.settings, *n_.hauptfenster);
    invalidate();
    f_.FocTrack->setFocus();
}

void SpotWindow::zeigePSF()
{
    if (!n_.psfFenster) return;
    n_.psfFenster->show();
    n_.psfFenster->raise();
    n_.psfFenster->activateWindow();
}

} // namespace kv
