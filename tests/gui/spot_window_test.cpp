// The spot window on the default system: what a paint draws, the focus keys and the slider, the
// pick, the image-surface and resolution choices, the settings read on activation, the exported
// picture, a failing computation and the steppers' calls.
#include "tests/gui/layout_ops.h"
#include "tests/gui/workbench_fixture.h"

#include "engine/base/cp1252.h"
#include "forms/spot_form.h"
#include "platform/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace kv::test {
namespace {

const QColor kOlive(0x80, 0x80, 0x00), kPurple(0x80, 0x00, 0x80), kSpotGreen(0x00, 0xBF, 0x00);

class SpotWindowTest : public WorkbenchTest {
protected:
    SpotWindowTest()
    {
        bench->showMainWindow();
        choose(mainForm().Neu1);
        spot().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&spot()));
    }

    SpotWindow& spot() const { return *windows().SpotForm; }
    const forms::SpotForm& controls() const { return spot().controls(); }

    // Activation and the computation its paint asks for.
    void computed()
    {
        spot().FormActivate();
        spot().berechnen();
        ASSERT_TRUE(spot().spotsAktuell());
    }
    RecordedPicture paint() const
    {
        RecordedPicture picture(QSize(1, 1));
        RecordingCanvas canvas(picture);
        spot().zeichne(canvas);
        return picture;
    }
    // A paint as the window gets it, and the computation it queues.
    void paintAndRun() const
    {
        spot().repaint();
        QCoreApplication::processEvents();
    }

    static void key(QWidget* target, QEvent::Type type, int key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(target, &event);
    }
    void press(QWidget* target, int k) const { key(target, QEvent::KeyPress, k); }
    void release(QWidget* target, int k) const { key(target, QEvent::KeyRelease, k); }
};

std::vector<std::pair<QPoint, std::string>> texts(const RecordedPicture& picture)
{
    std::vector<std::pair<QPoint, std::string>> found;
    for (const TextOp& t : opsOf<TextOp>(picture)) found.emplace_back(t.at, t.text.toStdString());
    return found;
}

int count(const RecordedPicture& picture, QPoint at, const std::string& text)
{
    const auto all = texts(picture);
    return static_cast<int>(std::count(all.begin(), all.end(), std::make_pair(at, text)));
}

const TextOp* firstTextAt(const RecordedPicture& picture, QPoint at)
{
    for (const CanvasOp& op : picture.ops())
        if (const auto* t = std::get_if<TextOp>(&op); t && t->at == at) return t;
    return nullptr;
}

bool hasCircle(const RecordedPicture& picture, QPoint centre, int r, const QColor& colour)
{
    for (const ArcOp& a : opsIn<ArcOp>(picture, colour))
        if (a.box == Box{centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r} && a.start == a.end)
            return true;
    return false;
}

std::set<std::pair<int, int>> pixelsOf(const RecordedPicture& picture)
{
    std::set<std::pair<int, int>> p;
    for (const PixelOp& o : opsOf<PixelOp>(picture)) p.insert({o.at.x(), o.at.y()});
    return p;
}

TEST_F(SpotWindowTest, DefaultMirrorShowsSpotsCirclesMapAndPanel)
{
    computed();
    const RecordedPicture p = paint();
    const Model& m = model();

    // The client area from its background on.
    const auto* background = std::get_if<FillRectOp>(&p.ops().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->box, (Box{0, 0, 652, 446}));

    // Every pupil position of both field points in three colours: 14 zones × 36 azimuths.
    const std::vector<PixelOp> pixels = opsOf<PixelOp>(p);
    EXPECT_EQ(pixels.size(), 2u * 3 * 14 * 36);
    for (const QColor& c : {kRed, kBlue, kSpotGreen})
        EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [&](const PixelOp& o) { return o.colour == c; }),
                  2 * 14 * 36);
    // The axis spot of the spherical mirror at the focus of its fit ring (relative radius
    // ρf = 0.9405): the ray of relative radius ρ crosses the axis 0.3125 mm·ρ² in front of the
    // paraxial focus and runs at the slope 0.05·ρ, so it lies 0.3125·(ρf² - ρ²)·0.05·ρ mm from
    // the axis there, at most 5.0 µm (ρ = 0.543), 20.0 pixels.
    for (std::size_t i = 0; i < pixels.size() / 2; ++i)
        ASSERT_LE(std::hypot(pixels[i].at.x() - 120, pixels[i].at.y() - 100), 20.0 + 0.71) << i;

    // Airy 27, grain 50, seeing 19 pixels around both spots and in the legend.
    for (const QPoint centre : {QPoint(120, 100), QPoint(120, 240)}) {
        EXPECT_TRUE(hasCircle(p, centre, 27, kYellow));
        EXPECT_TRUE(hasCircle(p, centre, 50, kAqua));
        EXPECT_TRUE(hasCircle(p, centre, 19, kFuchsia));
    }
    EXPECT_TRUE(hasCircle(p, {60, 370}, 27, kYellow));
    EXPECT_TRUE(hasCircle(p, {180, 370}, 50, kAqua));
    EXPECT_TRUE(hasCircle(p, {115, 370}, 19, kFuchsia));

    // The field map: circles of 100 and 50, centre lines and the lines at ±85 and ±67.
    EXPECT_TRUE(hasCircle(p, {375, 175}, 100, Qt::black));
    EXPECT_TRUE(hasCircle(p, {375, 175}, 50, Qt::black));
    EXPECT_TRUE(hasLine(p, {375, 75}, {375, 275}));
    for (const int y : {175, 90, 260, 108, 242}) EXPECT_TRUE(hasLine(p, {275, y}, {475, y})) << y;
    EXPECT_TRUE(hasLine(p, {275, 75}, {474, 75}));
    EXPECT_TRUE(hasLine(p, {474, 274}, {275, 274}));
    // Marks: red rings at the centre and the pick, blue crosses at the centre and on the chief
    // ray, which the full field of an almost distortion-free mirror puts at the top of the circle.
    const std::vector<EllipseOp> rings = opsIn<EllipseOp>(p, kRed);
    ASSERT_FALSE(rings.empty());
    EXPECT_EQ(rings[0].box, (Box{371, 171, 379, 179}));
    EXPECT_EQ(rings[0].brush, kButtonFace);
    EXPECT_EQ(rings[1].box, (Box{371, 71, 379, 79}));
    EXPECT_TRUE(hasLine(p, {372, 175}, {378, 175}));
    EXPECT_TRUE(hasLine(p, {372, 75}, {378, 75}));
    EXPECT_TRUE(hasLine(p, {375, 72}, {375, 78}));

    // Each text twice, once after each spot; the figures of f/10, f = 1000 mm, 1° field.
    EXPECT_EQ(count(p, {70, 10}, "Durchstoßfläche : beste Kugel"), 2);
    EXPECT_EQ(count(p, {170, 85}, "w :   0°  "), 2);
    EXPECT_EQ(count(p, {170, 225}, "w :1.00°  "), 2);
    EXPECT_EQ(count(p, {170, 100}, "B :10.00"), 2);
    EXPECT_EQ(count(p, {30, 380}, "Airy 13.3µm  "), 2);
    EXPECT_EQ(count(p, {95, 380}, "Seeing 2\""), 2);
    EXPECT_EQ(count(p, {153, 380}, "Korn 25µm  "), 2);
    EXPECT_EQ(count(p, {510, 70}, "Brennweite:  1000.00mm  "), 2);
    EXPECT_EQ(count(p, {510, 88}, "Öffnung      :  100.00mm  "), 2);
    EXPECT_EQ(count(p, {510, 142}, "Bildwinkel  :  1.00°  "), 2);
    EXPECT_EQ(count(p, {510, 178}, "Vignette      : 0.00%  "), 2);
    EXPECT_EQ(count(p, {510, 196}, "Obstruktion : 0.00%  "), 2);
    EXPECT_EQ(count(p, {510, 214}, "eff. Blende  : 10.00"), 2);
    EXPECT_EQ(count(p, {510, 232}, "Bildneigung: 0.00°  "), 2);
    EXPECT_EQ(count(p, {510, 250}, "Position         : 0.00°  "), 2);
    EXPECT_EQ(count(p, {310, 55}, "Bildfeldgröße: 2.00° x 2.00°   "), 2);
    EXPECT_EQ(count(p, {300, 285}, "Bildfeldgröße: 35mm x 35mm   "), 2);
    // At the best focus no ray defocus; the Gaussian defocus is the fit's focus shift.
    EXPECT_EQ(count(p, {275, 315}, "Strahl-Defokus: 0.000 Lambda bei 546 nm"), 2);
    const double g = m.FokusVersatz / m.BezugsAbstand * m.Brennweite;
    EXPECT_EQ(count(p, {275, 335},
                    "Gauß-Defokus : " + QString::number(g, 'f', 3).toStdString() + " mm " +
                        (g > 0 ? " extrafokal" : " intrafokal")),
              2);
    for (const auto& [at, text] :
         {std::pair{QPoint(20, 310), "656nm"}, std::pair{QPoint(90, 310), "546nm"}, std::pair{QPoint(160, 310), "436nm"}})
        EXPECT_EQ(count(p, at, text), 2) << text;
    EXPECT_EQ(texts(p).size(), 2u * 31);

    // Colours of the legends and wavelengths; texts opaque on the button face.
    EXPECT_EQ(firstTextAt(p, {30, 380})->font.colour, kOlive);
    EXPECT_EQ(firstTextAt(p, {95, 380})->font.colour, kPurple);
    EXPECT_EQ(firstTextAt(p, {153, 380})->font.colour, kTeal);
    EXPECT_EQ(firstTextAt(p, {90, 310})->font.colour, kGreen);
    EXPECT_EQ(firstTextAt(p, {510, 70})->font.colour, QColor(Qt::black));
    EXPECT_EQ(firstTextAt(p, {510, 70})->background, kButtonFace);

    // The spots come first in each round.
    std::size_t firstArc = 0;
    while (!std::holds_alternative<ArcOp>(p.ops()[firstArc])) ++firstArc;
    EXPECT_EQ(firstArc, 1 + pixels.size() / 2);
}

TEST(SpotWindowControls, HiddenUntilTheFirstActivation)
{
    ScriptedDialogs dialogs;
    Workbench bench(dialogs);
    SpotWindow& spot = *bench.windows().SpotForm;
    const forms::SpotForm& f = spot.controls();
    const std::initializer_list<QWidget*> box{f.FocTrack, f.FreeButton, f.FlatButton, f.PerpButton, f.CheckRes};
    for (QWidget* w : box) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(f.GroupBox1->isHidden());
    spot.FormActivate();
    for (QWidget* w : box) EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // Only the slider takes the keyboard focus.
    for (QWidget* w : box) EXPECT_EQ(w->focusPolicy() == Qt::NoFocus, w != f.FocTrack);
}

TEST_F(SpotWindowTest, HeldArrowOnTheSliderStepsTheFocusAndRedrawsOnlyTheSpots)
{
    computed();
    Model& m = model();
    QSlider* slider = controls().FocTrack;
    const double f0 = m.Fokus0;
    ASSERT_EQ(m.Fokus, f0);
    ASSERT_EQ(m.FokusSchritt, 1e-5);
    const auto spotsBefore = pixelsOf(paint());

    press(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 101);
    EXPECT_DOUBLE_EQ(m.Fokus, f0 * (1 + 1e-5));
    EXPECT_TRUE(m.TasteGedrueckt);
    EXPECT_TRUE(m.PSFNeu);
    RecordedPicture p = paint();
    EXPECT_TRUE(opsOf<TextOp>(p).empty());
    EXPECT_TRUE(opsOf<ArcOp>(p).empty());
    EXPECT_TRUE(opsOf<LineOp>(p).empty());
    EXPECT_EQ(opsOf<PixelOp>(p).size(), 2u * 3 * 14 * 36);
    EXPECT_NE(pixelsOf(p), spotsBefore);

    // X11's repeat: a release and a press, both marked; the key is still held.
    key(slider, QEvent::KeyRelease, Qt::Key_Right, true);
    EXPECT_TRUE(m.TasteGedrueckt);
    key(slider, QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_EQ(slider->value(), 102);
    EXPECT_DOUBLE_EQ(m.Fokus, f0 * (1 + 2e-5));
    EXPECT_TRUE(opsOf<TextOp>(paint()).empty());

    // The real release: the full picture at the slider's focus.
    release(slider, Qt::Key_Right);
    EXPECT_FALSE(m.TasteGedrueckt);
    EXPECT_DOUBLE_EQ(m.Fokus, f0 * (1 + 2e-5));
    p = paint();
    EXPECT_EQ(texts(p).size(), 2u * 31);
    // 2e-5 of 1000 mm is 0.02 mm: 0.02/(8·10²·0.546074e-3) = 0.0458 waves.
    EXPECT_EQ(count(p, {275, 315}, "Strahl-Defokus: 0.046 Lambda bei 546 nm"), 2);

    // Left and Up step towards 1, Down towards 200, as a Windows track bar does.
    press(slider, Qt::Key_Left);
    release(slider, Qt::Key_Left);
    EXPECT_EQ(slider->value(), 101);
    EXPECT_DOUBLE_EQ(m.Fokus, f0 * (1 + 1e-5));
}

TEST_F(SpotWindowTest, ArrowsOnTheWindowMultiplyTheFocus)
{
    computed();
    Model& m = model();
    const double f0 = m.Fokus0;
    press(&spot(), Qt::Key_Right);
    press(&spot(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(m.Fokus, f0 * (1 + 1e-5) * (1 + 1e-5));
    EXPECT_TRUE(m.TasteGedrueckt);
    press(&spot(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(m.Fokus, f0 * (1 + 1e-5));
    EXPECT_EQ(m.Fokus0, f0);
    key(&spot(), QEvent::KeyRelease, Qt::Key_Left, true);
    EXPECT_TRUE(m.TasteGedrueckt);
    release(&spot(), Qt::Key_Left);
    EXPECT_FALSE(m.TasteGedrueckt);
    EXPECT_EQ(controls().FocTrack->value(), 100);

    // Other keys do nothing.
    press(&spot(), Qt::Key_A);
    EXPECT_DOUBLE_EQ(m.Fokus, f0 * (1 + 1e-5));
}

TEST_F(SpotWindowTest, SliderAtItsMiddleReturnsToTheReference)
{
    computed();
    Model& m = model();
    const double f0 = m.Fokus0;
    press(&spot(), Qt::Key_Right); // a key step, not the slider's
    for (int i = 0; i < 3; ++i) press(controls().FocTrack, Qt::Key_Right);
    release(controls().FocTrack, Qt::Key_Right);
    EXPECT_EQ(controls().FocTrack->value(), 103);
    // Every slider position moves the focus by FokusSchritt·Fokus0, and the PSF no longer
    // fits it.
    for (const auto& [position, faktor] : {std::pair{1, 1 - 99e-5}, std::pair{200, 1 + 100e-5}}) {
        m.PSFNeu = false;
        controls().FocTrack->setValue(position);
        EXPECT_DOUBLE_EQ(m.Fokus, f0 * faktor) << position;
        EXPECT_TRUE(m.PSFNeu) << position;
    }
    m.PSFNeu = false;
    controls().FocTrack->setValue(100);
    EXPECT_EQ(m.Fokus, f0);
    EXPECT_TRUE(m.PSFNeu);
}

TEST_F(SpotWindowTest, ANewComputationPutsTheSliderBackToItsMiddleWithoutItsChange)
{
    computed();
    Model& m = model();
    QSlider* slider = controls().FocTrack;
    for (int i = 0; i < 3; ++i) press(slider, Qt::Key_Right);
    release(slider, Qt::Key_Right);
    ASSERT_EQ(slider->value(), 103);

    // Another system; the paint that the Up key in the main window brings computes it.
    dialogs.openAnswers.push_back(QStringLiteral(KV_TEST_DATA "/cemented_doublet.opt"));
    choose(mainForm().ffnen1);
    QSignalSpy changes(slider, &QSlider::valueChanged);
    paintAndRun();
    ASSERT_TRUE(spot().spotsAktuell());
    EXPECT_EQ(slider->value(), 100);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(m.Fokus, m.Fokus0);
    // The Up key's release on the slider raises its change once more: the focus stays on the
    // fitted surface.
    release(slider, Qt::Key_Up);
    EXPECT_EQ(m.Fokus, m.Fokus0);
    EXPECT_EQ(count(paint(), {275, 315}, "Strahl-Defokus: 0.000 Lambda bei 546 nm"), 2);
}

TEST_F(SpotWindowTest, UpAndDownHandTheStepsToThePsfWindow)
{
    computed();
    Model& m = model();
    m.PSFNeu = false;
    press(&spot(), Qt::Key_Up);
    EXPECT_TRUE(m.PSFTaste);
    EXPECT_TRUE(m.PSFRichtung);
    EXPECT_TRUE(m.PSFNeu);
    EXPECT_TRUE(windows().PSFForm->isVisible());
    release(&spot(), Qt::Key_Up);
    EXPECT_FALSE(m.PSFTaste);
    press(&spot(), Qt::Key_Down);
    EXPECT_TRUE(m.PSFTaste);
    EXPECT_FALSE(m.PSFRichtung);
    // While the PSF steps, a slider change shows the PSF window instead of redrawing here.
    windows().PSFForm->hide();
    controls().FocTrack->setValue(100 + 1);
    EXPECT_TRUE(windows().PSFForm->isVisible());
}

TEST_F(SpotWindowTest, PickInTheMapRecomputesAtItsField)
{
    computed();
    QTest::mouseClick(&spot(), Qt::LeftButton, {}, QPoint(405, 135));
    EXPECT_EQ(spot().pick().PunktX, 405);
    EXPECT_EQ(spot().pick().PunktY, 135);
    EXPECT_FALSE(spot().strahlen().SpotBerechnet);
    EXPECT_FALSE(spot().spotsAktuell());

    // The paint asks for the computation, which runs after it.
    paintAndRun();
    EXPECT_TRUE(spot().spotsAktuell());
    EXPECT_DOUBLE_EQ(spot().figuren().Bildwinkel, 0.5);
    EXPECT_EQ(count(paint(), {170, 225}, "w :0.50°  "), 2);

    // Also the same point again.
    QTest::mouseClick(&spot(), Qt::LeftButton, {}, QPoint(405, 135));
    EXPECT_FALSE(spot().spotsAktuell());
    paintAndRun();

    // Left of the map, on the spots, and right of it: nothing.
    for (const QPoint at : {QPoint(120, 100), QPoint(275, 175), QPoint(560, 150)}) {
        QTest::mouseClick(&spot(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(spot().spotsAktuell()) << at.x();
        EXPECT_EQ(spot().pick().PunktX, 405);
    }
    // A corner of the map picks the full field in its direction.
    QTest::mouseClick(&spot(), Qt::RightButton, {}, QPoint(475, 75));
    EXPECT_EQ(spot().pick().PunktX, 445);
    EXPECT_EQ(spot().pick().PunktY, 105);
    spot().berechnen();
    EXPECT_LE(spot().figuren().Bildwinkel, model().MaxWinkel);
}

struct Choice {
    int item;
    bool ebene, senkrecht;
    const char* title;
};

TEST_F(SpotWindowTest, ImageSurfaceChoicesWriteTheSettingsAndTheImageRow)
{
    computed();
    Model& m = model();
    const int image = m.AnzFl + 1;
    QRadioButton* buttons[] = {controls().FreeButton, controls().FlatButton, controls().PerpButton};
    const Choice choices[] = {{1, true, false, "Durchstoßfläche :  beste Ebene"},
                              {2, true, true, "Durchstoßfläche :  senkr. Ebene"},
                              {0, false, false, "Durchstoßfläche : beste Kugel"}};
    for (const Choice& c : choices) {
        options().SpotTarget->setItemIndex((c.item + 1) % 3); // another item
        QTest::mouseClick(buttons[c.item], Qt::LeftButton);
        EXPECT_EQ(options().SpotTarget->itemIndex(), c.item);
        EXPECT_EQ(m.ZielEbene, c.ebene);
        EXPECT_EQ(m.ZielSenkrecht, c.senkrecht);
        EXPECT_TRUE(m.ZielGeaendert);
        EXPECT_FALSE(spot().spotsAktuell());
        spot().berechnen();
        EXPECT_FALSE(m.ZielGeaendert);
        // The centred mirror's best surface is untilted; the sphere has the fitted radius.
        EXPECT_EQ(m.Winkel[image], 0);
        EXPECT_EQ(m.Radius[image], c.ebene ? kInfinite : spot().figuren().BildRadius);
        EXPECT_EQ(count(paint(), {70, 10}, c.title), 2);
    }
    // The choice that is already made changes nothing.
    QTest::mouseClick(controls().FreeButton, Qt::LeftButton);
    EXPECT_FALSE(m.ZielGeaendert);
    EXPECT_TRUE(spot().spotsAktuell());
}

TEST_F(SpotWindowTest, ResolutionBoxRebuildsTheGridAndRecomputes)
{
    computed();
    Model& m = model();
    ASSERT_EQ(m.Raster.AnzZonen, 13);
    QTest::mouseClick(controls().CheckRes, Qt::LeftButton);
    EXPECT_EQ(m.Aufloesung, 2);
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_EQ(m.Raster.AnzZonen, 25);
    EXPECT_FALSE(spot().spotsAktuell());
    paintAndRun();
    EXPECT_TRUE(spot().spotsAktuell());
    EXPECT_EQ(spot().strahlen().Raster.AnzZonen, 25);
    EXPECT_EQ(opsOf<PixelOp>(paint()).size(), 2u * 3 * 26 * 36);

    QTest::mouseClick(controls().CheckRes, Qt::LeftButton);
    EXPECT_EQ(m.Aufloesung, 1);
    EXPECT_EQ(m.Raster.AnzZonen, 13);
}

TEST_F(SpotWindowTest, ActivationTakesTheSpotSettings)
{
    computed();
    Model& m = model();
    options().MassBar->setValue(85);
    options().StepBar->setValue(3);
    options().SpiderEdit->setText(QStringLiteral("4"));
    m.PSFNeu = false;
    options().SpotTarget->setItemIndex(2);
    m.SystemGeaendert = false;
    spot().FormActivate();
    EXPECT_EQ(m.SpotMass, 4250);
    EXPECT_DOUBLE_EQ(m.FokusSchritt, 1e-4);
    EXPECT_EQ(m.AnzStreben, 4);
    EXPECT_TRUE(m.SystemGeaendert); // other vanes than the rays had
    // Without a stale PSF the image-surface choice is not read again.
    EXPECT_TRUE(controls().FreeButton->isChecked());
    m.PSFNeu = true;
    spot().FormActivate();
    EXPECT_TRUE(controls().PerpButton->isChecked());
    EXPECT_TRUE(m.ZielSenkrecht);

    // A density of other counts builds the grid anew: the rays are stale.
    spot().berechnen();
    options().SpotDensBar->setValue(3);
    spot().FormActivate();
    EXPECT_EQ(m.Raster.AnzZonen, 25);
    EXPECT_EQ(m.Raster.AnzAzimut, 71);
    EXPECT_EQ(m.Raster.AnzAzimutPSF, 71);
    EXPECT_FALSE(spot().spotsAktuell());
}

TEST_F(SpotWindowTest, VaneCountOutsideAByteIsRefused)
{
    computed();
    options().SpiderEdit->setText(QStringLiteral("256"));
    try {
        spot().FormActivate();
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'256' ist kein gültiger ganzzahliger Wert");
    }
    EXPECT_EQ(model().AnzStreben, 0);
}

TEST_F(SpotWindowTest, FailingActivationIsReportedOnceUntilOneSucceeds)
{
    // The message box would give the activation back to the window, and so on: one message.
    const auto activate = [this](QWidget& w) {
        w.activateWindow();
        // The window itself: the main window counts as active while a window in front of it is.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
        QCoreApplication::processEvents();
    };
    options().SpiderEdit->setText(QStringLiteral("x"));
    for (int i = 0; i < 3; ++i) {
        activate(mainWindow());
        activate(spot());
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("'x' ist kein gültiger ganzzahliger Wert"));

    options().SpiderEdit->setText(QStringLiteral("2"));
    activate(mainWindow());
    activate(spot());
    EXPECT_EQ(model().AnzStreben, 2);
    options().SpiderEdit->setText(QStringLiteral("x"));
    activate(mainWindow());
    activate(spot());
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(SpotWindowTest, PictureWithItsDifferences)
{
    computed();
    Model& m = model();
    m.SysTitel = utf8ToCp1252("Ein Spiegel mit einem sehr langen Titel, länger als die Zeile");
    EXPECT_EQ(spot().spotPicture(), nullptr);
    m.SpotExport = true;
    spot().rekonstruieren();
    EXPECT_FALSE(m.SpotExport);
    ASSERT_NE(spot().spotPicture(), nullptr);
    const RecordedPicture& p = *spot().spotPicture();

    const auto* background = std::get_if<FillRectOp>(&p.ops().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->box, (Box{0, 0, 652, 446}));
    EXPECT_EQ(opsOf<PixelOp>(p).size(), 2u * 3 * 14 * 36);
    EXPECT_EQ(count(p, {510, 10}, "Ein Spiegel mit einem sehr langen Titel, "), 2);
    EXPECT_EQ(count(p, {100, 380}, "Seeing 2\""), 2);
    EXPECT_EQ(count(p, {20, 310}, " 656nm"), 2);
    EXPECT_EQ(count(p, {170, 225}, "w : 1.00°  "), 2);
    EXPECT_EQ(count(p, {510, 90}, "Öffnung     :  100.00mm  "), 2);
    EXPECT_EQ(count(p, {510, 190}, "Vignette        :  0.00%  "), 2);
    for (const auto& [at, text] : texts(p)) {
        EXPECT_LE(QString::fromStdString(text).size(), 41) << text;
        EXPECT_EQ(text.find("Position"), std::string::npos);
    }
    EXPECT_EQ(texts(p).size(), 2u * 30 + 1);
    // The footer: the main window's caption and icon.
    const auto* caption = std::get_if<TextOp>(&p.ops()[p.ops().size() - 2]);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->at, QPoint(45, 425));
    EXPECT_EQ(caption->text, mainWindow().windowTitle());
    const auto* icon = std::get_if<ImageOp>(&p.ops().back());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->at, QPoint(2, 410));
    EXPECT_FALSE(icon->image.isNull());

    // The next request replaces it; while an arrow key is held only the spots and the footer.
    press(&spot(), Qt::Key_Right);
    m.SpotExport = true;
    spot().rekonstruieren();
    const RecordedPicture& held = *spot().spotPicture();
    EXPECT_EQ(held.ops().size(), 1 + 2u * 3 * 14 * 36 + 2);
    EXPECT_EQ(opsOf<TextOp>(held).size(), 1u);

    // Without rays of the current system the picture has no spots.
    release(&spot(), Qt::Key_Right);
    choose(mainForm().Neu1);
    m.SpotExport = true;
    spot().rekonstruieren();
    EXPECT_TRUE(opsOf<PixelOp>(*spot().spotPicture()).empty());
    EXPECT_EQ(opsOf<TextOp>(*spot().spotPicture()).size(), 2u * 30 + 1);
}

TEST_F(SpotWindowTest, ExportRequestDrawsOnlyRaysOfTheCurrentSystem)
{
    computed();
    const RecordedPicture* picture = spot().drawExportPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture, spot().spotPicture());
    EXPECT_FALSE(model().SpotExport);
    EXPECT_EQ(opsOf<PixelOp>(*picture).size(), 2u * 3 * 14 * 36);

    // A changed system: no picture until the window has computed again.
    model().SystemGeaendert = true;
    EXPECT_EQ(spot().drawExportPicture(), nullptr);
    EXPECT_EQ(spot().spotPicture(), nullptr);
    EXPECT_FALSE(model().SpotExport);
    EXPECT_FALSE(spot().exportMissingReason().isEmpty());
    paintAndRun();
    EXPECT_NE(spot().drawExportPicture(), nullptr);
}

TEST_F(SpotWindowTest, FailedComputationIsReportedOnceAndStaysUntilTheInputsChange)
{
    computed();
    // The layout of this system fails too: only the spot window's reports count here.
    mainWindow().hide();
    Model& m = model();
    // Entrance pupil 3 beyond the centre of curvature: the chief ray of 60° passes the centre
    // at 3·sin 60° = 2.6, outside the mirror's sphere of radius 2.
    m.EPf = -5;
    m.MaxWinkel = 60;
    m.SystemGeaendert = true;
    paintAndRun();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Ungültige Gleitkommaoperation"));
    EXPECT_FALSE(spot().spotsAktuell());
    // The window shows the map without spots.
    spot().repaint();
    EXPECT_EQ(spot().bild().pixelColor(120, 100), kButtonFace);
    EXPECT_EQ(spot().bild().pixelColor(375, 90), QColor(Qt::black));

    // Paints and activations of the same inputs try nothing again.
    for (int i = 0; i < 3; ++i) {
        spot().FormActivate();
        paintAndRun();
    }
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Another pick is another computation, which fails again.
    QTest::mouseClick(&spot(), Qt::LeftButton, {}, QPoint(375, 80));
    paintAndRun();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    // A field the mirror can take.
    m.MaxWinkel = 1;
    paintAndRun();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(spot().spotsAktuell());
}

TEST(SpotWindowStart, PaintBeforeAnySystemStartsOne)
{
    ScriptedDialogs dialogs;
    Workbench bench(dialogs);
    const WindowSet& w = bench.windows();
    ASSERT_TRUE(w.Kestrovalin->controls().CaptionBox->isHidden());
    w.SpotForm->berechnen();
    EXPECT_FALSE(w.Kestrovalin->controls().CaptionBox->isHidden());
    EXPECT_TRUE(w.SpotForm->spotsAktuell());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SpotWindowTest, SteppersResetTheFocusReferenceAndTheSlider)
{
    computed();
    Model& m = model();
    const double f0 = m.Fokus0;
    controls().FocTrack->setValue(103);
    const double stepped = m.Fokus;
    ASSERT_DOUBLE_EQ(stepped, f0 * (1 + 3e-5));
    // F+ and F-: the stepped focus becomes the reference.
    bench->session().spot().resetFocusReference();
    EXPECT_EQ(m.Fokus0, stepped);
    EXPECT_EQ(m.Fokus, stepped);
    EXPECT_EQ(controls().FocTrack->value(), 100);

    // The PSF window's step: the slider back to its middle, the focus to the reference.
    controls().FocTrack->setValue(95);
    spot().resetFocusSlider();
    EXPECT_EQ(controls().FocTrack->value(), 100);
    EXPECT_EQ(m.Fokus, stepped);

    // M+ and M-: the new scale at the next drawing.
    m.SpotMass = 4250;
    spot().invalidate();
    EXPECT_TRUE(hasCircle(paint(), {120, 100}, 53, kAqua)); // 4250/80 = 53.1
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

TEST(SpotWindowControls, CaptionsFitTheirControls)
{
    ScriptedDialogs dialogs;
    Workbench bench(dialogs);
    const forms::SpotForm& f = bench.windows().SpotForm->controls();
    const QRect box = f.GroupBox1->contentsRect();
    for (QWidget* w : std::initializer_list<QWidget*>{f.FreeButton, f.FlatButton, f.PerpButton, f.CheckRes}) {
        EXPECT_LE(w->sizeHint().width(), w->width()) << w->objectName().toStdString();
        EXPECT_LE(w->geometry().right(), box.right()) << w->objectName().toStdString();
        // The caption's letters within the control's height.
        EXPECT_LE(w->fontMetrics().height(), w->height()) << w->objectName().toStdString();
    }
    const QFontMetrics title(f.GroupBox1->font());
    EXPECT_LT(title.horizontalAdvance(f.GroupBox1->title()), f.GroupBox1->width() - 16);
}

} // namespace
} // namespace kv::test
