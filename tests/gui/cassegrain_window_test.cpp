// The Cassegrain assistant in the running program: its fields after creation, the geometry
// solved as each edit loses the focus, and OK writing the two mirrors all or nothing.
#include "tests/gui/assistant_fixture.h"

#include "engine/base/cp1252.h"

#include <QGroupBox>

#include <cmath>

namespace kv::test {
namespace {

// Opens the Cassegrain assistant through its menu entry before each test body runs, so the tests
// start from a window that is already created and active. Edits go through type(), which also
// leaves the field; a plain setText() changes the text without that step.
class CassegrainWindowTest : public AssistantTest {
protected:
    CassegrainWindowTest() { choose(mainForm().Cassegrain1); }
    CassWindow& cass() const { return *windows().CassForm; }
    const forms::CassForm& f() const { return cass().controls(); }
    void ok() const { f().knoepfe.okBut->click(); }
};

TEST_F(CassegrainWindowTest, FieldsAfterCreation)
{
    // These starting values agree with each other in units of the focal length: obstruction 0.25
    // less back focus 0.05 gives tube length 0.20, and (1 - 0.25) / 0.20 gives magnification 3.75.
    const struct {
        QLineEdit* field;
        const char* text;
    } felder[] = {{f().FocPrimEdit, "0.05"},         {f().tubeEdit, "0.20"},          {f().mFaktEdit, "3.75"},
                  {f().ObstrEdit, "0.25"},           {f().system.BrennEdit, "2000.00"}, {f().system.OffEdit, "10.00"},
                  {f().system.FeldEdit, "0.50"},     {f().system.MassEdit, "2000"},   {f().WahlZOff, "0.00000"},
                  {f().WahlZKom, "0.00000"}};
    for (const auto& x : felder) EXPECT_EQ(x.field->text(), local(x.text)) << x.field->objectName().toStdString();
    EXPECT_TRUE(f().tubeEdit->isEnabled());
    EXPECT_FALSE(f().mFaktEdit->isEnabled());
    EXPECT_FALSE(f().ObstrEdit->isEnabled());
    EXPECT_FALSE(f().WahlZKom->isEnabled());
    EXPECT_TRUE(f().CloseButton->isHidden());
}

TEST_F(CassegrainWindowTest, ChoosingTheSecondParameterEnablesItsEditAlone)
{
    // Starts with 1 because item 0 is the initial choice, so the first call is a real change; the
    // closing 0 checks the way back.
    for (int item : {1, 2, 0}) {
        f().ParaWahlRadioGroup->setItemIndex(item);
        EXPECT_EQ(f().tubeEdit->isEnabled(), item == 0);
        EXPECT_EQ(f().mFaktEdit->isEnabled(), item == 1);
        EXPECT_EQ(f().ObstrEdit->isEnabled(), item == 2);
    }
    // Item 3 shows that the coma target belongs to item 2 alone and not to the items from 2
    // upwards.
    for (int item : {2, 3, 0}) {
        f().TypGroup->setItemIndex(item);
        EXPECT_EQ(f().WahlZKom->isEnabled(), item == 2);
    }
}

TEST_F(CassegrainWindowTest, LeavingAnEditSolvesTheGeometry)
{
    // Makes the obstruction the given value, so that magnification and tube length are the solved
    // ones.
    f().ParaWahlRadioGroup->setItemIndex(2);
    type(f().ObstrEdit, "0.3");
    // With obstruction 0.3 and back focus 0.05, the tube length is 0.3 - 0.05 = 0.25 and the
    // magnification (1 - 0.3) / 0.25 = 2.80.
    EXPECT_EQ(f().mFaktEdit->text(), local("2.80"));
    EXPECT_EQ(f().tubeEdit->text(), local("0.25"));
    // The geometry keeps the full precision; the edits show two decimals.
    EXPECT_NEAR(cass().geometrie().m, 0.7 / 0.25, 1e-14);

    // The back focus with the obstruction kept.
    type(f().FocPrimEdit, "0.1");
    // The obstruction stays 0.3, so the tube shrinks to 0.3 - 0.1 = 0.2 and the magnification
    // rises to 3.5.
    EXPECT_NEAR(cass().geometrie().m, 0.7 / 0.2, 1e-14);
    EXPECT_EQ(f().mFaktEdit->text(), local("3.50"));
}

TEST_F(CassegrainWindowTest, AGeometryWithoutASystemIsRefusedAndThePreviousStays)
{
    f().ParaWahlRadioGroup->setItemIndex(1);
    // Magnification -1 has no solution: 1 - k = -(k - 0.05) cancels the obstruction k and leaves 1
    // = 0.05.
    type(f().mFaktEdit, "-1");
    // rfind() from position 0 that returns 0 is a test for the prefix; the rest of the message is
    // left open.
    EXPECT_EQ(lastMessage().rfind("Sekundärvergrößerung: ", 0), 0u) << lastMessage();
    EXPECT_DOUBLE_EQ(cass().geometrie().m, 3.75);
    // The refused entry is replaced in the edit by the value still in force.
    EXPECT_EQ(f().mFaktEdit->text(), local("3.75"));

    type(f().mFaktEdit, "abc");
    EXPECT_EQ(lastMessage(), "Sekundärvergrößerung: 'abc' ist kein gültiger Gleitkommawert");
    EXPECT_DOUBLE_EQ(cass().geometrie().m, 3.75);
}

TEST_F(CassegrainWindowTest, OkWritesTheClassicCassegrainAndRecomputes)
{
    Model& m = model();
    // Koef1[1] and Medium[0] get marker values that the OK must leave alone.
    m.Koef1[1] = 7; // the mirrors' coefficients are not written
    m.Medium[0] = "Eintritt";
    f().DesignEdit->setText(QStringLiteral("Jörg"));
    cass().FormActivate();
    ok();
    ASSERT_TRUE(dialogs.messages.empty()) << lastMessage();

    EXPECT_EQ(m.AnzFl, 2);
    // The primary's focal length is 1 / 3.75 of the system's, and a mirror's radius is twice its
    // focal length. The secondary follows as -2 * 0.25 / (3.75 - 1) = -0.1818.
    EXPECT_NEAR(m.Radius[1], -2 / 3.75, 1e-15);
    EXPECT_NEAR(m.Radius[2], -0.1818181818181818, 1e-15);
    // Negative because the light runs backwards after the first reflection; index and direction
    // change sign with it and return to +1 at the secondary.
    EXPECT_EQ(m.Abstand[1], -0.2);
    EXPECT_EQ(m.Deform[1], -1);
    // The classic form pairs a paraboloid, conic constant -1, with a hyperboloid of -((m + 1) / (m
    // - 1))^2, here with m = 3.75.
    EXPECT_NEAR(m.Deform[2], -std::pow(4.75 / 2.75, 2), 1e-13);
    EXPECT_EQ(m.Brechz[1][3], -1);
    EXPECT_EQ(m.Brechz[2][3], 1);
    EXPECT_EQ(m.Richtung[1], -1);
    EXPECT_EQ(m.Richtung[2], 1);
    EXPECT_EQ(m.Medium[1], "L  Luft  N/L");
    EXPECT_EQ(m.Medium[2], "L  Luft  N/L");
    EXPECT_EQ(m.Medium[0], "Eintritt");
    EXPECT_EQ(m.Koef1[1], 7);
    EXPECT_EQ(m.SysTitel, "Cassegrain Synthese");
    EXPECT_EQ(m.SysAutor, "Varnek");
    EXPECT_EQ(m.Brennweite0, 2000);
    EXPECT_EQ(m.OeffZahl0, 10);
    // Half of the 0.50 in the field edit, since the model holds the angle from the axis.
    EXPECT_EQ(m.MaxWinkel, 0.25);
    EXPECT_EQ(m.ObjWeite, kInfinite);
    EXPECT_EQ(m.EPf, 0);
    EXPECT_TRUE(m.SystemGeaendert);
    ASSERT_EQ(m.DescrMemo.size(), 5u);
    // The model keeps its text in code page 1252, so the expected UTF-8 literal has to be
    // converted first. Index 4 follows the four lines that were there before the OK.
    EXPECT_EQ(m.DescrMemo[4], utf8ToCp1252("Parameter Einstellung durch: Jörg"));
    EXPECT_EQ(options().SysMassEdit->text(), QStringLiteral("2000"));

    // The recomputation ran: the image lies at the focus, 0.05 behind the primary.
    EXPECT_NEAR(m.Abstand[2], 0.25, 1e-10);
    EXPECT_EQ(m.GrafMass, 2000);
    // This conic pair cancels the third-order spherical aberration, which confirms radii, spacing
    // and conics together.
    EXPECT_NEAR(m.SeidelOeffn, 0, 1e-5);
    EXPECT_FALSE(mainForm().CaptionBox->isHidden());
}

TEST_F(CassegrainWindowTest, TwoOksLeaveTwoDesignerLines)
{
    cass().FormActivate();
    ok();
    ok();
    // Four lines plus one per OK: a repeated OK appends its line and does not replace the earlier
    // one.
    ASSERT_EQ(model().DescrMemo.size(), 6u);
    EXPECT_EQ(model().DescrMemo[4], "Parameter Einstellung durch: ");
    EXPECT_EQ(model().DescrMemo[5], "Parameter Einstellung durch: ");
}

TEST_F(CassegrainWindowTest, TheComaTargetCountsForTheRitcheyChretienOnly)
{
    // The edit is disabled for the initial type, but setText() still fills it, so the first OK
    // meets a target it has to ignore.
    f().WahlZKom->setText(local("0.01"));
    ok();
    EXPECT_EQ(model().Deform[1], -1);
    f().TypGroup->setItemIndex(2);
    ok();
    // The same text now takes effect, and the recomputed coma has to meet the target.
    EXPECT_NEAR(model().SeidelKoma, 0.01, 1e-5);
}

TEST_F(CassegrainWindowTest, AFailingOkChangesNothing)
{
    Model& m = model();
    cass().FormActivate();
    // Copied after FormActivate(), so that whatever the activation does is not counted as a change
    // made by a failing OK.
    const std::vector<std::string> beschreibung = m.DescrMemo;
    const QString mass = options().SysMassEdit->text();
    // Cleared by hand so that a failing OK which marks the system as changed would show.
    m.SystemGeaendert = false;

    // A field that is no number, a geometry without mirrors, a layout scale of zero.
    f().system.OffEdit->setText(QStringLiteral("f/8"));
    ok();
    EXPECT_EQ(lastMessage(), "Blende: 'f/8' ist kein gültiger Gleitkommawert");
    // Restores a valid value, so the next OK can fail on the geometry alone.
    f().system.OffEdit->setText(local("8"));

    f().ParaWahlRadioGroup->setItemIndex(1);
    // Magnification 1 makes m - 1 zero and the secondary's radius infinite. Leaving the edit
    // raises no message; the refusal comes with OK, as the count of three messages below confirms.
    type(f().mFaktEdit, "1"); // a flat secondary
    ok();
    EXPECT_EQ(lastMessage().rfind("Sekundärvergrößerung: ", 0), 0u) << lastMessage();
    // Solvable again: the obstruction becomes 0.24 and the tube length 0.19, which leaves the
    // scale as the one wrong field.
    type(f().mFaktEdit, "4");

    f().system.MassEdit->setText(local("0"));
    ok();
    EXPECT_EQ(lastMessage().rfind("Massstab: ", 0), 0u) << lastMessage();

    EXPECT_EQ(dialogs.messages.size(), 3u);
    // Still the single spherical mirror of radius -2, so none of the three attempts wrote part of
    // the new system.
    EXPECT_EQ(m.AnzFl, 1);
    EXPECT_EQ(m.Radius[1], -2);
    EXPECT_EQ(m.Deform[1], 0);
    EXPECT_EQ(m.DescrMemo, beschreibung);
    EXPECT_EQ(options().SysMassEdit->text(), mass);
    EXPECT_FALSE(m.SystemGeaendert);
}

} // namespace
} // namespace kv::test
