// The settings dialog: the edit flags its controls raise, the close that copies the controls
// into the model all or nothing, Cancel, the immediate recomputation of two bars, the design
// mode, and the wavelength change that gives glass rows new indices.
#include "tests/gui/layout_fixture.h"

#include "engine/base/errors.h"
#include "platform/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace kv::test {
namespace {

class OptionsDialogTest : public LayoutTest {
protected:
    OptionsDialog& dialog() { return *windows().Options; }
    const forms::OptionsForm& o() { return options(); }

    void clearFlags()
    {
        Model& m = model();
        m.OptGeaendert = m.PSFGeaendert = m.SpotGeaendert = m.LambdaGeaendert = false;
    }
    // The flags as a string "OPSL" with a dash for each flag not set.
    std::string flags()
    {
        const Model& m = model();
        return std::string() + (m.OptGeaendert ? 'O' : '-') + (m.PSFGeaendert ? 'P' : '-') +
               (m.SpotGeaendert ? 'S' : '-') + (m.LambdaGeaendert ? 'L' : '-');
    }
    // The user types into a wavelength box.
    static void type(QComboBox* box, const QString& text)
    {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    static QColor captionColour(const QToolButton* b) { return b->palette().color(QPalette::ButtonText); }
};

TEST_F(OptionsDialogTest, TheFirstCloseAfterCreationCopiesEveryControl)
{
    // The creation's writes into the fields were edits.
    EXPECT_EQ(flags(), "O--L");
    Model& m = model();
    // Values the close must replace.
    m.LayoutMass = m.GrafMass = m.LupenMass = 7;
    m.SchrittFaktor = 9;
    m.RadSchritt = m.AbstSchritt = m.WinkelSchritt = m.BiegSchritt = 9;
    m.PSFOrdnung = m.PSFDurchm = 0;
    m.PSFKontrast = 0;
    m.Apodisation = 5;
    m.MarkWinkel = 99;
    m.ZielEbene = m.ZielSenkrecht = true;
    m.SystemGeaendert = m.PSFNeu = false;
    const std::array<double, 3> lambda = m.Lambda;

    showWindow(dialog());
    // The show wrote the model's wavelengths into the boxes: red, green, blue.
    EXPECT_EQ(o().RedBox->currentText(), local("0.6562725"));
    EXPECT_EQ(o().GreenBox->currentText(), local("0.546074"));
    EXPECT_EQ(o().BlueBox->currentText(), local("0.4358343"));
    EXPECT_EQ(o().PSFColor->itemIndex(), 1); // PSFFarbNr 3, green
    QTest::mouseClick(o().okBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog().isHidden());
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    EXPECT_EQ(m.LayoutMass, 1000);
    EXPECT_EQ(m.GrafMass, 1000);
    EXPECT_EQ(m.LupenMass, 2000); // LupenFaktor 2
    EXPECT_EQ(m.SchrittFaktor, 1);
    EXPECT_DOUBLE_EQ(m.RadSchritt, 0.1);
    EXPECT_DOUBLE_EQ(m.AbstSchritt, 0.1);
    EXPECT_DOUBLE_EQ(m.WinkelSchritt, 0.1);
    EXPECT_DOUBLE_EQ(m.BiegSchritt, 0.5);
    EXPECT_EQ(m.Lambda, lambda);
    EXPECT_EQ(m.PSFFarbNr, 3);
    EXPECT_EQ(m.PSFOrdnung, 2);
    EXPECT_EQ(m.PSFDurchm, 40);
    EXPECT_EQ(m.PSFKontrast, 45);
    EXPECT_EQ(m.Apodisation, 0);
    EXPECT_EQ(m.AnzStreben, 0);
    EXPECT_EQ(m.MarkWinkel, 0); // "Null"
    EXPECT_FALSE(m.ZielEbene);
    EXPECT_FALSE(m.ZielSenkrecht);
    EXPECT_EQ(flags(), "----");
    // The wavelengths and the vane count are those the stored rays and the PSF were computed
    // with: both stay current.
    EXPECT_FALSE(m.SystemGeaendert);
    EXPECT_FALSE(m.PSFNeu);
}

TEST_F(OptionsDialogTest, OnlyAChangeOfTheWavelengthsOrTheVaneCountMakesTheResultsStale)
{
    Model& m = model();
    const struct {
        const char* what;
        std::function<void()> edit;
        bool stale;
        double green;
        int vanes;
    } closes[] = {
        {"nothing edited", [] {}, false, 0.546074, 0},
        {"the green wavelength typed as it was", [&] { type(o().GreenBox, local("0.546074")); }, false, 0.546074, 0},
        {"the vane count written anew", [&] { o().SpiderEdit->setText(QStringLiteral("00")); }, false, 0.546074, 0},
        {"another green wavelength", [&] { type(o().GreenBox, local("0.5875618")); }, true, 0.5875618, 0},
        {"another vane count", [&] { o().SpiderEdit->setText(QStringLiteral("4")); }, true, 0.5875618, 4},
        {"vanes the model does not have", [&] { m.AnzStreben = 9; }, true, 0.5875618, 4},
    };
    for (const auto& c : closes) {
        showWindow(dialog());
        // Edited as far as the flags tell, as after the dialog's creation.
        m.OptGeaendert = m.LambdaGeaendert = true;
        c.edit();
        m.SystemGeaendert = m.PSFNeu = false;
        QTest::mouseClick(o().okBtn, Qt::LeftButton);
        ASSERT_TRUE(dialogs.messages.empty()) << c.what << ": " << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(m.SystemGeaendert, c.stale) << c.what;
        EXPECT_EQ(m.PSFNeu, c.stale) << c.what;
        EXPECT_EQ(m.Lambda[2], c.green) << c.what;
        EXPECT_EQ(m.AnzStreben, c.vanes) << c.what;
        EXPECT_EQ(flags(), "----") << c.what;
    }
}

TEST_F(OptionsDialogTest, CancelAfterMovingTheOrderBarKeepsTheOrderUntilTheNextStart)
{
    choose(mainForm().Neu1);
    showWindow(dialog());
    clearFlags();
    o().OrdBar->setValue(7);
    EXPECT_EQ(flags(), "OP--");
    QTest::mouseClick(o().CancelBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog().isHidden());
    EXPECT_EQ(flags(), "----");
    EXPECT_EQ(model().PSFOrdnung, 2);
    // The bar kept its place, and the next full recomputation reads it.
    EXPECT_EQ(o().OrdBar->value(), 7);
    choose(mainForm().Neu1);
    EXPECT_EQ(model().PSFOrdnung, 7);
}

TEST_F(OptionsDialogTest, CancelPutsBackATextThatDoesNotConvertSoThatNeuAndTheSpotWindowStillWork)
{
    choose(mainForm().Neu1);
    windows().DataForm->close();
    Model& m = model();
    const struct {
        QLineEdit* field;
        const char* typed;
    } abandoned[] = {
        {o().SysMassEdit, "abc"},  {o().StepFaktEdit, "x"},  {o().RadStepEdit, "1x"},  {o().DistStepEdit, ""},
        {o().AngleStepEdit, "-"},  {o().BendStepEdit, "abc"}, {o().SpiderEdit, "2.5"}, {o().SpiderEdit, "256"},
    };
    for (const auto& a : abandoned) {
        const std::string what = a.field->objectName().toStdString() + " '" + a.typed + "'";
        showWindow(dialog());
        const QString shown = a.field->text();
        a.field->setText(QString::fromLatin1(a.typed));
        QTest::mouseClick(o().CancelBtn, Qt::LeftButton);
        EXPECT_TRUE(dialog().isHidden()) << what;
        EXPECT_EQ(a.field->text(), shown) << what;
        EXPECT_EQ(flags(), "----") << what;
        // "Neu" gives the default layout and the editor; the spot window takes its settings.
        m.LayoutMass = 7;
        choose(mainForm().Neu1);
        ASSERT_TRUE(dialogs.messages.empty()) << what << ": " << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(m.LayoutMass, 1000) << what;
        EXPECT_EQ(m.Layout.Mass, 1000) << what;
        EXPECT_TRUE(windows().DataForm->isVisible()) << what;
        windows().DataForm->close();
        EXPECT_NO_THROW(windows().SpotForm->FormActivate()) << what;
    }

    // A text that converts stays, and the next full recomputation takes it.
    showWindow(dialog());
    o().SysMassEdit->setText(QStringLiteral("800"));
    QTest::mouseClick(o().CancelBtn, Qt::LeftButton);
    EXPECT_EQ(o().SysMassEdit->text(), QStringLiteral("800"));
    EXPECT_EQ(m.LayoutMass, 1000);
    choose(mainForm().Neu1);
    EXPECT_EQ(m.LayoutMass, 800);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OptionsDialogTest, TheStatusBoxShowsWhatTheCloseCopied)
{
    choose(mainForm().Neu1);
    showWindow(dialog());
    o().StepFaktEdit->setText(QStringLiteral("3"));
    o().SysMassEdit->setText(QStringLiteral("800"));
    o().DiamBar->setValue(25);
    QTest::mouseClick(o().okBtn, Qt::LeftButton);
    const forms::MainForm& f = mainForm();
    EXPECT_EQ(f.ChangeStepEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(f.ZoomStatEdit->text(), QStringLiteral("800"));
    EXPECT_EQ(f.DiamStatEdit->text(), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(model().RadSchritt, 0.3);
}

TEST_F(OptionsDialogTest, ThePsfColourGoesToTheModelAndTheToolBarButtonsAndComesBack)
{
    const forms::MainForm& f = mainForm();
    const QColor black(0, 0, 0);
    const struct {
        int item;
        int farbNr;
        QColor red, green, blue;
    } cases[] = {{0, 1, QColor(0xFF, 0, 0), black, black},
                 {2, 2, black, black, QColor(0, 0, 0xFF)},
                 {1, 3, black, QColor(0, 0x80, 0), black}};
    for (const auto& c : cases) {
        showWindow(dialog());
        o().PSFColor->findChildren<QRadioButton*>()[c.item]->click();
        EXPECT_TRUE(model().PSFGeaendert);
        QTest::mouseClick(o().okBtn, Qt::LeftButton);
        EXPECT_EQ(model().PSFFarbNr, c.farbNr) << c.item;
        EXPECT_TRUE(model().PSFNeu);
        EXPECT_EQ(captionColour(f.SpeedRed), c.red) << c.item;
        EXPECT_EQ(captionColour(f.SpeedGreen), c.green) << c.item;
        EXPECT_EQ(captionColour(f.SpeedBlue), c.blue) << c.item;
        // Showing the dialog again chooses the model's colour.
        o().PSFColor->setItemIndex((c.item + 1) % 3);
        QTest::mouseClick(o().CancelBtn, Qt::LeftButton);
        showWindow(dialog());
        EXPECT_EQ(o().PSFColor->itemIndex(), c.item);
        QTest::mouseClick(o().CancelBtn, Qt::LeftButton);
    }
}

TEST_F(OptionsDialogTest, TheImageSurfaceChoiceGoesToTheModelAtTheClose)
{
    Model& m = model();
    const struct {
        int item;
        bool ebene, senkrecht;
    } choices[] = {{1, true, false}, {2, true, true}, {0, false, false}}; // best plane, perpendicular, sphere
    for (const auto& c : choices) {
        showWindow(dialog());
        o().SpotTarget->setItemIndex(c.item);
        m.SystemGeaendert = false;
        QTest::mouseClick(o().okBtn, Qt::LeftButton);
        EXPECT_EQ(m.ZielEbene, c.ebene) << c.item;
        EXPECT_EQ(m.ZielSenkrecht, c.senkrecht) << c.item;
        EXPECT_TRUE(m.SystemGeaendert) << c.item; // a spot setting: the rays are stale
    }
}

TEST_F(OptionsDialogTest, TheApodisationAndDensityBarsRecomputeAtOnce)
{
    choose(mainForm().Neu1);
    Model& m = model();
    showWindow(dialog());
    clearFlags();
    const std::uint64_t generation = m.Raster.Generation;
    o().ApodBar->setValue(20);
    EXPECT_EQ(flags(), "OP--");
    // Start ran: the grid was rebuilt with the new apodisation, position / 10.
    EXPECT_GT(m.Raster.Generation, generation);
    EXPECT_EQ(m.Apodisation, 2.0f);

    clearFlags();
    o().SpotDensBar->setValue(4);
    EXPECT_EQ(flags(), "O-S-");
    // 288 >> (5 − 4) azimuths, less one.
    EXPECT_EQ(m.Raster.AnzAzimut, 143);

    m.Apodisation = 0;
    QTest::mouseClick(o().okBtn, Qt::LeftButton);
    EXPECT_EQ(m.Apodisation, 2.0f);
}

TEST_F(OptionsDialogTest, EachControlRaisesTheFlagsOfItsGroup)
{
    showWindow(dialog());
    const struct {
        const char* what;
        std::function<void()> edit;
        const char* flags;
    } edits[] = {
        {"the show's own writes", [&] { dialog().hide(); showWindow(dialog()); }, "----"},
        {"red wavelength typed", [&] { type(o().RedBox, local("0.65")); }, "O--L"},
        {"green wavelength chosen", [&] { QTest::keyClick(o().GreenBox, Qt::Key_Down); }, "O--L"},
        {"vanes", [&] { o().SpiderEdit->setText(QStringLiteral("4")); }, "O--L"},
        {"PSF colour", [&] { o().PSFColor->setItemIndex(0); }, "OP--"},
        {"diameter", [&] { o().DiamBar->setValue(30); }, "OP--"},
        {"image surface", [&] { o().SpotTarget->setItemIndex(2); }, "O-S-"},
        {"contrast", [&] { o().ContrBar->setValue(50); }, "O---"},
        {"focus step", [&] { o().StepBar->setValue(3); }, "O---"},
        {"spot scale", [&] { o().MassBar->setValue(60); }, "O---"},
        {"radius step", [&] { o().RadStepEdit->setText(local("0.2")); }, "O---"},
        {"step factor", [&] { o().StepFaktEdit->setText(QStringLiteral("2")); }, "O---"},
        {"layout scale", [&] { o().SysMassEdit->setText(QStringLiteral("800")); }, "O---"},
        {"field direction", [&] { o().ZoneDirGroup->setItemIndex(0); }, "O---"},
        {"design mode", [&] { o().NormCheck->setChecked(true); }, "----"},
        {"group tilt", [&] { o().GroupTiltCheck->setChecked(true); }, "----"},
    };
    for (const auto& e : edits) {
        clearFlags();
        e.edit();
        EXPECT_EQ(flags(), e.flags) << e.what;
    }
    EXPECT_TRUE(model().Normiert);
    EXPECT_TRUE(model().GruppenKippung);
}

TEST_F(OptionsDialogTest, TheDesignModeCheckBoxSwitchesTheToolBarGlyphAtOnce)
{
    choose(mainForm().Neu1);
    const forms::MainForm& f = mainForm();
    for (const bool on : {true, false}) {
        o().NormCheck->setChecked(on);
        EXPECT_EQ(model().Normiert, on);
        const QToolButton* glyph = on ? f.SpeedLock : f.SpeedUnlock;
        EXPECT_EQ(f.SpeedDesMode->icon().cacheKey(), glyph->icon().cacheKey()) << on;
    }
}

TEST_F(OptionsDialogTest, AGreenWavelengthChangeGivesGlassRowsNewIndicesButNotNLRows)
{
    open(kTiltedFile);
    Model& m = model();
    // lens_system.opt: 1 "Schott BK7" (power series), 2 "Sel F2" (Sellmeier), 4 "n/L Quarz".
    const SurfaceColours before = m.Brechz;
    showWindow(dialog());
    clearFlags();
    m.SystemGeaendert = m.PSFNeu = false;
    type(o().GreenBox, local("0.5875618"));
    QTest::mouseClick(o().okBtn, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    EXPECT_EQ(m.Lambda[2], 0.5875618);
    // BK7 by its power series: n² = A0 + A1·λ² + A2/λ² + A3/λ⁴ + A4/λ⁶ + A5/λ⁸.
    const double l2 = 0.5875618 * 0.5875618;
    const double bk7 = std::sqrt(2.271892900 - 0.010108077 * l2 + 0.010592509 / l2 + 0.000208170 / (l2 * l2) -
                                 0.000007647 / (l2 * l2 * l2) + 0.000000492 / (l2 * l2 * l2 * l2));
    EXPECT_NEAR(m.Brechz[1][3], bk7, 1e-12);
    EXPECT_NEAR(m.Brechz[1][3], 1.5168, 1e-4); // BK7 at the d line
    // F2 by Sellmeier: n² = 1 + Σ Bk·λ²/(λ² − Ck).
    const double f2 = std::sqrt(1 + 1.345333590 * l2 / (l2 - 0.009977439) + 0.209073176 * l2 / (l2 - 0.047045077) +
                                0.937357162 * l2 / (l2 - 111.886764000));
    EXPECT_NEAR(m.Brechz[2][3], f2, 1e-12);
    EXPECT_NEAR(m.Brechz[2][3], 1.6200, 1e-3); // F2 at the d line
    // The n/L glass keeps what the file gave it.
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(m.Brechz[4][c], before[4][c]) << c;
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_TRUE(m.PSFNeu);
}

TEST_F(OptionsDialogTest, AWavelengthBoxTakesTheTypedTextAsTyped)
{
    open(kTiltedFile);
    Model& m = model();
    // The user types into the box that has the focus in the active dialog, and leaves it.
    const auto typeAndLeave = [&](QComboBox* box, const QString& text) {
        showWindow(dialog());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog(); }));
        o().PageControl1->setCurrentIndex(0); // "Wellenlängen"
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    };
    // Texts that begin like a listed wavelength (0.6328, 0.7065188 and 0.4358343), and one
    // that is listed.
    const struct {
        QComboBox* box;
        const char* typed;
        double value;
        int lambda;
    } entries[] = {{o().GreenBox, "0.6", 0.6, 2},
                   {o().RedBox, "0.7", 0.7, 0},
                   {o().BlueBox, "0.43", 0.43, 1},
                   {o().GreenBox, "0.5875618", 0.5875618, 2}};
    for (const auto& e : entries) {
        typeAndLeave(e.box, local(e.typed));
        EXPECT_EQ(e.box->currentText(), local(e.typed)) << e.typed;
        QTest::mouseClick(o().okBtn, Qt::LeftButton);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(m.Lambda[e.lambda], e.value) << e.typed;
    }
    // BK7 by its power series at 0.5875618 µm, the d line: 1.5168.
    EXPECT_NEAR(m.Brechz[1][3], 1.5168, 1e-4);

    // A "0" stays "0", and the close refuses it.
    typeAndLeave(o().GreenBox, QStringLiteral("0"));
    EXPECT_EQ(o().GreenBox->currentText(), QStringLiteral("0"));
    QTest::mouseClick(o().okBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("grün: '0' ist kein gültiger Wert, er muss größer als 0 sein"));
    EXPECT_EQ(m.Lambda[2], 0.5875618);
}

// --- Refusals: the first bad field is named, the dialog stays open, nothing is applied ---------

TEST_F(OptionsDialogTest, ABadFieldIsNamedAndTheCloseAppliesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString message;
    };
    const Case cases[] = {
        {"layout scale no number", [&] { o().SysMassEdit->setText(QStringLiteral("abc")); },
         QStringLiteral("Systemmaßstab: 'abc' ist kein gültiger Gleitkommawert")},
        {"layout scale 0", [&] { o().SysMassEdit->setText(QStringLiteral("0")); },
         QStringLiteral("Systemmaßstab: '0' ist kein gültiger Wert, er muss größer als 0 sein")},
        {"layout scale negative", [&] { o().SysMassEdit->setText(QStringLiteral("-800")); },
         QStringLiteral("Systemmaßstab: '-800' ist kein gültiger Wert, er muss größer als 0 sein")},
        // A paste is quoted by its first 40 characters.
        {"layout scale of 10,000 zeros", [&] { o().SysMassEdit->setText(QString(10000, QLatin1Char('0'))); },
         QStringLiteral("Systemmaßstab: '%1…' ist kein gültiger Wert, er muss größer als 0 sein")
             .arg(QString(40, QLatin1Char('0')))},
        // The magnifier's scale, twice the layout scale, is beyond the largest double.
        {"layout scale 1e308", [&] { o().SysMassEdit->setText(QStringLiteral("1e308")); },
         QStringLiteral("Systemmaßstab: '1e308' ist kein gültiger Wert, das System lässt sich damit nicht berechnen "
                        "(Gleitkommaüberlauf)")},
        {"step factor", [&] { o().StepFaktEdit->setText(QStringLiteral("abc")); },
         QStringLiteral("Schrittfaktor: 'abc' ist kein gültiger Gleitkommawert")},
        {"bending step", [&] { o().BendStepEdit->setText(QStringLiteral("1x")); },
         QStringLiteral("Biegung/%: '1x' ist kein gültiger Gleitkommawert")},
        {"green wavelength 0", [&] { type(o().GreenBox, QStringLiteral("0")); },
         QStringLiteral("grün: '0' ist kein gültiger Wert, er muss größer als 0 sein")},
        {"blue wavelength no number", [&] { type(o().BlueBox, QStringLiteral("blau")); },
         QStringLiteral("blau: 'blau' ist kein gültiger Gleitkommawert")},
        {"vanes 256", [&] { o().SpiderEdit->setText(QStringLiteral("256")); },
         QStringLiteral("Anzahl Streben: '256' ist kein gültiger ganzzahliger Wert")},
        {"vanes -1", [&] { o().SpiderEdit->setText(QStringLiteral("-1")); },
         QStringLiteral("Anzahl Streben: '-1' ist kein gültiger ganzzahliger Wert")},
        {"vanes 2.5", [&] { o().SpiderEdit->setText(local("2.5")); },
         QStringLiteral("Anzahl Streben: '%1' ist kein gültiger ganzzahliger Wert").arg(local("2.5"))},
    };
    Model& m = model();
    for (const Case& c : cases) {
        showWindow(dialog());
        // Good texts in every field, then the one bad one.
        o().ZoneDirGroup->setItemIndex(2);
        o().SysMassEdit->setText(QStringLiteral("800"));
        o().StepFaktEdit->setText(QStringLiteral("3"));
        for (QLineEdit* e : {o().RadStepEdit, o().DistStepEdit, o().AngleStepEdit, o().BendStepEdit})
            e->setText(local("0.2"));
        o().SpiderEdit->setText(QStringLiteral("4"));
        type(o().RedBox, local("0.6562725"));
        type(o().BlueBox, local("0.4358343"));
        o().OrdBar->setValue(9);
        type(o().GreenBox, local("0.5875618"));
        c.spoil();
        m.MarkWinkel = 99;
        m.LayoutMass = m.GrafMass = m.LupenMass = 7;
        m.SchrittFaktor = 9;
        m.AnzStreben = 9;
        m.PSFOrdnung = 0;
        const std::array<double, 3> lambda = m.Lambda;
        dialogs.messages.clear();

        QTest::mouseClick(o().okBtn, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.messages[0].text, c.message) << c.what;
        EXPECT_TRUE(dialog().isVisible()) << c.what;
        EXPECT_EQ(m.MarkWinkel, 99) << c.what;
        EXPECT_EQ(m.LayoutMass, 7) << c.what;
        EXPECT_EQ(m.GrafMass, 7) << c.what;
        EXPECT_EQ(m.SchrittFaktor, 9) << c.what;
        EXPECT_EQ(m.AnzStreben, 9) << c.what;
        EXPECT_EQ(m.PSFOrdnung, 0) << c.what;
        EXPECT_EQ(m.Lambda, lambda) << c.what;
        EXPECT_TRUE(m.OptGeaendert) << c.what;
        QTest::mouseClick(o().CancelBtn, Qt::LeftButton);
    }
}

TEST_F(OptionsDialogTest, AWavelengthWithoutARealIndexKeepsTheOldWavelengthsAndIndices)
{
    open(kTiltedFile);
    Model& m = model();
    const SurfaceColours indices = m.Brechz;
    const std::array<double, 3> lambda = m.Lambda;
    showWindow(dialog());
    // At 16 µm the BK7 power series has n² < 0.
    type(o().RedBox, QStringLiteral("16"));
    dialogs.messages.clear();
    QTest::mouseClick(o().okBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The box is named, with the glass formula's own failure.
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("rot: '16' ist kein gültiger Wert, das System lässt sich damit nicht berechnen "
                             "(Ungültige Gleitkommaoperation)"));
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(m.Lambda, lambda);
    EXPECT_EQ(m.Brechz, indices);
}

TEST_F(OptionsDialogTest, ANumberFieldThatStartReadsNamesItselfWhenItIsNoNumber)
{
    const struct {
        QLineEdit* field;
        const char* caption;
    } fields[] = {{o().SysMassEdit, "Systemmaßstab"}, {o().RadStepEdit, "Radius/%"},
                  {o().DistStepEdit, "Abstand/%"},    {o().AngleStepEdit, "Winkel/°"},
                  {o().BendStepEdit, "Biegung/%"}};
    for (const auto& f : fields) {
        const QString good = f.field->text();
        f.field->setText(QStringLiteral("abc"));
        dialogs.messages.clear();
        choose(mainForm().Neu1);
        ASSERT_EQ(dialogs.messages.size(), 1u) << f.caption;
        EXPECT_EQ(dialogs.messages[0].text,
                  QString::fromUtf8(f.caption) + QStringLiteral(": 'abc' ist kein gültiger Gleitkommawert"));
        f.field->setText(good);
    }
}

} // namespace
} // namespace kv::test
