// The two Kavrin assistants in the running program: a default OK writes the corrected system,
// a correction that fails writes nothing and says so, inputs outside the start table are
// refused.
#include "tests/gui/assistant_fixture.h"

#include "tests/engine/synthesis/glasses.h"

#include <QRadioButton>

#include <cmath>

namespace kv::test {
namespace {

class KavrinWindowTest : public AssistantTest {
protected:
    // N-BK7 as the catalogue fills a Kavrin slot: 656.27, 435.83 and 546.07 nm.
    void bk7() { fill(1, test::slot("S N-BK7  Sel", test::kNBK7, 0.6562725, 0.4358343)); }

    // The state OK must leave untouched when it fails.
    struct Stand {
        int anzFl;
        double radius1;
        std::vector<std::string> beschreibung;
        QString mass;
    };
    Stand stand() { return {model().AnzFl, model().Radius[1], model().DescrMemo, options().SysMassEdit->text()}; }
    void unveraendert(const Stand& vorher)
    {
        EXPECT_EQ(model().AnzFl, vorher.anzFl);
        EXPECT_EQ(model().Radius[1], vorher.radius1);
        EXPECT_EQ(model().DescrMemo, vorher.beschreibung);
        EXPECT_EQ(options().SysMassEdit->text(), vorher.mass);
        EXPECT_FALSE(model().SystemGeaendert);
    }
};

class KavTriWindowTest : public KavrinWindowTest {
protected:
    KavTriWindowTest()
    {
        choose(mainForm().KavTripl1);
        w().FormActivate();
        bk7();
        model().SystemGeaendert = false;
    }
    KavTriWindow& w() const { return *windows().KavTriForm; }
    const forms::KavrinForm& f() const { return w().controls(); }
};

TEST_F(KavTriWindowTest, OkWritesTheCorrectedTripletAndRecomputes)
{
    f().DesignEdit->setText(QStringLiteral("Ina"));
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    const Model& m = model();
    EXPECT_EQ(m.AnzFl, 7);
    EXPECT_EQ(m.SysTitel, "Kavrin Triplet Synthese");
    EXPECT_EQ(m.Medium[4], "S N-BK7  Sel");
    EXPECT_EQ(m.Brechz[4][3], -m.SynthBrechz[1][3]);
    EXPECT_TRUE(m.SystemGeaendert);
    EXPECT_EQ(options().SysMassEdit->text(), QStringLiteral("500"));
    // The recomputation ran: the image at the back focus instead of the provisional -0.1.
    EXPECT_NEAR(m.Abstand[7], m.SchnittweiteParax, 1e-12);
    EXPECT_LT(std::fabs(m.FarbChr), 1e-5);
    // Description: four lines, the empty one, the designer, and where a loop ended at its
    // bound short of its goal, the sums it reached.
    ASSERT_GE(m.DescrMemo.size(), 6u);
    EXPECT_EQ(m.DescrMemo[5], "Parameter Einstellung durch: Ina");
    if (m.DescrMemo.size() == 7) {
        EXPECT_EQ(m.DescrMemo[6].rfind("Korrektur nicht auf allen Zielwerten: ", 0), 0u);
    }
    EXPECT_FALSE(f().EquSysIstEdit->text().isEmpty());
}

TEST_F(KavTriWindowTest, AFailedColourCorrectionWritesNothingAndSaysSo)
{
    w().FormActivate();
    const Stand vorher = stand();
    // Typed by the user, who is told which target the correction does not reach, with the
    // sums it reached.
    f().Wahlzach->selectAll();
    f().Wahlzach->insert(local("0.001"));
    f().knoepfe.okBut->click();
    const std::string named = "Farblängsfehler: '" + local("0.001").toStdString() +
                              "' ist kein gültiger Wert, das System lässt sich damit nicht berechnen "
                              "(Die Farbkorrektur ist nicht gelungen (Farblängsfehler ";
    EXPECT_EQ(lastMessage().rfind(named, 0), 0u) << lastMessage();
    unveraendert(vorher);
}

TEST_F(KavTriWindowTest, AGlassOrARatioOutsideTheStartTableIsRefused)
{
    const Stand vorher = stand();
    fillSlot(1, "Sonderglas", 2.55, 2.6, 2.58);
    f().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage().rfind("Hauptbrechzahl: ", 0), 0u) << lastMessage();
    bk7();
    f().WahlGeometrie->setText(local("2.2"));
    f().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage().rfind("Abstand 2/1: ", 0), 0u) << lastMessage();
    unveraendert(vorher);
}

TEST_F(KavTriWindowTest, AComaTargetThatIsNeverReachedLeavesTheReachedSumsInTheDescription)
{
    w().FormActivate();
    f().Wahlzkom->setText(local("1"));
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    EXPECT_EQ(model().AnzFl, 7); // the design is kept
    ASSERT_EQ(model().DescrMemo.size(), 7u);
    const std::string& zeile = model().DescrMemo[6];
    EXPECT_EQ(zeile.rfind("Korrektur nicht auf allen Zielwerten: \xD6" "ffnungsfehler ", 0), 0u) << zeile;
    EXPECT_NE(zeile.find("Koma "), std::string::npos);
}

class KavCasWindowTest : public KavrinWindowTest {
protected:
    KavCasWindowTest()
    {
        choose(mainForm().KavCas1);
        w().FormActivate();
        bk7();
        model().SystemGeaendert = false;
    }
    KavCasWindow& w() const { return *windows().KavCasForm; }
    const forms::KavrinForm& f() const { return w().controls(); }
};

TEST_F(KavCasWindowTest, OkWritesTheCorrectedCassegrain)
{
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    EXPECT_EQ(model().AnzFl, 8);
    EXPECT_EQ(model().Medium[6], "S   Luft n/L");
    EXPECT_EQ(options().SysMassEdit->text(), QStringLiteral("800"));
    EXPECT_TRUE(model().SystemGeaendert);
}

TEST_F(KavCasWindowTest, TheFreeRadiusTakesTheBackParameterFromItsField)
{
    f().FreeButton->click();
    EXPECT_TRUE(f().bflEdit->isEnabled());
    f().bflEdit->setText(QStringLiteral("abc"));
    const Stand vorher = stand();
    f().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage(), "bfl: 'abc' ist kein gültiger Gleitkommawert");
    unveraendert(vorher);
    f().FlatButton->click();
    EXPECT_FALSE(f().bflEdit->isEnabled());
}

TEST_F(KavCasWindowTest, APowerRatioOfThreeIsRefused)
{
    f().WahlFang->setText(local("3"));
    f().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage().rfind("Brechkraft 3/1: ", 0), 0u) << lastMessage();
    EXPECT_EQ(model().AnzFl, 1);
}

} // namespace
} // namespace kv::test
