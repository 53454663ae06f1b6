// The open command as a whole: when Start fails on a file the reader took, the open is undone.
#include "tests/gui/workbench_fixture.h"

#include "platform/radio_group.h"
#include "tests/engine/file_state.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace kv::test {
namespace {

const QString kLensFile = QStringLiteral(KV_TEST_DATA "/lens_system.opt");
const QString kDoubletFile = QStringLiteral(KV_TEST_DATA "/cemented_doublet.opt");

class CommandsOpenTest : public WorkbenchTest {
protected:
    CommandsOpenTest() { bench->showMainWindow(); }

    void open(const QString& file)
    {
        dialogs.openAnswers.push_back(file);
        choose(mainForm().ffnen1);
    }

    // lens_system.opt with a layout scale of 1e300: the reader takes it, but no vertex behind
    // surface 1 has a pixel position any more.
    QString unplaceableFile()
    {
        QFile in(kLensFile);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        bytes.replace("   1200        Grafik", "  1E300        Grafik");
        const QString name = temp.filePath(QStringLiteral("unplaceable.opt"));
        QFile out(name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return name;
    }

    // After opening the lens system, the user changes the fields that an open writes.
    void openAndChangeTheFields()
    {
        open(kLensFile);
        ASSERT_TRUE(dialogs.messages.empty());
        options().SysMassEdit->setText(QStringLiteral("900"));
        options().SpiderEdit->setText(QStringLiteral("5"));
        options().ZoneDirGroup->setItemIndex(0);
        model().SystemGeaendert = false;
        before = std::make_unique<Model>(model());
    }

    void expectTheOpenUndone()
    {
        const Model& m = model();
        EXPECT_EQ(firstFileStateDifference(m, *before), nullptr);
        // What Start had changed before it failed.
        EXPECT_EQ(m.LayoutMass, before->LayoutMass);
        EXPECT_EQ(m.Abstand[0], before->Abstand[0]);
        EXPECT_EQ(m.Abstand[m.AnzFl], before->Abstand[m.AnzFl]);
        EXPECT_EQ(m.Raster.Generation, before->Raster.Generation);
        EXPECT_EQ(m.MarkWinkel, before->MarkWinkel);
        EXPECT_EQ(m.Layout.ScheitelX, before->Layout.ScheitelX);
        EXPECT_EQ(m.Layout.MaxHoehePx, before->Layout.MaxHoehePx);
        EXPECT_EQ(m.HRel, before->HRel);
        EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Kestrovalin - lens_system"));
        EXPECT_EQ(dialogs.applicationTitle(), QStringLiteral("Kestrovalin - lens_system"));
        EXPECT_EQ(options().SysMassEdit->text(), QStringLiteral("900"));
        EXPECT_EQ(options().SpiderEdit->text(), QStringLiteral("5"));
        EXPECT_EQ(options().ZoneDirGroup->itemIndex(), 0);
    }

    QTemporaryDir temp;
    std::unique_ptr<Model> before;
};

TEST_F(CommandsOpenTest, ASystemStartCannotComputeIsNotOpened)
{
    openAndChangeTheFields();
    const QString bad = unplaceableFile();
    open(bad);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              bad + QStringLiteral(": the system cannot be computed (Ungültige Gleitkommaoperation)"));
    expectTheOpenUndone();

    // The next save proposes the file that was read last.
    choose(mainForm().Speichern1);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].proposedName, QStringLiteral("lens_system"));
}

TEST_F(CommandsOpenTest, AStartThatFailsOnASettingUndoesTheOpenToo)
{
    openAndChangeTheFields();
    options().RadStepEdit->setText(QStringLiteral("abc"));
    open(kDoubletFile);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The settings' conversion error, as it stands.
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(QStringLiteral("'abc' ist kein gültiger Gleitkommawert")))
        << dialogs.messages[0].text.toStdString();
    expectTheOpenUndone();
}

} // namespace
} // namespace kv::test
