// The two Kavrin assistants in the running program: a default OK writes the corrected system,
// a target the correction falls short of is named in the window, a correction that fails
// writes nothing and says so, inputs outside the start table are refused.
#include "tests/gui/assistant_fixture.h"

#include "tests/engine/synthesis/glasses.h"
#include "tests/gui/text_room.h"

#include <QRadioButton>

#include <cmath>
#include <utility>

namespace kv::test {
namespace {

// Drives each assistant through its controls: a test sets input fields, clicks OK, then reads the
// model, the options' scale field and the recorded messages. The base class supplies the glass and
// a before-and-after comparison, and the two derived fixtures open their window and leave it ready
// for OK. Refusal tests take the snapshot before the click and compare afterwards, so nothing but
// OK may touch the compared values in between.
class KavrinWindowTest : public AssistantTest {
protected:
    // N-BK7 as the catalogue fills a Kavrin slot: 656.27, 435.83 and 546.07 nm.
    void bk7() { fill(1, test::slot("S N-BK7  Sel", test::kNBK7, 0.6562725, 0.4358343)); }

    // The state OK must leave untouched when it fails.
    struct Stand {
        int anzFl;
        // Shows an overwritten first surface even where the number of surfaces stays the same.
        double radius1;
        std::vector<std::string> beschreibung;
        // A successful OK rewrites this text, to 500 for the triplet and 800 for the Cassegrain.
        QString mass;
    };
    // The values are listed in the order of the struct's members, which the brace initialisation
    // relies on.
    Stand stand() { return {model().AnzFl, model().Radius[1], model().DescrMemo, options().SysMassEdit->text()}; }
    void unveraendert(const Stand& vorher)
    {
        EXPECT_EQ(model().AnzFl, vorher.anzFl);
        EXPECT_EQ(model().Radius[1], vorher.radius1);
        EXPECT_EQ(model().DescrMemo, vorher.beschreibung);
        EXPECT_EQ(options().SysMassEdit->text(), vorher.mass);
        // Not compared with the snapshot: this relies on the fixture constructors having cleared
        // the flag.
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
        // Cleared last, so that a set flag later in the test comes from OK and not from the
        // preparation.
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
    // Description: the four lines, the empty one and the designer, nothing more.
    std::vector<std::string> beschreibung = BeschreibungsZeilen(Assistent::KavrinTriplet);
    beschreibung.push_back("Parameter Einstellung durch: Ina");
    EXPECT_EQ(m.DescrMemo, beschreibung);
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
    // With the valid glass back in the slot, the next refusal can only come from the ratio 2.2.
    // The slot is not part of the snapshot, so refilling it does not disturb the final comparison,
    // which covers both attempts.
    bk7();
    f().WahlGeometrie->setText(local("2.2"));
    f().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage().rfind("Abstand 2/1: ", 0), 0u) << lastMessage();
    unveraendert(vorher);
}

TEST_F(KavTriWindowTest, AComaTargetThatIsNeverReachedIsNamedInTheWindowNotInTheDescription)
{
    w().FormActivate();
    f().Wahlzkom->setText(local("1"));
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    EXPECT_EQ(model().AnzFl, 7); // the design is kept
    // The description as activation and OK write it: four lines, the empty one, the designer.
    EXPECT_EQ(model().DescrMemo.size(), 6u);
    const QString meldung = f().MessageEdit->text();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Nicht auf Zielwert korrigiert: "))) << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Koma"))) << meldung.toStdString();
    // The longest message, every target named, fits its field.
    f().MessageEdit->setText(QStringLiteral("Nicht auf Zielwert korrigiert: Öffnungsfehler, Astigmatismus, Koma"));
    TextRoom room;
    room.check(w());
    EXPECT_TRUE(allFit(room.misfits()));

    // The next OK starts without it: a failed colour correction says so in its message alone.
    f().Wahlzach->setText(local("0.001"));
    f().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage().rfind("Die Farbkorrektur ist nicht gelungen", 0), 0u) << lastMessage();
    EXPECT_TRUE(f().MessageEdit->text().isEmpty());
}

TEST_F(KavrinWindowTest, EachThicknessFieldReachesItsOwnLens)
{
    // Distinct thicknesses: the front lens's, the Mangin mirror's on its way in and back, and
    // the field lens's, which the triplet passes backwards.
    const struct {
        QAction* entry;
        KavrinWindow* window;
        int anzFl, feldZeile;
        double feldRichtung;
    } faelle[] = {{mainForm().KavTripl1, windows().KavTriForm, 7, 6, -1},
                  {mainForm().KavCas1, windows().KavCasForm, 8, 7, 1}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.anzFl);
        choose(fall.entry);
        fall.window->FormActivate();
        bk7();
        const forms::KavrinForm& f = fall.window->controls();
        for (const auto& [caption, wert] : {std::pair{"Frontlinse", "0.025"}, std::pair{"Mangin-Spiegel", "0.031"},
                                            std::pair{"Feldlinse", "0.013"}}) {
            QLineEdit* feld = captioned(*fall.window, QString::fromUtf8(caption));
            ASSERT_NE(feld, nullptr) << caption;
            type(feld, wert);
        }
        dialogs.messages.clear();
        f.knoepfe.okBut->click();
        ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
        const Model& m = model();
        ASSERT_EQ(m.AnzFl, fall.anzFl);
        EXPECT_EQ(m.Abstand[1], 0.025);
        EXPECT_EQ(m.Abstand[3], 0.031);
        EXPECT_EQ(m.Abstand[4], -0.031);
        EXPECT_EQ(m.Abstand[fall.feldZeile], fall.feldRichtung * 0.013);
    }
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

TEST_F(KavCasWindowTest, AFlatSecondaryIsDesigned)
{
    type(f().WahlFang, "0");
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    EXPECT_EQ(model().AnzFl, 8);
    EXPECT_EQ(model().Radius[6], kInfinite);
    EXPECT_TRUE(model().SystemGeaendert);
}

TEST_F(KavCasWindowTest, TheFreeRadiusDesignsWithItsDefaultBackParameter)
{
    f().FreeButton->click();
    EXPECT_EQ(f().bflEdit->text(), local("0.12"));
    f().knoepfe.okBut->click();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();
    EXPECT_EQ(model().AnzFl, 8);
    EXPECT_TRUE(model().SystemGeaendert);
}

TEST_F(KavCasWindowTest, TheFreeRadiusTakesTheBackParameterFromItsField)
{
    f().FreeButton->click();
    EXPECT_TRUE(f().bflEdit->isEnabled());
    f().bflEdit->setText(QStringLiteral("abc"));
    // The button and the field are inputs and not part of the snapshot, so it can be taken after
    // setting them.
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
    // Only the surface count is checked here: a written Cassegrain would have 8.
    EXPECT_EQ(model().AnzFl, 1);
}

} // namespace
} // namespace kv::test
