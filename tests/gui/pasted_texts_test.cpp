// Texts pasted into the windows' text fields with line feeds and other control characters. Where
// a window takes such a text, each control character becomes a blank (a description breaks into
// lines at its line breaks), so that the file the text reaches opens again with the same text.
#include "tests/gui/assistant_fixture.h"

#include "windows/editors/data_window.h"
#include "windows/editors/schott_window.h"
#include "engine/files/glass_catalog.h"
#include "engine/files/system_file.h"
#include "engine/initialize.h"
#include "forms/cass_form.h"
#include "forms/data_form.h"
#include "forms/descr_form.h"
#include "forms/doublet_forms.h"
#include "forms/schott_form.h"
#include "windows/main/descr_window.h"
#include "platform/model_text.h"
#include "windows/synthesis/cass_window.h"
#include "windows/synthesis/schmidt_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace kv::test {
namespace {

// A line feed, a tab, a carriage return with a line feed: each becomes one blank.
const QString kPasted = QStringLiteral("A\nB\tC\r\nD");
const std::string kTaken = "A B C  D";

class PastedTexts : public AssistantTest {
protected:
    template <class Field>
    static void paste(Field* field, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        field->selectAll();
        field->paste();
    }
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    const forms::DataForm& editor() const { return windows().DataForm->controls(); }
    const forms::SchottForm& catalogue() const { return windows().SchottForm->controls(); }

    // Saved by the program's save command, then opened into a model of its own.
    std::unique_ptr<Model> savedAndOpened(const char* name)
    {
        const QString file = startFolder.filePath(QString::fromLatin1(name));
        dialogs.saveAnswers.push_back(file);
        choose(mainForm().Speichern1);
        auto back = std::make_unique<Model>();
        Initialize(*back);
        back->DateiName = toFileName(file);
        UiHooks none;
        LadeDatei(*back, none);
        return back;
    }
};

// Every text field whose text reaches the system file: the editor's title, author and medium
// and its description, an assistant's designer and glass name.
TEST_F(PastedTexts, ReachTheSystemFileAsOneLineAndOpenAgainUnchanged)
{
    // After "Neu", pasted into a field of the editor and taken with its OK.
    const auto inEditor = [this](QLineEdit* field) {
        return [this, field] {
            choose(mainForm().Neu1);
            paste(field, kPasted);
            click(editor().okBtn);
        };
    };
    const struct {
        const char* field;
        std::function<void()> pasteAndTake;
        std::function<std::string(const Model&)> landed;
        std::string want;
    } cases[] = {
        {"Titel", inEditor(editor().KopfEdit),
         [](const Model& m) { return m.SysTitel; }, kTaken},
        {"Quelle", inEditor(editor().AutorEdit),
         [](const Model& m) { return m.SysAutor; }, kTaken},
        {"Medium", inEditor(editor().MediumEdit),
         [](const Model& m) { return m.Medium[1]; }, kTaken},
        {"Beschreibung",
         [&] {
             choose(mainForm().Neu1);
             click(editor().DescrButton);
             paste(windows().DescrForm->controls().BufMemo, QStringLiteral("eins\nzwei\x01" "drei\r\nvier\rf\u00FCnf\u2028"));
             click(editor().okBtn);
         },
         [](const Model& m) {
             std::string lines;
             for (const std::string& line : m.DescrMemo) lines += line + "|";
             return lines;
         },
         "eins|zwei drei|vier|f\xFCnf|"},
        {"Designer",
         [&] {
             choose(mainForm().Cassegrain1);
             paste(windows().CassForm->controls().DesignEdit, kPasted);
             windows().CassForm->controls().knoepfe.okBut->click();
         },
         [](const Model& m) { return m.DescrMemo.back(); }, "Parameter Einstellung durch: " + kTaken},
        {"Bezeichnung",
         [&] {
             choose(mainForm().Schmidt1);
             windows().SchmidtForm->FormActivate();
             fill(1, {"Platte", {1.51, 1.53, 1.52}, {0, 0, 0, 0, 0, 0}});
             windows().SchmidtForm->FormPaint();
             paste(windows().SchmidtForm->controls().glas1.name, kPasted);
             windows().SchmidtForm->controls().knoepfe.okBut->click();
         },
         [](const Model& m) { return m.Medium[1]; }, kTaken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        c.pasteAndTake();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(c.landed(model()), c.want);
        const auto back = savedAndOpened("pasted.opt");
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(c.landed(*back), c.want);
    }
}

// The glass catalogue's code and type: the entry stays one line of the file and reads back with
// them.
TEST_F(PastedTexts, ReachTheCatalogueAsOneLineAndReadBackUnchanged)
{
    windows().SchottForm->openForEditing();
    click(catalogue().NeuButton);
    paste(catalogue().EditCode, QStringLiteral("487\n704"));
    paste(catalogue().EditType, QStringLiteral("S N-FK5\tSel"));
    catalogue().neEdit->setText(local("1.48914"));
    catalogue().veEdit->setText(local("70.23"));
    catalogue().PFeEdit->setText(local("0.458"));
    for (QLineEdit* e : {catalogue().B1Edit, catalogue().B2Edit, catalogue().B3Edit, catalogue().C1Edit,
                         catalogue().C2Edit, catalogue().C3Edit})
        e->setText(local("0.5"));
    click(catalogue().ChangeButton);
    click(catalogue().GlassOk);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();

    const GlasKatalog back = LadeKatalog(windows().SchottForm->katalogDatei());
    ASSERT_EQ(back.eintraege().size(), 5u); // the four glasses of the tests' catalogue and this one
    const GlasEintrag g = ZerlegeEintrag(back.eintraege()[1]);
    EXPECT_EQ(g.code, "487 704    ");
    EXPECT_EQ(g.typ, "S N-FK5 Sel             ");
    EXPECT_EQ(g.ne, 1.48914);
}

} // namespace
} // namespace kv::test
