// Every text of every window fits its control: the captions, and the texts the program writes
// into its fields for the default mirror and for a cemented doublet, with the zone ray at every
// surface. Measured with each control's own font against the room its style leaves inside it.
#include "tests/gui/layout_fixture.h"
#include "tests/gui/text_room.h"

#include <QCoreApplication>

namespace kv::test {
namespace {

class TextFit : public LayoutTest {
protected:
    // The main window as on the smallest screen the forms are made for, 1024 x 768.
    TextFit() { mainWindow().resize(994, 718); }

    // Every window shown and painted once, so that each writes its texts; then every control of
    // every window measured.
    std::vector<Misfit> misfitsOfEveryWindow()
    {
        for (QWidget* w : windows().inOrder())
            if (w != windows().OptSys) showWindow(*w);
        QCoreApplication::processEvents();
        TextRoom room;
        for (QWidget* w : windows().inOrder()) {
            w->grab();
            room.check(*w);
        }
        return room.misfits();
    }

    // The main window's texts with the zone ray selected and shown at each surface in turn.
    std::vector<Misfit> misfitsOfTheZoneRay()
    {
        Model& m = model();
        TextRoom room;
        m.SelZone = true;
        for (int k = 0; k <= m.AnzFl + 1; ++k) {
            m.ZonenFlaeche = k;
            mainWindow().client()->grab();
            room.check(mainWindow());
        }
        m.SelZone = false;
        return room.misfits();
    }
};

TEST_F(TextFit, TheDefaultMirrorsTextsFitEveryControl)
{
    choose(mainForm().Neu1);
    mainWindow().client()->grab();
    ASSERT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(mainForm().ValBrenn->text(), local("1000.00000"));
    EXPECT_TRUE(allFit(misfitsOfEveryWindow()));
    EXPECT_TRUE(allFit(misfitsOfTheZoneRay()));
}

TEST_F(TextFit, TheCementedDoubletsTextsFitEveryControl)
{
    open(kDoubletFile);
    mainWindow().client()->grab();
    ASSERT_EQ(mainForm().ValBrenn->text(), local("998.29370"));
    EXPECT_TRUE(allFit(misfitsOfEveryWindow()));
    EXPECT_TRUE(allFit(misfitsOfTheZoneRay()));
}

} // namespace
} // namespace kv::test
