// What the six assistants share: creation defaults and placement, the description on
// activation, the glass display, the glass button, the glass check, and the all-or-nothing
// write of a design.
#include "tests/gui/assistant_fixture.h"

#include "engine/base/cp1252.h"
#include "platform/placement.h"

#include <QRadioButton>
#include <QTest>

namespace kv::test {
namespace {

using FrameTest = AssistantTest;

// Each window's position is checked as it stands after the fixture has shown the main window; no
// assistant is opened first.
TEST_F(FrameTest, EveryAssistantStandsAtTheRightScreenEdgeCentredInHeight)
{
    const QSize screen = screenSize();
    for (AssistantWindow* a : windows().assistants()) {
        SCOPED_TRACE(a->objectName().toStdString());
        // The right edge, x plus width, lies 4 pixels beyond the screen: a 400 wide window on a
        // 1920 wide screen starts at 1524 and ends at 1924.
        EXPECT_EQ(a->x(), screen.width() - a->width() + 4);
        // Integer division drops the half pixel of an odd remainder, so 1080 - 501 = 579 gives y =
        // 289. The window's code has to round the same way.
        EXPECT_EQ(a->y(), (screen.height() - a->height()) / 2);
    }
}

TEST_F(FrameTest, CreationWritesTheDefaultTexts)
{
    const WindowSet& w = windows();
    const auto& achr = w.AchrForm->controls();
    const auto& fraunh = w.FraunhForm->controls();
    const auto& schmidt = w.SchmidtForm->controls();
    const auto& tri = w.KavTriForm->controls();
    const auto& cas = w.KavCasForm->controls();
    const struct {
        QLineEdit* field;
        const char* text;
    } felder[] = {
        {achr.WahlDick1, "0.02"},        {achr.WahlDick2, "0.01"},          {achr.WahlZAch, "0.00000"},
        {achr.WahlZOff, "0.000"},        {achr.system.BrennEdit, "1500"},   {achr.system.OffEdit, "15"},
        {achr.system.FeldEdit, "1.0"},   {achr.system.MassEdit, "1000"},    {fraunh.AbstandEdit, "0.0010"},
        {fraunh.WahlDick1, "0.02"},      {fraunh.WahlDick2, "0.01"},        {schmidt.WahlDick1, "0.01"},
        {schmidt.NZEdit, "0.707"},       {schmidt.WahlZoff, "0.000"},       {schmidt.WahlZAch, "0.00000"},
        {schmidt.system.BrennEdit, "500"}, {schmidt.system.OffEdit, "2"},   {schmidt.system.FeldEdit, "6.0"},
        {schmidt.system.MassEdit, "300"}, {tri.WahlDick1, "0.032"},         {tri.WahlDick3, "0.015"},
        {tri.Wahlzach, "0.00000"},       {tri.Wahlzkrm, "0.000"},           {tri.WahlGeometrie, "1.050"},
        {tri.system.BrennEdit, "1000"},  {tri.system.OffEdit, "3.00"},      {tri.system.FeldEdit, "4.0"},
        {tri.system.MassEdit, "500"},    {tri.EquSysSollEdit, "0"},         {cas.WahlDick1, "0.027"},
        {cas.WahlDick3, "0.011"},        {cas.WahlGeo1, "0.770"},           {cas.WahlGeo2, "1.100"},
        {cas.WahlFang, "-3.300"},        {cas.system.FeldEdit, "3.0"},      {cas.system.MassEdit, "800"},
        {cas.bflEdit, "0.12"},           {fraunh.system.BrennEdit, "1500"}, {fraunh.system.OffEdit, "15"},
        {fraunh.system.FeldEdit, "1.0"}, {fraunh.system.MassEdit, "1000"},  {tri.WahlDick2, "0.032"},
        {cas.WahlDick2, "0.027"},        {cas.system.BrennEdit, "1000"},    {cas.system.OffEdit, "3.00"},
    };
    for (const auto& f : felder) EXPECT_EQ(f.field->text(), local(f.text)) << f.field->objectName().toStdString();
    EXPECT_EQ(tri.WahlKorrFl->itemIndex(), 0);
    EXPECT_EQ(cas.WahlKorrFl->itemIndex(), 1);
    EXPECT_FALSE(cas.bflEdit->isEnabled());
    EXPECT_TRUE(cas.FlatButton->isChecked());
    EXPECT_FALSE(schmidt.WahlZoff->isEnabled());
    EXPECT_FALSE(schmidt.WahlZAch->isEnabled());
    for (QWidget* hidden : {static_cast<QWidget*>(tri.EquSysSollEdit), static_cast<QWidget*>(tri.EquSysIstEdit),
                            static_cast<QWidget*>(tri.WahlKorrFl)})
        EXPECT_TRUE(hidden->isHidden());
}

// The description starts as a single known line before every activation. A window that appended
// instead of replacing would leave five lines where four are expected, and the untouched case is
// recognised by that line still being there.
TEST_F(FrameTest, ActivationWritesTheDescriptionAndTheFraunhoferLeavesItAlone)
{
    const WindowSet& w = windows();
    const struct {
        AssistantWindow* window;
        std::size_t lines; // 0: untouched
    } faelle[] = {{w.AchrForm, 4}, {w.CassForm, 4}, {w.SchmidtForm, 8}, {w.KavTriForm, 5}, {w.KavCasForm, 6},
                  {w.FraunhForm, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.window->objectName().toStdString());
        model().DescrMemo = {"vorher"};
        f.window->FormActivate();
        if (f.lines == 0) {
            EXPECT_EQ(model().DescrMemo, std::vector<std::string>{"vorher"});
        } else {
            // The count includes the empty line that closes each description, so 4 means three
            // lines before it.
            EXPECT_EQ(model().DescrMemo.size(), f.lines);
            EXPECT_EQ(model().DescrMemo.back(), "");
        }
    }
}

TEST_F(FrameTest, TheTargetFieldsReadBackAsTheirRoundedTexts)
{
    // A colour target of 1e-6 shown with 5 decimals and a spherical target of 1e-4 with 3.
    const auto& f = windows().FraunhForm->controls();
    // A text that is no number replaces the creation default, so the zeros found afterwards must
    // have been written by the activation.
    f.WahlZAch->setText(QStringLiteral("x"));
    windows().FraunhForm->FormActivate();
    EXPECT_EQ(f.WahlZAch->text(), local("0.00000"));
    EXPECT_EQ(f.WahlZOff->text(), local("0.000"));
    EXPECT_EQ(f.WahlZKom->text(), local("0.000"));
}

TEST_F(FrameTest, TheRepaintShowsTheSlotsGlassAndItsAbbeNumber)
{
    AchrWindow& a = *windows().AchrForm;
    const auto& f = a.controls();
    // The entry is chosen before the slot is filled, because choosing it leaves the slots reset;
    // the other order would lose the glass.
    choose(mainForm().Achromat1);
    // The indices go in as red, blue, green, so the middle value comes last; that one is shown as
    // the index and enters the Abbe number's numerator.
    fillSlot(1, "S N-BK7  Sel", 1.51432, 1.52669, 1.51872);
    a.FormPaint();
    EXPECT_EQ(f.glas1.name->text(), QStringLiteral("S N-BK7  Sel"));
    EXPECT_EQ(f.glas1.ne->text(), local("1.518720"));
    // (1.51872 - 1)/(1.52669 - 1.51432) = 41.93
    EXPECT_EQ(f.glas1.ve->text(), local("41.93"));
    // The reset slot 2: blue equals red, no Abbe number.
    EXPECT_EQ(f.glas2.ne->text(), local("1.000000"));
    // Blue minus red is the divisor of the Abbe number. It is 0 in this slot, and the display has
    // to show 0.00 instead of the result of a division.
    EXPECT_EQ(f.glas2.ve->text(), local("0.00"));

    // A name the user types stays until another glass is chosen.
    f.glas1.name->setText(QStringLiteral("eigenes Glas"));
    // The slot is unchanged since the last repaint, so this one must keep the typed name. The next
    // repaint follows a new glass in the slot and replaces it: the change of glass decides, not
    // the painting.
    a.FormPaint();
    EXPECT_EQ(f.glas1.name->text(), QStringLiteral("eigenes Glas"));
    fillSlot(1, "S N-F2  Sel", 1.61503, 1.63208, 1.62408);
    a.FormPaint();
    EXPECT_EQ(f.glas1.name->text(), QStringLiteral("S N-F2  Sel"));
}

TEST_F(FrameTest, TheKavrinWindowsShowTheDesignIndexAndTheName)
{
    choose(mainForm().KavTripl1);
    fillSlot(1, "S N-BK7  Sel", 1.51432, 1.52669, 1.51872);
    windows().KavTriForm->FormPaint();
    EXPECT_EQ(windows().KavTriForm->controls().WahlBrech->text(), local("1.518720"));
    EXPECT_EQ(windows().KavTriForm->controls().GlasEdit->text(), QStringLiteral("S N-BK7  Sel"));
}

// The slot is not simply the radio item plus one: item 1 means slot 2 in the achromat window but
// slot 3 in the Fraunhofer window. Rows with a null choice belong to windows that offer no
// selection and use slot 1.
TEST_F(FrameTest, TheGlassButtonAsksTheCatalogueForTheRightSlot)
{
    const WindowSet& w = windows();
    const struct {
        AssistantWindow* window;
        QAction* entry;
        QPushButton* button;
        RadioGroup* choice;
        int item, slot;
    } faelle[] = {
        {w.AchrForm, mainForm().Achromat1, w.AchrForm->controls().GlasButton,
         w.AchrForm->controls().GlasWahlRadioGroup, 0, 1},
        {w.AchrForm, mainForm().Achromat1, w.AchrForm->controls().GlasButton,
         w.AchrForm->controls().GlasWahlRadioGroup, 1, 2},
        {w.FraunhForm, mainForm().Fraunhofer1, w.FraunhForm->controls().GlasButton,
         w.FraunhForm->controls().GlasWahlRadioGroup, 1, 3},
        {w.SchmidtForm, mainForm().Schmidt1, w.SchmidtForm->controls().GlasButton, nullptr, 0, 1},
        {w.KavTriForm, mainForm().KavTripl1, w.KavTriForm->controls().GlasButton, nullptr, 0, 1},
        {w.KavCasForm, mainForm().KavCas1, w.KavCasForm->controls().GlasButton, nullptr, 0, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.slot);
        // The catalogue is hidden and the mode cleared in every pass; otherwise both would still
        // be set from the previous row and the checks would pass without the click doing anything.
        w.SchottForm->hide();
        model().SynthModus = false;
        choose(f.entry);
        if (f.choice) f.choice->setItemIndex(f.item);
        f.button->click();
        EXPECT_EQ(model().SynthGlasNr, f.slot);
        EXPECT_TRUE(model().SynthModus);
        EXPECT_TRUE(w.SchottForm->isVisible());
    }
    // This window has no row in the table because its glass button is hidden from the user.
    EXPECT_TRUE(w.CassForm->controls().GlasButton->isHidden());
}

// The refusal must come before the first write: surfaces, description, layout scale and change
// flag are each compared with their state just before the click. CassForm is left out, as its
// glass button is hidden.
TEST_F(FrameTest, OkWithoutAChosenGlassSaysSoAndWritesNothing)
{
    const WindowSet& w = windows();
    const struct {
        AssistantWindow* window;
        QAction* entry;
        QPushButton* ok;
    } faelle[] = {{w.AchrForm, mainForm().Achromat1, w.AchrForm->controls().knoepfe.okBut},
                  {w.FraunhForm, mainForm().Fraunhofer1, w.FraunhForm->controls().knoepfe.okBut},
                  {w.SchmidtForm, mainForm().Schmidt1, w.SchmidtForm->controls().knoepfe.okBut},
                  {w.KavTriForm, mainForm().KavTripl1, w.KavTriForm->controls().knoepfe.okBut},
                  {w.KavCasForm, mainForm().KavCas1, w.KavCasForm->controls().knoepfe.okBut}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.window->objectName().toStdString());
        choose(f.entry); // the reset slots hold no glass
        // Activation itself rewrites the description in all of these windows but the Fraunhofer,
        // so the copy to compare with is taken only after it.
        f.window->FormActivate();
        const std::vector<std::string> beschreibung = model().DescrMemo;
        // The scale text lives in the options window, not in the model, and needs its own copy.
        const QString mass = options().SysMassEdit->text();
        model().SystemGeaendert = false;
        // Every row expects the same message, so an old one left in the list would hide a click
        // that reports nothing.
        dialogs.messages.clear();
        f.ok->click();
        EXPECT_EQ(lastMessage(), "Glas auswählen");
        // One surface of radius -2 is the system that stood before the click; any design written,
        // even in part, would show here.
        EXPECT_EQ(model().AnzFl, 1);
        EXPECT_EQ(model().Radius[1], -2);
        EXPECT_EQ(model().DescrMemo, beschreibung);
        EXPECT_EQ(options().SysMassEdit->text(), mass);
        EXPECT_FALSE(model().SystemGeaendert);
    }
}

// The slot has a name and an index of 1.52, yet it is refused like an empty one: without a
// difference between blue and red there is no dispersion to design with.
TEST_F(FrameTest, AGlassWhoseBlueAndRedIndicesAreEqualCountsAsNotChosen)
{
    choose(mainForm().Schmidt1);
    fillSlot(1, "Platte", 1.52, 1.52, 1.52);
    windows().SchmidtForm->controls().knoepfe.okBut->click();
    EXPECT_EQ(lastMessage(), "Glas auswählen");
}

} // namespace
} // namespace kv::test
