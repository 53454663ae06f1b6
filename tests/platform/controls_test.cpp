// The controls Qt lacks: the radio group and the up-down.
#include "platform/radio_group.h"
#include "platform/up_down.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kv {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with no choice and an empty
// spy. The spy connects to group and therefore has to be declared after it.
class RadioGroupTest : public ::testing::Test {
protected:
    RadioGroup group{QStringLiteral("Richtungsmarkierung"),
                     {QStringLiteral("-wmax"), QStringLiteral("Null"), QStringLiteral("+wmax")}};
    QSignalSpy clicks{&group, &RadioGroup::clicked};
};

TEST_F(RadioGroupTest, AWriteFromCodeClicksOnlyWhenTheIndexChanges)
{
    EXPECT_EQ(group.itemIndex(), -1);
    // The steps share one group, so the click counts add up: writing 1 clicks once, 1 again adds
    // nothing, 2 and 0 bring the count to 3. Index 3 lies past the last of the three items and -1
    // does not clear the choice; both leave index 0 and count 3.
    const struct {
        int write;
        int index;
        int clicks;
    } steps[] = {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {0, 0, 3}, {3, 0, 3}, {-1, 0, 3}};
    for (const auto& s : steps) {
        group.setItemIndex(s.write);
        EXPECT_EQ(group.itemIndex(), s.index) << "write " << s.write;
        EXPECT_EQ(clicks.count(), s.clicks) << "write " << s.write;
    }
}

TEST_F(RadioGroupTest, TheUsersChoiceClicksOnceAndIsExclusive)
{
    group.setItemIndex(0);
    // Choosing item 0 from code has already recorded a click; without clearing, the counts below
    // would not be the mouse's alone.
    clicks.clear();
    const auto buttons = group.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(buttons[0]->isChecked());
    QTest::mouseClick(buttons[2], Qt::LeftButton); // already chosen
    EXPECT_EQ(clicks.count(), 1);
}

TEST(RadioGroup, ColumnsAreFilledFromTopToBottom)
{
    // Five items in two columns: three in the first, two in the second; in five columns one row.
    RadioGroup two(QStringLiteral("Art"), {"a", "b", "c", "d", "e"}, nullptr, 2);
    RadioGroup five(QStringLiteral("Art"), {"a", "b", "c", "d", "e"}, nullptr, 5);
    // The buttons have their laid-out geometry only once the group has a size and is shown.
    for (RadioGroup* g : {&two, &five}) {
        g->resize(400, 100);
        g->show();
    }
    // geometry() is relative to the parent widget, so positions are compared only within one
    // group.
    const auto at = [](RadioGroup& g, int i) { return g.findChildren<QRadioButton*>()[i]->geometry().topLeft(); };
    EXPECT_EQ(at(two, 1).x(), at(two, 0).x());
    EXPECT_GT(at(two, 1).y(), at(two, 0).y());
    // Item 3 opens the second column: further right than item 2 and back at the height of item 0.
    EXPECT_GT(at(two, 3).x(), at(two, 2).x());
    EXPECT_EQ(at(two, 3).y(), at(two, 0).y());
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(at(five, i).y(), at(five, 0).y()) << i;
        EXPECT_GT(at(five, i).x(), at(five, i - 1).x()) << i;
    }
}

TEST(UpDown, ArrowsStepThePositionWithinTheRangeAndReportTheButton)
{
    UpDown upDown(Qt::Vertical, -2, 2);
    QSignalSpy clicks(&upDown, &UpDown::clicked);
    QToolButton* up = upDown.findChild<QToolButton*>(QStringLiteral("up"));
    QToolButton* down = upDown.findChild<QToolButton*>(QStringLiteral("down"));
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->focusPolicy(), Qt::NoFocus);

    // The position starts at 0 and stops at 2 and -2, but a press at the end still clicks: press 3
    // leaves 2, press 8 leaves -2, and the spy counts all eight.
    const struct {
        QToolButton* arrow;
        int position;
        UpDown::Button reported;
    } presses[] = {{up, 1, UpDown::Button::Up},     {up, 2, UpDown::Button::Up},
                   {up, 2, UpDown::Button::Up},     {down, 1, UpDown::Button::Down},
                   {down, 0, UpDown::Button::Down}, {down, -1, UpDown::Button::Down},
                   {down, -2, UpDown::Button::Down}, {down, -2, UpDown::Button::Down}};
    int n = 0;
    for (const auto& p : presses) {
        p.arrow->click();
        ++n;
        EXPECT_EQ(upDown.position(), p.position) << "press " << n;
        // A missing click must end the test here, because last() needs a non-empty list.
        ASSERT_EQ(clicks.count(), n);
        EXPECT_EQ(clicks.last().at(0).value<UpDown::Button>(), p.reported);
    }
}

TEST(UpDown, HorizontallyTheRightArrowStepsUp)
{
    UpDown upDown(Qt::Horizontal, -20, 20);
    // The arrow keeps the object name "up" in the horizontal control.
    upDown.findChild<QToolButton*>(QStringLiteral("up"))->click();
    EXPECT_EQ(upDown.position(), 1);
    EXPECT_EQ(upDown.findChild<QToolButton*>(QStringLiteral("up"))->arrowType(), Qt::RightArrow);
}

TEST(UpDown, APositionFromCodeIsHeldToTheRangeAndRaisesNoClick)
{
    UpDown upDown(Qt::Vertical, -1000, 1000);
    QSignalSpy clicks(&upDown, &UpDown::clicked);
    upDown.setPosition(5);
    EXPECT_EQ(upDown.position(), 5);
    // 5000 is cut to the upper end, 1000, rather than ignored, which would have left 5.
    upDown.setPosition(5000);
    EXPECT_EQ(upDown.position(), 1000);
    upDown.setPosition(0);
    EXPECT_EQ(upDown.position(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

} // namespace
} // namespace kv
