// The glass catalogue window: the file read at start-up, the fields of a chosen glass, and OK in
// each of its three errands: the editor's row, an assistant's slot, the file.
#include "tests/gui/text_room.h"
#include "tests/gui/workbench_fixture.h"

#include "windows/editors/data_window.h"
#include "windows/editors/schott_window.h"
#include "forms/data_form.h"
#include "forms/doublet_forms.h"
#include "forms/schott_form.h"
#include "platform/radio_group.h"
#include "windows/synthesis/achr_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

namespace kv::test {
namespace {

// Drives the glass window inside a whole workbench with simulated clicks and compares what reaches
// the row editor, the model and the catalogue on disk. The way the window is opened decides what
// OK does, so a test first opens it, then chooses or types a glass, then clicks GlassOk.
// ChangeButton alters only the list in memory, and the file changes when OK is clicked in editing
// mode. Messages collect in dialogs.messages, where the tests count them to tell a refusal from a
// success.
const QString kLensFile = QStringLiteral(KV_TEST_DATA "/lens_system.opt");

// The inherited constructors let a derived fixture hand over different catalogue bytes. With the
// default ones the start folder holds a catalogue of four glasses.
class SchottWindowTest : public WorkbenchTest {
protected:
    using WorkbenchTest::WorkbenchTest;

    SchottWindow& schott() const { return *windows().SchottForm; }
    const forms::SchottForm& s() const { return schott().controls(); }
    const forms::DataForm& d() const { return windows().DataForm->controls(); }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Chooses the entry whose display text contains `name`.
    void choose(const char* name) const
    {
        // MatchContains without the case flag ignores case and returns the first hit, so the name
        // must be specific enough to pick one entry.
        const int i = s().SchottBox->findText(QString::fromLatin1(name), Qt::MatchContains);
        // An ASSERT in a helper leaves only the helper: after a failed search the test itself runs
        // on with the old choice.
        ASSERT_GE(i, 0) << name;
        s().SchottBox->setCurrentIndex(i);
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < s().SchottBox->count(); ++i) texts << s().SchottBox->itemText(i);
        return texts;
    }
    QString catalogueFile() const { return startFolder.filePath(QStringLiteral("Glasdaten.txt")); }
    QByteArray fileBytes() const
    {
        // Opened without text mode, so the \r of each line end stays in the bytes. A file that
        // can't be opened gives the same empty result as an empty file.
        QFile f(catalogueFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A new glass typed into the fields.
    void typeNewGlass() const
    {
        // The new entry is started before the fields are filled. The type must end in a formula
        // name, here "Sel", or the glass can't be used for a row later.
        click(s().NeuButton);
        s().EditCode->setText(QStringLiteral("487704.239"));
        s().EditType->setText(QStringLiteral("S     N-FK5  Sel"));
        s().neEdit->setText(local("1.48914"));
        s().veEdit->setText(local("70.23"));
        s().PFeEdit->setText(local("0.458"));
        const char* koef[] = {"0.844309338", "0.344147824", "0.910790213", "0.004758283", "0.014928501", "97.8600293"};
        // Runs parallel to koef: the k-th text goes into the k-th field, so both arrays must keep
        // the order B1 to B3, C1 to C3.
        QLineEdit* fields[] = {s().B1Edit, s().B2Edit, s().B3Edit, s().C1Edit, s().C2Edit, s().C3Edit};
        for (int k = 0; k < 6; ++k) fields[k]->setText(local(koef[k]));
    }
    void expectNoMessage() const
    {
        // front() is evaluated only when the assertion fails, which means that there is a message
        // to show.
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    }
};

TEST_F(SchottWindowTest, CreationReadsTheCatalogueFoundInTheStartFolder)
{
    expectNoMessage();
    EXPECT_EQ(schott().katalogDatei(), catalogueFile().toStdString());
    EXPECT_EQ(QDir::currentPath(), startFolder.path()); // found without changing the folder
    ASSERT_EQ(entries().size(), 4);
    EXPECT_TRUE(entries()[0].startsWith(QStringLiteral("458678.220 L     Quarz")));
    EXPECT_TRUE(entries()[3].startsWith(QStringLiteral("620364.265 S     N-F2")));
    // Nothing is chosen yet: the list's field and the edits show the form's own texts, which
    // belong to no catalogue entry.
    EXPECT_EQ(s().SchottBox->currentText(), QStringLiteral("Glass Type"));
    EXPECT_EQ(s().neEdit->text(), local("1.78901"));
    EXPECT_EQ(s().veEdit->text(), local("45.67"));
    EXPECT_EQ(s().PFeEdit->text(), local("0.4568"));
    EXPECT_EQ(s().B1Edit->text(), local("1.234567800"));
    EXPECT_EQ(s().C3Edit->text(), local("123.456789000"));
    EXPECT_EQ(s().EditType->text(), QStringLiteral("L     N-XYZ56  Sel"));
    EXPECT_FALSE(s().B1Edit->isEnabled());
    EXPECT_TRUE(s().NeuButton->isHidden());

    choose("N-BK7");
    EXPECT_EQ(s().SchottBox->currentText(),
              QStringLiteral("517642.251 S     N-BK7         Sel       1.51872   63.96      0.4606"));
    // The fields are fixed-width slices of the line and keep their separating blank: 10 characters
    // of code plus one, then 23 of type plus one. The same widths return as limits when a glass is
    // typed in.
    EXPECT_EQ(s().EditCode->text(), QStringLiteral("517642.251 "));
    EXPECT_EQ(s().EditType->text(), QStringLiteral("S     N-BK7         Sel "));
    EXPECT_EQ(s().neEdit->text(), local("1.51872"));
    EXPECT_EQ(s().veEdit->text(), local("63.96"));
    EXPECT_EQ(s().B2Edit->text(), local("0.231792344"));
    EXPECT_EQ(s().C3Edit->text(), local("103.560653000"));

    // The user types at most 10 characters into the list's field.
    QLineEdit* typed = s().SchottBox->lineEdit();
    // The field still holds the chosen entry's text, which would leave no room for the keys typed
    // next.
    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("517642.2519x"));
    EXPECT_EQ(typed->text(), QStringLiteral("517642.251"));

    // The chosen entry's texts fit their controls, in the catalogue's own mode too.
    schott().openForEditing();
    // The blanks around BK7 matter: "N-BK7" has a hyphen before the B, so " BK7 " picks a
    // different entry.
    for (const char* name : {"N-BK7", "Quarz", " BK7 "}) {
        choose(name);
        schott().grab();
        TextRoom room;
        room.check(schott());
        EXPECT_TRUE(allFit(room.misfits())) << name;
    }
}

TEST_F(SchottWindowTest, OkGivesTheGlassToTheEditorsRowWithItsSign)
{
    bench->showMainWindow();
    // The class name is needed because the choose() of this fixture hides the one of its base.
    WorkbenchTest::choose(mainForm().Neu1); // the default mirror, tab 1: light runs backwards after it
    click(d().MediaButton);
    ASSERT_TRUE(schott().isVisible());
    EXPECT_TRUE(s().NeuButton->isHidden()); // no editing while choosing
    choose("N-F2");
    click(s().GlassOk);
    expectNoMessage();
    EXPECT_FALSE(schott().isVisible());
    // N-F2 at 656.27, 546.07 and 435.83 nm: 1.61506, 1.62408, 1.64209, negative after the mirror.
    EXPECT_EQ(d().nRedEdit->text(), local("-1.61506"));
    EXPECT_EQ(d().nGreenEdit->text(), local("-1.62408"));
    EXPECT_EQ(d().nBlueEdit->text(), local("-1.64209"));
    EXPECT_EQ(d().MediumEdit->text(), QStringLiteral("S     N-F2          Sel "));
    // The buffer holds the computed index, the edit only five decimals of it, hence the tolerance.
    // The colour subscript runs 1 red, 2 blue, 3 green, so [1][3] is green behind surface 1.
    EXPECT_NEAR(windows().DataForm->puffer().BufBrechz[1][3], -1.62408, 2e-5);
    // Compared exactly, because a coefficient is taken over from the catalogue and not computed.
    EXPECT_EQ(windows().DataForm->puffer().BufKoef6[1], 119.248346);

    // A quartz given by its indices at its own wavelengths: the blue one is not the system's.
    click(d().MediaButton);
    choose("Quarz");
    click(s().GlassOk);
    expectNoMessage();
    // The index comes straight from the entry, with no formula involved, and still gets the minus
    // sign of the light running backwards.
    EXPECT_EQ(d().nBlueEdit->text(), local("-1.46670"));
    EXPECT_EQ(d().LshortEdit->text(), local("486.10"));
    // Red marks a wavelength that differs from the system's. Only the short one does here, so the
    // long one must stay unmarked.
    EXPECT_EQ(d().LshortEdit->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_NE(d().LlongEdit->palette().color(QPalette::Base), QColor(Qt::red));

    // OK commits the glass row.
    click(d().okBtn);
    expectNoMessage();
    EXPECT_EQ(model().Medium[1], "L     Quarz         n/L ");
    EXPECT_EQ(model().Brechz[1][2], -1.4667);
}

TEST_F(SchottWindowTest, OkRefusesWithoutAGlassOrAFormula)
{
    bench->showMainWindow();
    WorkbenchTest::choose(mainForm().Neu1);
    click(d().MediaButton);
    click(s().GlassOk); // nothing chosen yet
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Choose a glass from the list first."));
    EXPECT_TRUE(schott().isVisible());
    // The row keeps its index of 1 with the mirror's minus sign, so the refused OK wrote nothing.
    EXPECT_EQ(d().nGreenEdit->text(), local("-1.00000"));
}

TEST_F(SchottWindowTest, AGlassWithoutFormulaIsRefusedAndTheRowStays)
{
    // A glass whose type names no formula, taken over in the catalogue's mode and left pending.
    schott().openForEditing();
    typeNewGlass();
    // Replaces the type just typed, dropping "Sel". ChangeButton still accepts the entry: a
    // missing formula is noticed when the glass is used, not when it is taken over.
    s().EditType->setText(QStringLiteral("S     N-FK5"));
    click(s().ChangeButton);
    expectNoMessage();
    schott().close();

    bench->showMainWindow();
    WorkbenchTest::choose(mainForm().Neu1);
    click(d().MediaButton);
    choose("N-FK5");
    click(s().GlassOk);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("names no formula")));
    EXPECT_TRUE(schott().isVisible());
    EXPECT_EQ(d().nGreenEdit->text(), local("-1.00000"));
    EXPECT_EQ(d().MediumEdit->text(), QStringLiteral("Luft "));
}

TEST_F(SchottWindowTest, TheAchromatsGlassButtonGetsItsGlassBack)
{
    bench->showMainWindow();
    WorkbenchTest::choose(mainForm().Achromat1);
    const forms::AchrForm& a = windows().AchrForm->controls();
    a.GlasWahlRadioGroup->setItemIndex(1); // "Glas2": slot 2
    click(a.GlasButton);
    ASSERT_TRUE(schott().isVisible());
    // The assistant's mode must be on when OK is clicked, since OK fills a slot only in that mode.
    EXPECT_TRUE(model().SynthModus);
    choose("N-F2");
    click(s().GlassOk);
    expectNoMessage();
    EXPECT_FALSE(schott().isVisible());
    // N-F2 at the achromat's C', e and F'.
    EXPECT_NEAR(model().SynthBrechz[2][3], 1.62408, 2e-5);
    EXPECT_EQ(model().SynthGlas[2], "S     N-F2          Sel ");
    windows().AchrForm->grab(); // its repaint shows the glass
    // The assistant shows six decimals, the row editor five.
    EXPECT_EQ(a.glas2.ne->text(), local("1.624081"));
}

TEST_F(SchottWindowTest, OkFillsTheSlotOfTheAssistantThatAsked)
{
    Model& m = model();
    // These two flags stand in for an open achromat assistant, so the slot can be tested without
    // its window.
    m.AchrOffen = true;
    m.SynthModus = true;
    QWidget opener;
    schott().chooseForSlot(2, &opener);
    choose("N-BK7");
    click(s().GlassOk);
    expectNoMessage();
    EXPECT_FALSE(schott().isVisible());
    // N-BK7 at C' 643.85, e 546.07 and F' 479.99 nm.
    EXPECT_NEAR(m.SynthBrechz[2][1], 1.51472, 2e-5);
    EXPECT_NEAR(m.SynthBrechz[2][3], 1.51872, 2e-5);
    EXPECT_NEAR(m.SynthBrechz[2][2], 1.52283, 2e-5);
    EXPECT_EQ(m.SynthGlas[2], "S     N-BK7         Sel ");

    // The assistant closed meanwhile: nothing is filled.
    schott().chooseForSlot(3);
    m.SynthModus = false;
    choose("N-F2");
    click(s().GlassOk);
    EXPECT_TRUE(m.SynthGlas[3].empty());
    EXPECT_FALSE(schott().isVisible());
}

TEST_F(SchottWindowTest, AnEntryTakenOverIsWrittenByOkInTheCataloguesMode)
{
    const QByteArray before = fileBytes();
    schott().openForEditing();
    EXPECT_FALSE(s().NeuButton->isHidden());
    typeNewGlass();
    click(s().ChangeButton);
    expectNoMessage();
    ASSERT_EQ(entries().size(), 5);
    // The new glass goes in behind 458678.220 and not at the end of the list, and it becomes the
    // chosen entry.
    EXPECT_TRUE(entries()[1].startsWith(QStringLiteral("487704.239 S     N-FK5  Sel")));
    EXPECT_EQ(s().SchottBox->currentIndex(), 1);
    EXPECT_EQ(fileBytes(), before); // only OK writes
    QDir::setCurrent(QDir::tempPath()); // the file was found once, at start-up
    click(s().GlassOk);
    expectNoMessage();
    EXPECT_FALSE(schott().isVisible());

    const QByteArray after = fileBytes();
    const QList<QByteArray> lines = after.split('\n');
    ASSERT_EQ(lines.size(), 8); // title, columns, five glasses, and the end of the last line
    // Only the start of the title is compared, because the text after "Stand: " is not fixed.
    EXPECT_TRUE(lines[0].startsWith("Glas-Datei mit Dispersions-Koeffizienten ab Kestrovalin V5.1 - Stand: "));
    EXPECT_EQ(lines[1], before.split('\n')[1]);
    EXPECT_EQ(lines[2], before.split('\n')[2]);
    // The numbers are padded to the decimals of their columns: 0.458 becomes 0.4580 and 97.8600293
    // becomes 97.860029300. The file has decimal points even if the fields were typed with another
    // separator. The \r remains because the split is at \n alone.
    EXPECT_EQ(lines[3], "487704.239 S     N-FK5  Sel              1.48914   70.23      0.4580         0.8443093380"
                        "     0.3441478240   0.9107902130     0.0047582830   0.0149285010   97.860029300\r");
    EXPECT_EQ(lines[4], before.split('\n')[3]);
}

// A write that fails is reported in the window's English, naming the file and, where the
// system gives one, its reason; the file stays as it was, the window open with the new entry.
TEST_F(SchottWindowTest, AFailedWriteSaysWhyAndKeepsTheFile)
{
    const QByteArray before = fileBytes();
    const std::string file = schott().katalogDatei();
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const struct {
        const char* fault;
        std::function<void()> make, undo;
        std::string message;
    } cases[] = {
        {"write-protected",
         [&] { QFile::setPermissions(catalogueFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther); },
         [&] { QFile::setPermissions(catalogueFile(), QFile::ReadOwner | QFile::WriteOwner); },
         "File is write-protected: " + file},
        {"a full disk",
         [&] {
             rlimit small = unlimited;
             small.rlim_cur = 100; // below the catalogue's size
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }, "Cannot write file: " + file + " (" + std::strerror(EFBIG) + ")"},
    };
    schott().openForEditing();
    typeNewGlass();
    click(s().ChangeButton);
    for (const auto& c : cases) {
        dialogs.messages.clear();
        c.make();
        click(s().GlassOk);
        c.undo();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.fault;
        EXPECT_EQ(dialogs.messages[0].text.toStdString(), c.message);
        EXPECT_EQ(fileBytes(), before) << c.fault;
        EXPECT_TRUE(schott().isVisible()) << c.fault;
        EXPECT_EQ(entries().size(), 5) << c.fault;
    }
    std::signal(SIGXFSZ, oldHandler);
    // With the fault gone the same OK writes.
    dialogs.messages.clear();
    click(s().GlassOk);
    expectNoMessage();
    EXPECT_EQ(fileBytes().count('\n'), 7);
}

TEST_F(SchottWindowTest, FieldsThatWouldNotReadBackAreRefused)
{
    schott().openForEditing();
    // Each case spoils one field, named by a member pointer. The code has 11 characters against a
    // limit of 10, and the type has 28 against 23.
    const struct {
        QLineEdit* forms::SchottForm::*field;
        const char* text;
        const char* message;
    } cases[] = {
        {&forms::SchottForm::neEdit, "10", "ne: "},
        {&forms::SchottForm::veEdit, "100", "ve: "},
        {&forms::SchottForm::EditCode, "12345678901", "Code: at most 10 characters."},
        {&forms::SchottForm::EditType, "S     N-FK5 with a long name", "Source Type Calc: at most 23 characters."},
        {&forms::SchottForm::B1Edit, "1000.5", "B1: "},
        {&forms::SchottForm::C2Edit, "x", "C2: 'x' ist kein gültiger Gleitkommawert"},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        // Refills all the fields, so the previous case's bad text is gone and only the field under
        // test is wrong.
        typeNewGlass();
        (s().*c.field)->setText(local(c.text));
        click(s().ChangeButton);
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.text;
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(QString::fromUtf8(c.message)))
            << dialogs.messages[0].text.toStdString();
        // A refused glass must not enter the list, not even as a pending entry.
        EXPECT_EQ(entries().size(), 4) << c.text;
    }
}

TEST_F(SchottWindowTest, CancelRestoresTheEntriesAndPendingEditsSurviveAClose)
{
    const QByteArray before = fileBytes();
    schott().openForEditing();
    typeNewGlass();
    click(s().ChangeButton);
    // Cancel drops the entry already taken over with ChangeButton: five entries go back to four.
    click(s().GlassCancel);
    EXPECT_EQ(entries().size(), 4);
    EXPECT_EQ(fileBytes(), before);

    schott().openForEditing();
    typeNewGlass();
    click(s().ChangeButton);
    schott().close(); // the close box: the edit stays pending
    // Closing ends editing mode although the entry itself is kept.
    EXPECT_FALSE(s().B1Edit->isEnabled());
    schott().openForEditing();
    EXPECT_EQ(entries().size(), 5);
    click(s().GlassOk);
    expectNoMessage();
    // Seven line ends: the title, the column heads and five glasses. The edit made before the
    // close was therefore written by the later OK.
    EXPECT_EQ(fileBytes().count('\n'), 7);
}

TEST_F(SchottWindowTest, ALineThatDoesNotReadKeepsTheGlassChosenBefore)
{
    // Written into the start folder's catalogue before this workbench reads it: the fixture's
    // own workbench read the good one, so a second one reads this.
    QFile file(catalogueFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("title\r\ncolumns\r\n"
               "517642.251 S     N-BK7         Sel       1.51872   63.96      0.4606         1.039612120     "
               "0.231792344   1.010469450     0.006000699   0.020017914   103.560653000\r\n"
               "620364.265 S     N-F2          Sel       1.62408   3x.11      0.4808\r\n");
    // Closing flushes the bytes to disk before the new workbench reads them.
    file.close();
    // The old workbench is destroyed first; assigning directly would build the new one while the
    // old one still exists.
    bench.reset();
    bench = std::make_unique<Workbench>(dialogs);
    // Start-up accepts the damaged line without a message. Its numbers are read only when the
    // entry is chosen.
    expectNoMessage();
    choose("N-BK7");
    choose("N-F2");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The line number counts from the top of the file: title 1, column heads 2, N-BK7 3, N-F2 4.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Glasdaten.txt, line 4: ve '3x.11' is not a number."));
    EXPECT_EQ(s().SchottBox->currentIndex(), 0);
    EXPECT_EQ(s().neEdit->text(), local("1.51872"));
}

class MissingCatalogueTest : public SchottWindowTest {
protected:
    // Empty bytes leave the start folder without a catalogue file.
    MissingCatalogueTest() : SchottWindowTest(QByteArray()) {}
};

TEST_F(MissingCatalogueTest, ItIsReportedAndNeverWritten)
{
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Start-up spells its message with ´ and OK spells its own with a plain apostrophe. Both are
    // compared exactly, so they can't share one text.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Couldn´t find Glasdaten.txt."));
    EXPECT_EQ(entries().size(), 0);
    dialogs.messages.clear();
    schott().openForEditing();
    typeNewGlass();
    click(s().ChangeButton);
    click(s().GlassOk);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Couldn't find Glasdaten.txt."));
    EXPECT_FALSE(QFile::exists(catalogueFile()));
    // The window stays open after the failed write, so the typed glass is still there.
    EXPECT_TRUE(schott().isVisible());
}

} // namespace
} // namespace kv::test
