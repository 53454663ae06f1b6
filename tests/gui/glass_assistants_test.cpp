// The achromat, Fraunhofer and Schmidt assistants in the running program, with their glass
// slots filled as the glass catalogue fills them.
#include "tests/gui/assistant_fixture.h"

#include "engine/optics/glass.h"
#include "engine/optics/paraxial.h"
#include "tests/engine/synthesis/glasses.h"

#include <QComboBox>

#include <cmath>
#include <memory>

namespace kv::test {
namespace {

using GlassAssistantTest = AssistantTest;

// --- Achromat -----------------------------------------------------------------------------

class AchromatWindowTest : public GlassAssistantTest {
protected:
    AchromatWindowTest()
    {
        choose(mainForm().Achromat1);
        a().FormActivate();
        fill(1, nbk7());
        fill(2, nf2());
        a().FormPaint();
    }
    AchrWindow& a() const { return *windows().AchrForm; }
    const forms::AchrForm& f() const { return a().controls(); }
};

TEST_F(AchromatWindowTest, OkGivesAColourCorrectedDoublet)
{
    f().DesignEdit->setText(QStringLiteral("Ina"));
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    const Model& m = model();
    EXPECT_EQ(f().MessageEdit->text(), QStringLiteral("Lösung gefunden"));
    EXPECT_EQ(m.AnzFl, 3);
    EXPECT_EQ(m.SysTitel, "Kitt Achromat Synthese");
    EXPECT_EQ(m.Medium[1], "S N-BK7  Sel");
    EXPECT_EQ(m.Medium[2], "S N-F2  Sel");
    EXPECT_EQ(m.Abstand[1], 0.02);
    EXPECT_EQ(m.Abstand[2], 0.01);
    EXPECT_EQ(m.Brennweite0, 1500);
    EXPECT_EQ(m.OeffZahl0, 15);
    EXPECT_EQ(m.MaxWinkel, 0.5);
    EXPECT_TRUE(m.SystemGeaendert);
    // After the recomputation: corrected for colour, the image at the back focus.
    EXPECT_LT(std::fabs(m.FarbChr), 5e-4);
    EXPECT_NEAR(m.Abstand[3], m.SchnittweiteParax, 1e-12);
    EXPECT_EQ(m.DescrMemo.back(), "Parameter Einstellung durch: Ina");
    EXPECT_EQ(options().SysMassEdit->text(), QStringLiteral("1000"));
}

TEST_F(AchromatWindowTest, AnUnattainableTargetIsNamedWithFourDecimals)
{
    f().WahlZOff->setText(local("-5"));
    f().knoepfe.okBut->click();
    const QString text = f().MessageEdit->text();
    ASSERT_TRUE(text.startsWith(QStringLiteral("Lösung für Zielwert "))) << text.toStdString();
    const QString zahl = text.mid(20);
    EXPECT_EQ(zahl.size() - zahl.indexOf(QLocale().decimalPoint()) - 1, 4) << zahl.toStdString();
    EXPECT_EQ(model().AnzFl, 3); // the bending of least spherical aberration is written
    // The stored target comes back on the next activation.
    a().FormActivate();
    EXPECT_EQ(f().WahlZOff->text(), local("-5.000"));
}

TEST_F(AchromatWindowTest, EqualAbbeNumbersAreRefusedAndNothingIsWritten)
{
    fill(2, nbk7());
    const std::vector<std::string> beschreibung = model().DescrMemo;
    f().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage().rfind("ve: ", 0), 0u) << lastMessage();
    EXPECT_EQ(model().AnzFl, 1);
    EXPECT_EQ(model().DescrMemo, beschreibung);
    EXPECT_TRUE(f().MessageEdit->text().isEmpty());
}

// --- Fraunhofer ---------------------------------------------------------------------------

class FraunhoferWindowTest : public GlassAssistantTest {
protected:
    FraunhoferWindowTest() { choose(mainForm().Fraunhofer1); }
    FraunhWindow& w() const { return *windows().FraunhForm; }
    const forms::FraunhForm& f() const { return w().controls(); }
};

TEST_F(FraunhoferWindowTest, APaintSetsTheDoubletsWavelengths)
{
    model().Lambda = {0.6562725, 0.4861327, 0.5875618};
    const QString rot = options().RedBox->currentText();
    w().FormPaint();
    EXPECT_EQ(model().Lambda[0], 0.6438469);
    EXPECT_EQ(model().Lambda[1], 0.4799914);
    EXPECT_EQ(model().Lambda[2], 0.546074);
    EXPECT_EQ(options().RedBox->currentText(), rot); // the settings keep their wavelength
}

TEST_F(FraunhoferWindowTest, TheRequestedSlotIsRecomputedByItsOwnGlass)
{
    // The catalogue filled slot 3 at the system's wavelengths; the paint recomputes it at the
    // doublet's from the slot's own type text and coefficients.
    fill(3, test::slot("S N-F2  Sel", test::kNF2, 0.6562725, 0.4861327));
    model().SynthGlasNr = 3;
    w().FormPaint();
    const GlasSlot soll = nf2();
    EXPECT_DOUBLE_EQ(model().SynthBrechz[3][1], soll.brechz[0]);
    EXPECT_DOUBLE_EQ(model().SynthBrechz[3][2], soll.brechz[1]);
    EXPECT_DOUBLE_EQ(model().SynthBrechz[3][3], soll.brechz[2]);

    // An "n/L" glass takes its indices from its first three coefficients: red, green, blue.
    fill(1, {"L Glas  n/L", {9, 9, 9}, {1.61, 1.62, 1.63, 0.65, 0.55, 0.48}});
    model().SynthGlasNr = 1;
    w().FormPaint();
    EXPECT_EQ(model().SynthBrechz[1][1], 1.61);
    EXPECT_EQ(model().SynthBrechz[1][2], 1.63);
    EXPECT_EQ(model().SynthBrechz[1][3], 1.62);

    // A reset slot holds no glass and is not recomputed.
    model().SynthGlasNr = 3;
    fillSlot(3, "", 1, 1, 1);
    w().FormPaint();
    EXPECT_EQ(model().SynthBrechz[3][3], 1);
}

TEST_F(FraunhoferWindowTest, OkWritesFourSurfacesAndNoDescription)
{
    fill(1, nbk7());
    fill(3, nf2());
    model().DescrMemo = {"frei"};
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    const Model& m = model();
    EXPECT_EQ(m.AnzFl, 4);
    EXPECT_EQ(m.SysTitel, "Fraunhofer Synthese");
    EXPECT_EQ(m.Abstand[2], 0.001);
    EXPECT_EQ(m.Medium[3], "S N-F2  Sel");
    EXPECT_EQ(m.DescrMemo, std::vector<std::string>{"frei"});
    EXPECT_EQ(f().MessageEdit->text(), QStringLiteral("Lösung gefunden"));
    EXPECT_LT(std::fabs(m.FarbChr), 5e-4);
}

TEST_F(FraunhoferWindowTest, EachFieldReachesItsOwnInput)
{
    // Distinct values typed into the fields the user finds by their captions.
    fill(1, nbk7());
    fill(3, nf2());
    const struct {
        const char* caption;
        const char* wert;
    } felder[] = {{"Dicke1", "0.023"},          {"Dicke2", "0.012"},        {"Abstand", "0.0015"},
                  {"Farblängsfehler", "0.0001"}, {"Öffnungsfehler", "0.05"}, {"Koma", "-0.02"}};
    for (const auto& f : felder) {
        QLineEdit* feld = captioned(w(), QString::fromUtf8(f.caption));
        ASSERT_NE(feld, nullptr) << f.caption;
        type(feld, f.wert);
    }
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    ASSERT_EQ(f().MessageEdit->text(), QStringLiteral("Lösung gefunden"));
    const Model& m = model();
    EXPECT_EQ(m.Abstand[1], 0.023);
    EXPECT_EQ(m.Abstand[2], 0.0015);
    EXPECT_EQ(m.Abstand[3], 0.012);

    // The thin pair of the written radii: powers (n - 1)(c1 - c2) that meet the colour target
    // phi1/nu1 + phi2/nu2, and the engine's spherical and coma sums at their targets.
    const GlasSlot g1 = nbk7(), g2 = nf2();
    const double phi1 = (g1.brechz[2] - 1) * (1 / m.Radius[1] - 1 / m.Radius[2]);
    const double phi2 = (g2.brechz[2] - 1) * (1 / m.Radius[3] - 1 / m.Radius[4]);
    EXPECT_NEAR(phi1 + phi2, 1, 1e-12);
    EXPECT_NEAR(phi1 / AbbeZahl(g1.brechz) + phi2 / AbbeZahl(g2.brechz), 0.0001, 1e-12);
    auto duenn = std::make_unique<Model>(m);
    for (int i = 1; i <= 3; ++i) duenn->Abstand[i] = 0;
    RechneParaxial(*duenn);
    EXPECT_NEAR(duenn->SeidelOeffn, 0.05, 2e-5);
    EXPECT_NEAR(duenn->SeidelKoma, -0.02, 2e-5);
}

// --- Schmidt ------------------------------------------------------------------------------

class SchmidtWindowTest : public GlassAssistantTest {
protected:
    SchmidtWindowTest()
    {
        choose(mainForm().Schmidt1);
        windows().SchmidtForm->FormActivate();
    }
    const forms::SchmidtForm& f() const { return windows().SchmidtForm->controls(); }
};

TEST_F(SchmidtWindowTest, OkWritesThePlateAndTheMirror)
{
    fill(1, {"Platte", {1.51, 1.53, 1.52}, {0, 0, 0, 0, 0, 0}});
    // The index field is no input: a text there changes nothing and is not read.
    f().glas1.ne->setText(QStringLiteral("abc"));
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    const Model& m = model();
    EXPECT_EQ(m.AnzFl, 3);
    EXPECT_EQ(m.SysTitel, "Schmidt-Kamera Synthese");
    EXPECT_EQ(m.SchmidtFakt[2], 1);
    EXPECT_EQ(m.NeutrZone[2], 0.707);
    EXPECT_NEAR(m.Asph1[2], -0.0037622, 5e-8);
    EXPECT_NEAR(m.Asph2[2], 0.059149, 5e-7);
    EXPECT_NEAR(m.Asph3[2], 0.022728, 5e-7);
    EXPECT_EQ(m.Radius[3], -2);
    EXPECT_EQ(m.Brechz[3][3], -1);
    EXPECT_EQ(m.Abstand[2], 2);
    EXPECT_EQ(m.MaxWinkel, 3);
    ASSERT_EQ(m.DescrMemo.size(), 9u);
    EXPECT_EQ(m.DescrMemo[8], "Parameter Einstellung durch: ");
}

} // namespace
} // namespace kv::test
