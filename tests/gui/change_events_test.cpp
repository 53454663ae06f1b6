// Writes from code raise the same change event as a user's edit when the value changes, on the
// controls other windows write into; a combo box's text written from code raises none.
#include "tests/gui/workbench_fixture.h"

#include "platform/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>

namespace kv::test {
namespace {

using ChangeEventTest = WorkbenchTest;

TEST_F(ChangeEventTest, EachControlKindRaisesItsEventOnlyWhenTheValueChanges)
{
    const forms::OptionsForm& o = options();
    // Pairs two identical writes with a spy on the control's change signal. QSignalSpy cannot be
    // copied, so the array is built in place and walked by reference.
    struct Case {
        const char* kind;
        std::function<void()> writeNew, writeSame;
        QSignalSpy spy;
    };
    // All spies are connected before the first write. The first value of a case must differ from
    // the control's start value: after "Neu", for example, ZoneDirGroup already stands at 2 and
    // its write would raise nothing.
    Case cases[] = {
        {"edit SysMassEdit", [&] { o.SysMassEdit->setText(QStringLiteral("2000")); },
         [&] { o.SysMassEdit->setText(QStringLiteral("2000")); }, QSignalSpy(o.SysMassEdit, &QLineEdit::textChanged)},
        {"track bar OrdBar", [&] { o.OrdBar->setValue(7); }, [&] { o.OrdBar->setValue(7); },
         QSignalSpy(o.OrdBar, &QSlider::valueChanged)},
        {"check box NormCheck", [&] { o.NormCheck->setChecked(true); }, [&] { o.NormCheck->setChecked(true); },
         QSignalSpy(o.NormCheck, &QCheckBox::toggled)},
        {"radio group ZoneDirGroup", [&] { o.ZoneDirGroup->setItemIndex(2); }, [&] { o.ZoneDirGroup->setItemIndex(2); },
         QSignalSpy(o.ZoneDirGroup, &RadioGroup::clicked)},
    };
    for (Case& c : cases) {
        c.writeNew();
        EXPECT_EQ(c.spy.count(), 1) << c.kind;
        c.writeSame();
        // The spy's count accumulates, so a total still at 1 means the second write was silent.
        EXPECT_EQ(c.spy.count(), 1) << c.kind;
    }
}

TEST_F(ChangeEventTest, AComboBoxTextWrittenFromCodeRaisesNoUserEvent)
{
    QComboBox* box = options().RedBox;
    // Qt emits activated and textEdited for user actions only; currentIndexChanged and textChanged
    // would also fire for writes from code.
    QSignalSpy activated(box, &QComboBox::activated);
    QSignalSpy edited(box->lineEdit(), &QLineEdit::textEdited);
    box->setEditText(QStringLiteral("0.6562725"));
    // Choosing an entry replaces the edit text as well, so this covers the second way in which
    // code changes the text.
    box->setCurrentIndex(3);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(edited.count(), 0);
}

} // namespace
} // namespace kv::test
