#include "windows/evaluation/spot_window.h"

#include "windows/evaluation/spot_painter.h"
#include "platform/colours.h"
#include "platform/glyphs.h"
#include "platform/placement.h"
#include "platform/transient_window.h"
#include "platform/typed_number.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>

namespace kv {

namespace {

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

} // namespace

// What the computation draws while it runs, into the back buffer, shown as it grows.
class SpotWindow::RechenZeichnung final : public CanvasSpots {
public:
    RechenZeichnung(SpotWindow& w, ImageCanvas& canvas) : CanvasSpots(canvas), w_(w) { seit_.start(); }

    void feldKarte(double feldGrad, double feldMM) override
    {
        ZeichneFeldKarte(canvas_, w_.m_, w_.st_.pick, feldGrad, feldMM, decimalSeparator());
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

SpotWindow::SpotWindow(Session& session, ErrorGuard& guard)
    : s_(session), m_(session.model()), st_(session.spotState()), guard_(guard)
{
    forms::setupSpotForm(*this, f_);
    bild_ = QImage(size(), QImage::Format_RGB32);
    bild_.fill(buttonFaceColour());
    // The buffer covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    s_.views().spot = this;

    SpotCommands& c = s_.spot();
    connectGuarded(this, guard_, f_.FocTrack, &QSlider::valueChanged, [&c](int p) { c.sliderMoved(p); });
    QRadioButton* const wahl[] = {f_.FreeButton, f_.FlatButton, f_.PerpButton};
    for (int item = 0; item < 3; ++item)
        connectGuarded(this, guard_, wahl[item], &QRadioButton::toggled, [&c, item](bool on) {
            if (on) c.chooseTarget(item);
        });
    connectGuarded(this, guard_, f_.CheckRes, &QCheckBox::toggled, [&c](bool on) { c.setResolution(on); });
    f_.FocTrack->installEventFilter(this);
}

SpotWindow::~SpotWindow() = default;

void SpotWindow::FormCreate()
{
    s_.spot().create();
    // 8 pixels beyond the screen's right edge and 25 beyond its bottom edge.
    placeFrame(*this, [](QSize screen, QSize frame) {
        return QPoint(screen.width() - frame.width() + 8, screen.height() - frame.height() + 25);
    });
}

void SpotWindow::FormActivate()
{
    s_.spot().activate();
    for (QWidget* c : std::initializer_list<QWidget*>{f_.FocTrack, f_.FreeButton, f_.FlatButton, f_.PerpButton,
                                                      f_.CheckRes})
        c->show();
    f_.FocTrack->setFocus();
    invalidate();
}

bool SpotWindow::spotsAktuell() const
{
    return s_.spot().raysCurrent();
}

// --- Paint and computation ------------------------------------------------------------------

void SpotWindow::paintEvent(QPaintEvent*)
{
    if (!rechnung_) paintLatch_.paint(this, guard_, [this] { FormPaint(); });
    QPainter painter(this);
    painter.drawImage(0, 0, bild_);
}

void SpotWindow::FormPaint()
{
    const SpotCommands::Paint was = s_.spot().whatPaintShows();
    if (was == SpotCommands::Paint::Compute) {
        berechnungAnfordern();
        return;
    }
    if (!neuZeichnen_) return;
    neuZeichnen_ = false;
    ImageCanvas canvas(bild_);
    if (was == SpotCommands::Paint::Failure)
        ZeichneSpotFehler(canvas, size(), st_.pick, ErrorGuard::messageOf(st_.fehler));
    else
        zeichne(canvas);
}

void SpotWindow::berechnungAnfordern()
{
    berechnung_.post(this, guard_, [this] { berechnen(); });
}

void SpotWindow::berechnen()
{
    paintLatch_.rearm();
    // A failure is reported once by the guard.
    s_.spot().compute();
    repaint();
}

SpotZeichnung& SpotWindow::computationDrawing()
{
    bild_.fill(buttonFaceColour());
    rechenCanvas_.emplace(bild_);
    rechnung_ = std::make_unique<RechenZeichnung>(*this, *rechenCanvas_);
    return *rechnung_;
}

void SpotWindow::computationEnded(bool finished)
{
    rechnung_.reset();
    rechenCanvas_.reset();
    if (!finished) return;
    // The fit's focus is the slider's new reference: the slider goes back to its middle
    // without its change, so that no later change applies an offset of the earlier focus.
    const QSignalBlocker still(f_.FocTrack);
    f_.FocTrack->setValue(kReglerMitte);
}

void SpotWindow::zeichne(Canvas& canvas)
{
    const SpotBildQuelle quelle{m_, *st_.strahlen, st_.figuren, st_.pick, spotsAktuell(), decimalSeparator()};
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
    s_.spot().requestPicture();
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
    auto bild = std::make_unique<RecordedPicture>();
    const auto abschluss = qScopeGuard([&] {
        spotMeta_ = std::move(bild);
        s_.spot().pictureDone();
    });
    RecordingCanvas canvas(*bild);
    const SpotBildQuelle quelle{m_, *st_.strahlen, st_.figuren, st_.pick, spotsAktuell(), decimalSeparator()};
    ZeichneSpotFenster(canvas, size(), quelle, SpotZiel::Bild);
    ZeichneSpotFuss(canvas, QString::fromStdString(s_.caption()), applicationIcon().pixmap(32, 32).toImage());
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
    const QPoint at = event->position().toPoint();
    guard_.run(this, [&] { s_.spot().pick(at.x(), at.y()); });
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
    guard_.run(this, [this] { s_.spot().keyReleased(); });
}

void SpotWindow::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Left: s_.spot().focusKey(key == Qt::Key_Right); break;
    case Qt::Key_Up:
    case Qt::Key_Down: s_.spot().psfKey(key == Qt::Key_Up); break;
    default: break;
    }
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
        guard_.run(this, [this] { s_.spot().sliderKeyReleased(f_.FocTrack->value()); });
    }
    return true;
}

// --- The window as the session sees it ----------------------------------------------------------

void SpotWindow::invalidate()
{
    neuZeichnen_ = true;
    update();
}

void SpotWindow::resetFocusSlider()
{
    f_.FocTrack->setValue(kReglerMitte);
}

void SpotWindow::repaint()
{
    QWidget::repaint();
}

void SpotWindow::focusSlider()
{
    f_.FocTrack->setFocus();
}

void SpotWindow::showTarget(int item)
{
    QRadioButton* const wahl[] = {f_.FreeButton, f_.FlatButton, f_.PerpButton};
    const QSignalBlocker still(wahl[item]);
    wahl[item]->setChecked(true);
}

void SpotWindow::bringToFront(bool withKeyboard)
{
    if (withKeyboard) {
        showWindow(*this);
        return;
    }
    // Shown without taking the keyboard from the window that has it.
    const bool ohne = testAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    raise();
    setAttribute(Qt::WA_ShowWithoutActivating, ohne);
}

void SpotWindow::holdDrawing()
{
    lock_.hold(this);
}

void SpotWindow::releaseDrawing() noexcept
{
    lock_.releaseAll();
}

void SpotWindow::beep()
{
    QApplication::beep();
}

} // namespace kv
