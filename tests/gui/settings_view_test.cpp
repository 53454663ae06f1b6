// The settings dialog as a view of the session's settings: every control shows its own setting,
// every user edit of a control reaches its own setting, and a fresh form starts at the settings'
// start values and the ranges of their rules.
#include "tests/gui/workbench_fixture.h"

#include "platform/radio_group.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include <set>
#include <vector>

namespace kv::test {
namespace {

using E = Einstellungen;

using SettingsView = WorkbenchTest;

TEST_F(SettingsView, EveryControlShowsItsOwnSetting)
{
    SettingsCommands& c = bench->session().settings();
    // A value of its own for every setting, so that a control bound to another shows the wrong one.
    c.change(&E::SpotDensBar, 4);
    c.change(&E::StepBar, 3);
    c.change(&E::MassBar, 55);
    c.change(&E::DiamBar, 33);
    c.change(&E::ContrBar, 61);
    c.change(&E::OrdBar, 17);
    c.change(&E::ApodBar, 9);
    c.change(&E::PSFColor, 0);
    c.change(&E::SpotTarget, 2);
    c.change(&E::ZoneDirGroup, 0);
    c.change(&E::GraphChoice, 3);
    c.change(&E::NormCheck, true);
    c.change(&E::GroupTiltCheck, true);
    c.change(&E::BmpButton, true);
    c.change(&E::SpiderEdit, "3");
    c.change(&E::RadStepEdit, "0.11");
    c.change(&E::DistStepEdit, "0.12");
    c.change(&E::AngleStepEdit, "0.13");
    c.change(&E::BendStepEdit, "0.14");
    c.change(&E::StepFaktEdit, "5");
    c.change(&E::SysMassEdit, "1234");
    c.change(&E::BreiteEdit, "640");
    c.change(&E::RedBox, "0.71");
    c.change(&E::GreenBox, "0.52");
    c.change(&E::BlueBox, "0.41");
    c.change(&E::ZoomBox, "250");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    const forms::OptionsForm& o = options();
    EXPECT_EQ(o.SpotDensBar->value(), 4);
    EXPECT_EQ(o.StepBar->value(), 3);
    EXPECT_EQ(o.MassBar->value(), 55);
    EXPECT_EQ(o.DiamBar->value(), 33);
    EXPECT_EQ(o.ContrBar->value(), 61);
    EXPECT_EQ(o.OrdBar->value(), 17);
    EXPECT_EQ(o.ApodBar->value(), 9);
    EXPECT_EQ(o.PSFColor->itemIndex(), 0);
    EXPECT_EQ(o.SpotTarget->itemIndex(), 2);
    EXPECT_EQ(o.ZoneDirGroup->itemIndex(), 0);
    EXPECT_EQ(o.GraphChoice->itemIndex(), 3);
    EXPECT_TRUE(o.NormCheck->isChecked());
    EXPECT_TRUE(o.GroupTiltCheck->isChecked());
    EXPECT_FALSE(o.PrinterButton->isChecked());
    EXPECT_FALSE(o.MetaButton->isChecked());
    EXPECT_TRUE(o.BmpButton->isChecked());
    EXPECT_EQ(o.SpiderEdit->text(), QStringLiteral("3"));
    EXPECT_EQ(o.RadStepEdit->text(), QStringLiteral("0.11"));
    EXPECT_EQ(o.DistStepEdit->text(), QStringLiteral("0.12"));
    EXPECT_EQ(o.AngleStepEdit->text(), QStringLiteral("0.13"));
    EXPECT_EQ(o.BendStepEdit->text(), QStringLiteral("0.14"));
    EXPECT_EQ(o.StepFaktEdit->text(), QStringLiteral("5"));
    EXPECT_EQ(o.SysMassEdit->text(), QStringLiteral("1234"));
    EXPECT_EQ(o.BreiteEdit->text(), QStringLiteral("640"));
    EXPECT_EQ(o.RedBox->currentText(), QStringLiteral("0.71"));
    EXPECT_EQ(o.GreenBox->currentText(), QStringLiteral("0.52"));
    EXPECT_EQ(o.BlueBox->currentText(), QStringLiteral("0.41"));
    EXPECT_EQ(o.ZoomBox->currentText(), QStringLiteral("250"));
}

TEST_F(SettingsView, EveryUserEditOfAControlReachesItsOwnSetting)
{
    const forms::OptionsForm& o = options();
    o.SpotDensBar->setValue(4);
    o.StepBar->setValue(3);
    o.MassBar->setValue(55);
    o.DiamBar->setValue(33);
    o.ContrBar->setValue(61);
    o.OrdBar->setValue(17);
    o.ApodBar->setValue(9);
    o.PSFColor->button(0)->click();
    o.SpotTarget->button(2)->click();
    o.ZoneDirGroup->button(0)->click();
    o.GraphChoice->button(3)->click();
    o.NormCheck->click();
    o.GroupTiltCheck->click();
    o.MetaButton->click();
    o.SpiderEdit->setText(QStringLiteral("3"));
    o.RadStepEdit->setText(QStringLiteral("0.11"));
    o.DistStepEdit->setText(QStringLiteral("0.12"));
    o.AngleStepEdit->setText(QStringLiteral("0.13"));
    o.BendStepEdit->setText(QStringLiteral("0.14"));
    o.StepFaktEdit->setText(QStringLiteral("5"));
    o.SysMassEdit->setText(QStringLiteral("1234"));
    o.BreiteEdit->setText(QStringLiteral("640"));
    for (const auto& [box, text] : {std::pair{o.RedBox, "0.71"}, std::pair{o.GreenBox, "0.52"},
                                    std::pair{o.BlueBox, "0.41"}}) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(text));
    }
    o.ZoomBox->setCurrentIndex(o.ZoomBox->findText(QStringLiteral("250")));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    const Einstellungen& e = bench->session().einstellungen();
    EXPECT_EQ(e.SpotDensBar, 4);
    EXPECT_EQ(e.StepBar, 3);
    EXPECT_EQ(e.MassBar, 55);
    EXPECT_EQ(e.DiamBar, 33);
    EXPECT_EQ(e.ContrBar, 61);
    EXPECT_EQ(e.OrdBar, 17);
    EXPECT_EQ(e.ApodBar, 9);
    EXPECT_EQ(e.PSFColor, 0);
    EXPECT_EQ(e.SpotTarget, 2);
    EXPECT_EQ(e.ZoneDirGroup, 0);
    EXPECT_EQ(e.GraphChoice, 3);
    EXPECT_TRUE(e.NormCheck);
    EXPECT_TRUE(e.GroupTiltCheck);
    EXPECT_FALSE(e.PrinterButton);
    EXPECT_TRUE(e.MetaButton);
    EXPECT_FALSE(e.BmpButton);
    EXPECT_EQ(e.SpiderEdit, "3");
    EXPECT_EQ(e.RadStepEdit, "0.11");
    EXPECT_EQ(e.DistStepEdit, "0.12");
    EXPECT_EQ(e.AngleStepEdit, "0.13");
    EXPECT_EQ(e.BendStepEdit, "0.14");
    EXPECT_EQ(e.StepFaktEdit, "5");
    EXPECT_EQ(e.SysMassEdit, "1234");
    EXPECT_EQ(e.BreiteEdit, "640");
    EXPECT_EQ(e.RedBox, "0.71");
    EXPECT_EQ(e.GreenBox, "0.52");
    EXPECT_EQ(e.BlueBox, "0.41");
    EXPECT_EQ(e.ZoomBox, "250");
}

TEST(SettingsForm, StartsAtTheSettingsStartValuesWithTheRangesOfTheirRules)
{
    QWidget window;
    forms::OptionsForm f;
    forms::setupOptionsForm(window, f);
    const Einstellungen start{};
    const forms::OptionsBindings b = forms::optionsBindings(f);
    for (const auto& [bar, member] : b.bars) {
        const std::string name = bar->objectName().toStdString();
        EXPECT_EQ(bar->value(), start.*member) << name;
        EXPECT_EQ(bar->minimum(), RegelVon(member).min) << name;
        EXPECT_EQ(bar->maximum(), RegelVon(member).max) << name;
    }
    for (const auto& [group, member] : b.groups) {
        EXPECT_EQ(group->itemIndex(), start.*member) << group->objectName().toStdString();
        EXPECT_EQ(group->count() - 1, RegelVon(member).max) << group->objectName().toStdString();
    }
    for (const auto& [check, member] : b.checks)
        EXPECT_EQ(check->isChecked(), start.*member) << check->objectName().toStdString();
    for (const auto& [edit, member] : b.edits)
        EXPECT_EQ(edit->text().toStdString(), start.*member) << edit->objectName().toStdString();
    for (const auto& [box, member] : b.boxes)
        EXPECT_EQ(box->currentText().toStdString(), start.*member) << box->objectName().toStdString();

    // Every control that holds a value is bound to a setting: the radio buttons of a group, the
    // line edit of a combo box and the tab bar's scroll buttons are parts of their control.
    std::set<const QObject*> bound;
    const auto add = [&](const auto& bindings) {
        for (const auto& binding : bindings) bound.insert(binding.control);
    };
    add(b.bars), add(b.groups), add(b.checks), add(b.edits), add(b.boxes);
    std::vector<const QWidget*> controls;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        const bool holdsValue = qobject_cast<const QSlider*>(c) || qobject_cast<const RadioGroup*>(c) ||
                                qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c) ||
                                qobject_cast<const QComboBox*>(c);
        const QWidget* parent = c->parentWidget();
        const bool part = qobject_cast<const RadioGroup*>(parent) || qobject_cast<const QComboBox*>(parent) ||
                          qobject_cast<const QTabBar*>(parent);
        if (holdsValue && !part && c != f.okBtn && c != f.CancelBtn) controls.push_back(c);
    }
    ASSERT_FALSE(controls.empty());
    for (const QWidget* c : controls) EXPECT_TRUE(bound.count(c)) << c->objectName().toStdString();
    EXPECT_EQ(bound.size(), controls.size());
}

} // namespace
} // namespace kv::test
