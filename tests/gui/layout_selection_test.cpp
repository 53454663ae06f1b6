// The layout as the editing surface: presses select, releases measure, drags pan, right clicks
// switch the magnifier; the selection box's arrows step the selection; the tolerance box moves
// the selected surface.
#include "tests/gui/layout_fixture.h"
#include "tests/gui/paint_counter.h"
#include "tests/gui/text_room.h"

#include "windows/main/layout_selection.h"

#include "engine/layout/measuring.h"
#include "engine/layout/selection_box_texts.h"
#include "engine/model/resets.h"
#include "platform/colours.h"
#include "platform/typed_number.h"
#include "platform/up_down.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kv::test {
namespace {

class LayoutSelectionTest : public LayoutTest {
protected:
    LayoutSelectionTest() { choose(mainForm().Neu1); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* client = mainWindow().client();
        QMouseEvent e(type, at, client->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &e);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void moveTo(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void click(QPoint at)
    {
        press(at);
        release(at);
    }
    void rightClick(QPoint at)
    {
        QWidget* client = mainWindow().client();
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, client->mapToGlobal(at));
        QCoreApplication::sendEvent(client, &e);
    }
    static void arrow(UpDown* upDown, const char* which) { upDown->findChild<QToolButton*>(which)->click(); }

    // The default mirror's vertex, where the last repaint drew it.
    QPoint mirrorVertex() { return {model().Layout.ScheitelX[1], model().Layout.ScheitelY[1]}; }
    QString itemText() const { return mainForm().ItemSel2->text(); }
    QString valueText() const { return mainForm().Value2->text(); }
    QColor itemColour() const { return mainForm().ItemSel2->palette().color(QPalette::Text); }
    static QPoint emptySpace() { return {600, 150}; }
};

TEST_F(LayoutSelectionTest, APressNamesTheItemAndShowsTheArrowsAndAMissHidesThem)
{
    const forms::MainForm& f = mainForm();
    paint();
    // 30 px above the vertex the mirror's circle of 2000 px is 0.2 px away: its radius, in
    // fuchsia because it reflects, in mm while the box is not normalised.
    press(mirrorVertex() + QPoint(0, -30));
    EXPECT_EQ(itemText(), QStringLiteral("Fläche 1  Radius"));
    EXPECT_EQ(valueText(), local("-2000.0000"));
    EXPECT_EQ(itemColour(), winColour(auswahlfarbe::Fuchsie));
    EXPECT_FALSE(f.ValueChange->isHidden());
    EXPECT_FALSE(f.PosTab->isHidden());
    EXPECT_EQ(f.GruppLabel->text(), QStringLiteral("Fläche"));
    EXPECT_EQ(f.GruppCheck->text(), QStringLiteral("nur Fläche"));
    EXPECT_EQ(f.GruppEdit->text(), QStringLiteral("1"));
    release(mirrorVertex() + QPoint(0, -30));

    press(mirrorVertex() + QPoint(2, 1));
    EXPECT_EQ(itemText(), QStringLiteral("Fläche 1  Winkel/°"));
    EXPECT_EQ(valueText(), local("0.0000"));
    EXPECT_EQ(itemColour(), winColour(auswahlfarbe::Gelb));
    release(mirrorVertex() + QPoint(2, 1));

    f.ValueChange->setPosition(7);
    press(emptySpace());
    EXPECT_EQ(itemText(), QStringLiteral("keine Selektion"));
    EXPECT_TRUE(valueText().isEmpty());
    EXPECT_EQ(itemColour(), winColour(auswahlfarbe::Grau));
    EXPECT_TRUE(f.ValueChange->isHidden());
    EXPECT_TRUE(f.PosTab->isHidden());
    EXPECT_EQ(f.ValueChange->position(), 0);
    release(emptySpace());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The relative luminance of a colour on the screen, and the contrast of two colours, as the
// web's accessibility guidelines define them: 1:1 for equal colours, 21:1 for black and white.
double luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, OfTheGuidelinesExamples)
{
    EXPECT_DOUBLE_EQ(contrast(Qt::white, Qt::black), 21);
    EXPECT_DOUBLE_EQ(contrast(Qt::gray, Qt::gray), 1);
    // Grey 808080 has the luminance ((0.502 + 0.055) / 1.055)^2.4 = 0.2159.
    EXPECT_NEAR(contrast(QColor(0x80, 0x80, 0x80), Qt::black), 5.32, 0.01);
}

TEST_F(LayoutSelectionTest, EveryColourTheBoxWritesInReadsOnTheFieldsBackground)
{
    const forms::MainForm& f = mainForm();
    Model& m = model();
    paint();
    const QPoint vertex = mirrorVertex();
    const QPoint image(m.Layout.ScheitelX[2], m.Layout.ScheitelY[2]);
    const struct {
        const char* what;
        std::function<void()> select;
        std::uint32_t colour;
    } selections[] = {
        {"distance", [&] { click((vertex + image) / 2); }, auswahlfarbe::Weiss},
        {"tilt", [&] { click(vertex); }, auswahlfarbe::Gelb},
        {"mirror", [&] { click(vertex + QPoint(0, -30)); }, auswahlfarbe::Fuchsie},
        {"refracting surface", [&] { arrow(f.PosTab, "up"); }, auswahlfarbe::Aqua},
        {"nothing", [&] { click(emptySpace()); }, auswahlfarbe::Grau},
        {"first measuring point", [&] { f.MessButton->setChecked(true), click(emptySpace()); }, auswahlfarbe::Rot},
        {"measured distance", [&] { click(emptySpace() + QPoint(50, 0)); }, auswahlfarbe::Fuchsie},
    };
    for (const auto& s : selections) {
        s.select();
        ASSERT_EQ(itemColour(), winColour(s.colour)) << s.what << ": " << itemText().toStdString();
        for (QLineEdit* field : {f.ItemSel2, f.Value2}) {
            // The background as the field paints it, at its right end, clear of the text.
            const QImage painted = field->grab().toImage();
            const QColor background = painted.pixelColor(painted.width() - 2, painted.height() / 2);
            EXPECT_GE(contrast(field->palette().color(QPalette::Text), background), 4.5)
                << s.what << " in " << field->objectName().toStdString();
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LayoutSelectionTest, PressesOnTheBoxesDoNotReachTheLayout)
{
    const forms::MainForm& f = mainForm();
    click(mirrorVertex());
    ASSERT_EQ(itemText(), QStringLiteral("Fläche 1  Winkel/°"));
    const QPoint onTheSelectionBox = f.SelBox->geometry().center();
    click(onTheSelectionBox);
    EXPECT_EQ(itemText(), QStringLiteral("Fläche 1  Winkel/°"));
    EXPECT_TRUE(model().SelWinkel);
}

TEST_F(LayoutSelectionTest, MeasuringCycle)
{
    mainForm().MessButton->setChecked(true);
    Model& m = model();
    ASSERT_EQ(m.MessX1, -1);
    click({300, 150});
    EXPECT_EQ(itemText(), QStringLiteral("erster Meßpunkt:"));
    EXPECT_EQ(valueText(), QStringLiteral("300;150"));
    EXPECT_EQ(itemColour(), winColour(auswahlfarbe::Rot));
    paint();
    // 60 and 80 px apart is 100 px: at 1000 px per focal length of 1000 mm, 100 mm.
    click({360, 230});
    EXPECT_EQ(itemText(), QStringLiteral("Abstand / mm"));
    EXPECT_EQ(valueText(), local("100.0000"));
    EXPECT_EQ(itemColour(), winColour(auswahlfarbe::Fuchsie));
    const RecordedPicture p = paint();
    EXPECT_TRUE(hasLine(p, {300, 150}, {360, 230}));
    click({400, 160});
    EXPECT_EQ(itemText(), QStringLiteral("erster Meßpunkt:"));
    EXPECT_EQ(m.MessX1, 400);
}

TEST_F(LayoutSelectionTest, AReleaseActsOnItsOwnPressWhateverPaintRanBetween)
{
    mainForm().MessButton->setChecked(true);
    press(mirrorVertex());
    ASSERT_TRUE(model().SelWinkel);
    // The repaint in measuring mode clears SelAktiv; the release still knows its press hit.
    paint();
    ASSERT_FALSE(model().SelAktiv);
    release(mirrorVertex());
    EXPECT_EQ(model().MessX1, -1);
    EXPECT_EQ(itemText(), QStringLiteral("Fläche 1  Winkel/°"));

    // A release without a press of its own on the layout sets no point either.
    release(emptySpace());
    EXPECT_EQ(model().MessX1, -1);
}

TEST_F(LayoutSelectionTest, ADragPansTheLayoutAtItsRelease)
{
    Model& m = model();
    const int x0 = m.UrsprungX, y0 = m.UrsprungY;
    press(emptySpace());
    moveTo(emptySpace() + QPoint(20, 5));
    moveTo(emptySpace() + QPoint(50, -10));
    EXPECT_EQ(m.UrsprungX, x0);
    release(emptySpace() + QPoint(50, -10));
    EXPECT_EQ(m.UrsprungX, x0 + 50);
    EXPECT_EQ(m.UrsprungY, y0 - 10);
    paint();
    EXPECT_EQ(m.Layout.ScheitelX[1], 1250); // the mirror 50 px further right
    // A click without a move pans by nothing.
    click(emptySpace());
    EXPECT_EQ(m.UrsprungX, x0 + 50);

    // In measuring mode a drag only measures.
    mainForm().MessButton->setChecked(true);
    press(emptySpace());
    moveTo(emptySpace() + QPoint(30, 0));
    release(emptySpace() + QPoint(30, 0));
    EXPECT_EQ(m.UrsprungX, x0 + 50);
}

TEST_F(LayoutSelectionTest, TwoRightClicksRestoreTheView)
{
    Model& m = model();
    ASSERT_FALSE(m.LupeAn);
    rightClick(emptySpace());
    EXPECT_TRUE(m.LupeAn);
    paint();
    EXPECT_EQ(m.Layout.Mass, 2000);
    rightClick(emptySpace());
    EXPECT_FALSE(m.LupeAn);
    paint();
    EXPECT_EQ(m.Layout.Mass, 1000);
}

TEST_F(LayoutSelectionTest, ZoneRayPressSelectsAQuantisedHeight)
{
    paint();
    Model& m = model();
    // 10 px above the axis at 1000 px per focal length and f/10: round(0.01 * 2 * 10 * 80) = 16
    // steps of 1/1600.
    press({10, m.Layout.ScheitelY[1] - 10});
    ASSERT_TRUE(m.SelZone);
    EXPECT_NEAR(m.ZonenHoehe, 16 * std::fabs(m.FRel) / (2 * m.OeffZahl * 80), 1e-17);
    paint();
    EXPECT_EQ(itemText(), QStringLiteral("Zonenstrahl selektiert"));
}

TEST_F(LayoutSelectionTest, ArrowsStepTheRadiusAndMoveTheSelection)
{
    const forms::MainForm& f = mainForm();
    Model& m = model();
    click(mirrorVertex() + QPoint(0, -30));
    arrow(f.ValueChange, "up");
    EXPECT_DOUBLE_EQ(m.Radius[1], -2.002);
    EXPECT_EQ(valueText(), local("-2002.0000"));
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_TRUE(m.PSFGeaendert);
    arrow(f.ValueChange, "down");
    EXPECT_DOUBLE_EQ(m.Radius[1], -2);

    // To the image surface and no further.
    arrow(f.PosTab, "up");
    arrow(f.PosTab, "up");
    EXPECT_EQ(m.SelFlaeche, 2);
    EXPECT_EQ(itemText(), QStringLiteral("Fläche 2  Radius"));
    EXPECT_EQ(itemColour(), winColour(auswahlfarbe::Aqua));
    EXPECT_EQ(f.GruppEdit->text(), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LayoutSelectionTest, BendingThatCannotBeComputedIsReportedAndChangesNothing)
{
    open(kDoubletFile);
    paint();
    Model& m = model();
    // Select the doublet as a group, then make its step impossible: a first radius of 0.5 that a
    // step of 100 % bends to 1, and a lens power term of 1 behind it.
    StDefBool(m);
    m.SelAktiv = m.SelGruppe = m.SelRadius = true;
    m.SelGruppeNr = 1;
    m.SelFlaeche = 1;
    m.SelGruppeAnz = 2;
    m.BiegSchritt = 100;
    m.Radius[1] = 0.5;
    m.Brechkraft[1] = 1;
    const auto radius = m.Radius;
    arrow(mainForm().ValueChange, "up");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Gleitkommadivision durch Null"));
    EXPECT_EQ(m.Radius, radius);
}

TEST_F(LayoutSelectionTest, WithGroupTiltAVertexPressAndAStepTiltTheWholeLens)
{
    open(kDoubletFile);
    paint();
    Model& m = model();
    m.GruppenKippung = true;
    const QPoint back(m.Layout.ScheitelX[2], m.Layout.ScheitelY[2]);
    click(back);
    ASSERT_TRUE(m.SelWinkel);
    EXPECT_EQ(m.SelFlaeche, 1);
    EXPECT_EQ(m.SelGruppeAnz, 2);
    EXPECT_EQ(itemText(), QStringLiteral("Gruppe 1  Winkel/°"));
    const double d3 = m.Abstand[3];
    arrow(mainForm().ValueChange, "up");
    // The step ray leaves the vertex of surface 1 at the tilt step of 0.1°: the front surface
    // meets it at 0.1° on its axis, and the lens's further surfaces follow its path.
    EXPECT_NEAR(m.Winkel[1], -0.1, 1e-12);
    EXPECT_NE(m.Winkel[2], 0);
    EXPECT_NE(m.Winkel[3], 0);
    EXPECT_EQ(m.Abstand[3], d3); // the air after the lens is not part of it
    EXPECT_EQ(valueText(), fixedText(m.Winkel[2], 6, 4)); // the pressed vertex's new tilt
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LayoutSelectionTest, NormierenScalesTheSystemToTheNominalFocalLength)
{
    Model& m = model();
    m.Radius[1] = -4; // focal length 2: FRel 2 after the next paint
    paint();
    ASSERT_NEAR(m.FRel, 2, 1e-9);
    choose(mainForm().Normieren1);
    EXPECT_NEAR(m.Radius[1], -2, 1e-9);
    EXPECT_TRUE(m.SystemGeaendert);
    paint();
    EXPECT_NEAR(m.FRel, 1, 1e-9);
    EXPECT_TRUE(dialogs.messages.empty());
}

// --- Tolerance box -------------------------------------------------------------------------------

class ToleranceBoxTest : public LayoutSelectionTest {
protected:
    ToleranceBoxTest() { choose(mainForm().oleranzanalyse1); }
};

TEST_F(ToleranceBoxTest, FieldsParseFirstAndMarkWhatIsNotANumber)
{
    const forms::MainForm& f = mainForm();
    Model& m = model();
    click(mirrorVertex() + QPoint(0, -30)); // surface 1
    f.dxEdit->setText(local("0.01"));
    EXPECT_EQ(m.TolDx[1], 0.01);
    EXPECT_EQ(m.TolDxWert, 0.01);

    // Typing over it: an empty field and a lone sign keep what was stored, without a message.
    for (const QString& typing : {QString(), QStringLiteral("-")}) {
        m.SystemGeaendert = false;
        f.dxEdit->setText(typing);
        EXPECT_EQ(m.TolDx[1], 0.01);
        EXPECT_EQ(m.TolDxWert, 0.01);
        EXPECT_FALSE(m.SystemGeaendert);
        EXPECT_EQ(f.dxEdit->palette().color(QPalette::Text), winColour(auswahlfarbe::Rot));
    }
    f.dxEdit->setText(local("-0.02"));
    EXPECT_EQ(m.TolDx[1], -0.02);
    EXPECT_EQ(f.dxEdit->palette().color(QPalette::Text), windowTextColour());
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ToleranceBoxTest, ANumberTheSystemCannotTakeIsRefusedByNameOnce)
{
    const forms::MainForm& f = mainForm();
    Model& m = model();
    click(mirrorVertex() + QPoint(0, -30)); // surface 1
    f.dxEdit->setText(local("0.01"));
    ASSERT_EQ(m.TolDx[1], 0.01);
    const QString refused = QStringLiteral("dx: '%1' ist kein gültiger Wert, das System lässt sich damit nicht berechnen (");

    // A shift of 1e308 focal lengths puts the mirror where no ray or pixel reaches: the
    // tolerances stay, the field turns red and says why; typing on stays silent while it
    // still cannot be taken.
    for (const QString& typing : {QStringLiteral("1e308"), QStringLiteral("-1e308")}) {
        m.SystemGeaendert = false;
        f.dxEdit->setText(typing);
        EXPECT_EQ(m.TolDx[1], 0.01) << typing.toStdString();
        EXPECT_EQ(m.TolDxWert, 0.01) << typing.toStdString();
        EXPECT_FALSE(m.SystemGeaendert) << typing.toStdString();
        EXPECT_EQ(f.dxEdit->text(), typing);
        EXPECT_EQ(f.dxEdit->palette().color(QPalette::Text), winColour(auswahlfarbe::Rot));
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(refused.arg(QStringLiteral("1e308"))))
        << dialogs.messages[0].text.toStdString();

    // A value it takes, then the refusal is told again.
    f.dxEdit->setText(local("0.02"));
    EXPECT_EQ(m.TolDx[1], 0.02);
    EXPECT_EQ(f.dxEdit->palette().color(QPalette::Text), windowTextColour());
    f.dxEdit->setText(QStringLiteral("1e308"));
    EXPECT_EQ(m.TolDx[1], 0.02);
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(ToleranceBoxTest, ASelectionTakesTheBoxValuesAndHidingClearsEverything)
{
    const forms::MainForm& f = mainForm();
    Model& m = model();
    open(kDoubletFile);
    paint();
    f.dyEdit->setText(local("0.001"));
    f.dwEdit->setText(local("1"));
    // A press inside the doublet's glass, away from its curves and its axis: group 1.
    const int x = (m.Layout.ScheitelX[1] + m.Layout.ScheitelX[2]) / 2 + 1;
    click({x, m.Layout.ScheitelY[1] - 20});
    ASSERT_TRUE(m.SelGruppe);
    EXPECT_EQ(f.GruppLabel->text(), QStringLiteral("Gruppe"));
    EXPECT_EQ(f.GruppCheck->text(), QStringLiteral("nur Gruppe"));
    EXPECT_EQ(f.GruppEdit->text(), QStringLiteral("1"));
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(m.TolDy[j], 0.001) << j;
        EXPECT_EQ(m.TolDw[j], 0) << j; // the tilt waits for the next dw entry
    }
    f.dwEdit->setText(local("1.0"));
    EXPECT_EQ(m.TolDw[3], 1);
    EXPECT_NEAR(m.TolDy[3], 0.001 - std::sin(M_PI / 180) * (m.Abstand[1] + m.Abstand[2]), 1e-15);

    m.SystemGeaendert = false;
    choose(f.oleranzanalyse1);
    EXPECT_TRUE(f.TolBox->isHidden());
    EXPECT_TRUE(m.SystemGeaendert);
    for (int j = 0; j <= m.AnzFl; ++j) EXPECT_EQ(m.TolDx[j] + m.TolDy[j] + m.TolDz[j] + m.TolDw[j], 0) << j;
    EXPECT_EQ(m.TolDyWert + m.TolDwWert, 0);
    choose(f.oleranzanalyse1);
    for (QLineEdit* e : {f.dxEdit, f.dyEdit, f.dzEdit, f.dwEdit}) EXPECT_EQ(e->text(), local("0.000"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ToleranceBoxTest, EveryEntryAndHidingTheBoxRepaintTheSpotWindow)
{
    const forms::MainForm& f = mainForm();
    QWidget& spot = *windows().SpotForm;
    click(mirrorVertex() + QPoint(0, -30)); // surface 1
    showWindow(spot);
    QTest::qWait(50); // its first paint computes the rays
    PaintCounter counter;
    spot.installEventFilter(&counter);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"dx", [&] { f.dxEdit->setText(local("0.01")); }},
        {"dy", [&] { f.dyEdit->setText(local("0.002")); }},
        {"dz", [&] { f.dzEdit->setText(local("0.003")); }},
        {"dw", [&] { f.dwEdit->setText(local("0.5")); }},
        // The box resets its fields without their handlers: the hiding repaints by itself.
        {"hiding the box", [&] { choose(f.oleranzanalyse1); }},
    };
    for (const auto& c : changes) {
        QTest::qWait(20);
        counter.paints = 0;
        model().SystemGeaendert = false;
        c.change();
        EXPECT_TRUE(model().SystemGeaendert) << c.what;
        QTest::qWait(20);
        EXPECT_GE(counter.paints, 1) << c.what;
    }
    ASSERT_TRUE(f.TolBox->isHidden());
    spot.removeEventFilter(&counter);
    EXPECT_TRUE(dialogs.messages.empty());
}

// --- What the selection box and the tolerance box show fits their fields ------------------------

using SelectionTextFit = LayoutSelectionTest;

TEST_F(SelectionTextFit, EverySelectionTextFitsItsField)
{
    mainWindow().resize(994, 718);
    open(kDoubletFile);
    const forms::MainForm& f = mainForm();
    Model& m = model();
    choose(f.oleranzanalyse1);
    // Two-digit numbers, the longest values the doublet has, the flat image surface in mm.
    m.Brechz[11][3] = m.Brechz[12][3] = 1;
    m.Radius[12] = -7.7777;
    m.Abstand[12] = -0.97777;
    m.Winkel[12] = -45.5555;
    const struct {
        void (*select)(Model&);
    } selections[] = {
        {[](Model& m) { StDefBool(m), m.SelGruppe = m.SelRadius = true, m.SelGruppeNr = 12, m.SelFlaeche = 12; }},
        {[](Model& m) { StDefBool(m), m.SelRadius = true, m.SelFlaeche = 12; }},
        {[](Model& m) { StDefBool(m), m.SelRadius = true, m.SelFlaeche = 4; }},
        {[](Model& m) { StDefBool(m), m.SelAbstand = true, m.SelAbstandNr = 12; }},
        {[](Model& m) { StDefBool(m), m.SelWinkel = true, m.SelWinkelNr = m.SelFlaeche = 12; }},
        {[](Model& m) {
            StDefBool(m), m.SelWinkel = true, m.SelWinkelNr = 12, m.SelGruppeNr = 12, m.SelGruppeAnz = 2;
        }},
        {[](Model& m) { StDefBool(m); }},
    };
    TextRoom room;
    for (const auto& s : selections) {
        s.select(m);
        showSelection(f, *AuswahlAnzeige(m, decimalSeparator()));
        room.check(mainWindow());
    }
    m.MessX1 = -1;
    showSelection(f, SetzeMesspunkt(m, 1888, 1148, decimalSeparator()));
    room.check(mainWindow());
    showSelection(f, SetzeMesspunkt(m, 0, 0, decimalSeparator()));
    room.check(mainWindow());
    // The tolerance box's labels for a group and a surface, with the widest number they name.
    paint();
    const int x = (m.Layout.ScheitelX[1] + m.Layout.ScheitelX[2]) / 2 + 1;
    const QPoint inTheGlass(x, m.Layout.ScheitelY[1] - 20), onTheBack(m.Layout.ScheitelX[3], m.Layout.ScheitelY[3] - 20);
    for (const QPoint at : {inTheGlass, onTheBack}) {
        click(at);
        f.GruppEdit->setText(QStringLiteral("99"));
        room.check(mainWindow());
    }
    ASSERT_EQ(f.GruppLabel->text(), QStringLiteral("Fläche"));
    EXPECT_TRUE(allFit(room.misfits()));
}

} // namespace
} // namespace kv::test
