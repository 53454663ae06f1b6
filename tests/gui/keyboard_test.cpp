// The Up key shows the spot window whatever has the focus in the main window: controls the
// user only clicks leave the focus where it was, and controls that take the focus let the key
// through.
#include "tests/gui/workbench_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace kv::test {
namespace {

class KeyboardTest : public WorkbenchTest {
protected:
    KeyboardTest()
    {
        bench->showMainWindow();
        choose(mainForm().Neu1);
        windows().DataForm->close();
        // Every control of the main window on the screen, the tolerance box included.
        choose(mainForm().oleranzanalyse1);
        mainWindow().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
    }

    // Up as the user presses it: to the control that has the focus, else to the window.
    bool upShowsTheSpotWindow()
    {
        windows().SpotForm->close();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &mainWindow();
        QTest::keyClick(target, Qt::Key_Up);
        const bool shown = windows().SpotForm->isVisible();
        windows().SpotForm->close();
        mainWindow().activateWindow();
        return shown;
    }
};

TEST_F(KeyboardTest, UpShowsTheSpotWindowAfterAClickOnAnyRadioButtonOrCheckBox)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* b : mainWindow().findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) buttons.push_back(b);
    // "Bearb", "Mess" and the tolerance box's check box.
    ASSERT_EQ(buttons.size(), 3);
    for (QAbstractButton* b : buttons) {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
        EXPECT_TRUE(upShowsTheSpotWindow()) << "after a click on " << b->objectName().toStdString();
    }
    // The clicks did what clicks do.
    EXPECT_TRUE(mainForm().MessButton->isChecked());
}

TEST_F(KeyboardTest, UpShowsTheSpotWindowWhicheverControlHasTheFocus)
{
    int focusable = 0;
    for (QWidget* w : mainWindow().findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisible() || !w->isEnabled()) continue;
        ++focusable;
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
        EXPECT_TRUE(upShowsTheSpotWindow()) << "with the focus on " << w->objectName().toStdString();
    }
    // The tolerance box's five entry fields take the focus for typing.
    EXPECT_EQ(focusable, 5);
}

} // namespace
} // namespace kv::test
