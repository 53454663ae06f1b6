// Saving a system file: what a save refuses because the file would not open again. How a save
// writes, and what it says when writing fails, is held for every file the program saves in
// save_fault_test.cpp.
#include "tests/engine/files/system_file_fixture.h"

#include <functional>

using namespace kv;
using namespace kv::test;

namespace {

class SystemFileSave : public SystemFile {
protected:
    // An old file with a content of its own, and a model to save over it.
    void SetUp() override
    {
        SystemFile::SetUp();
        m_ = lensSystem();
        m_->DateiName = path("old.opt");
        writeBytes(m_->DateiName, kOld);
        settings_.scale = 1200; // the file's layout scale
    }

    // A change of the lens system that its save refuses with `message` after the file's name.
    struct Refusal {
        const char* fault;
        std::function<void(Model&)> change;
        const char* message;
    };
    // The lens system with the change, saved over the old file: refused, the old file kept.
    void expectRefused(const Refusal& c)
    {
        SCOPED_TRACE(c.fault);
        auto m = lensSystem();
        m->DateiName = m_->DateiName;
        c.change(*m);
        try {
            Speichern(*m, settings_);
            ADD_FAILURE() << "saved";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), m->DateiName + c.message);
        }
        EXPECT_EQ(readBytes(m_->DateiName), kOld);
    }

    static constexpr const char* kOld = "the old file\r\n";
    std::unique_ptr<Model> m_;
    FixedSettings settings_;
};

// What the program writes, it reads: a value the file's field prints as 0 would make the saved
// file unreadable, so the save refuses it and keeps the old file.
TEST_F(SystemFileSave, RefusesAFileThatWouldNotReadBack)
{
    const Refusal cases[] = {
        {"an index", [](Model& m) { m.Brechz[3][3] = 4e-8; },
         " is not saved: line 19 would not read back (the green index is 0)"},
        {"a radius", [](Model& m) { m.Radius[5] = 3e-8; },
         " is not saved: line 21 would not read back (the radius is 0)"},
        {"the f-number", [](Model& m) { m.OeffZahl0 = 0.0004; },
         " is not saved: line 5 would not read back (the f-number is 0)"},
        {"a wavelength", [](Model& m) { m.Lambda[1] = 0; },
         " is not saved: line 15 would not read back (the blue wavelength is 0)"},
    };
    for (const Refusal& c : cases) expectRefused(c);
    // The layout scale comes from the settings.
    settings_.scale = 0.4;
    EXPECT_THROW(Speichern(*m_, settings_), FileError);
    EXPECT_EQ(readBytes(m_->DateiName), kOld);
}

// The save opens what it wrote as the open command would, column header included, and compares
// what it reads with what it wrote: a text with a line feed or a control character that the file
// would lose is refused by the line where it shows. The lens system's rows 0..5 stand on lines
// 16..21, its description from line 25 on.
TEST_F(SystemFileSave, RefusesATextTheFileWouldChange)
{
    const Refusal cases[] = {
        // Every later line moves down by one: line 14 holds the empty line 13.
        {"a line feed in the title", [](Model& m) { m.SysTitel = "Achromat\nmit Platte"; },
         " is not saved: line 14 would not read back (the column header is missing)"},
        {"a line feed in the author", [](Model& m) { m.SysAutor = "Pr\nfung"; },
         " is not saved: line 14 would not read back (the column header is missing)"},
        // The medium field ends at the line feed; the rest of the line is skipped.
        {"a line feed ending a medium", [](Model& m) { m.Medium[3] = "Luft\n"; },
         " is not saved: line 19 would not read back unchanged"},
        // "Sel" asks for coefficients, and "F2" on the next line is none.
        {"a line feed inside a medium", [](Model& m) { m.Medium[2] = "Sel\nF2"; },
         " is not saved: line 19 would not read back (Ung\xC3\xBCltige numerische Eingabe \"F2\")"},
        // The reader drops every byte up to code 32 at the title's end.
        {"a tab ending the title", [](Model& m) { m.SysTitel = "Achromat\t"; },
         " is not saved: line 1 would not read back unchanged"},
        {"a line feed in a description line", [](Model& m) { m.DescrMemo[0] = "zwei\nZeilen"; },
         " is not saved: line 25 would not read back unchanged"},
    };
    for (const Refusal& c : cases) expectRefused(c);
}

// What the format changes by its rules does not stop a save: blanks at the title's end and
// around a medium are dropped, a radius beyond 1000 keeps four significant digits (1000.4 is
// written 1.000E+0003 and reads back as 1000, which is then written in fixed form). Nor do
// control characters that the file keeps: a tab inside a text, a carriage return ending a
// description line.
TEST_F(SystemFileSave, SavesWhatTheFileKeepsAsTheFormatSays)
{
    m_->Radius[4] = 1000.4;
    m_->SysTitel = "Achromat  ";
    m_->SysAutor = "Pr\xFC" "fung\t1";
    m_->Medium[3] = "  Luft ";
    m_->DescrMemo = {"a\tb", "Ende\r"};
    Speichern(*m_, settings_);
    auto back = staleModel();
    back->DateiName = m_->DateiName;
    RecordingHooks hooks;
    LadeDatei(*back, hooks);
    EXPECT_EQ(back->Radius[4], 1000);
    EXPECT_EQ(back->SysTitel, "Achromat");
    EXPECT_EQ(back->SysAutor, "Pr\xFC" "fung\t1");
    EXPECT_EQ(back->Medium[3], "Luft");
    EXPECT_EQ(back->DescrMemo, (std::vector<std::string>{"a\tb", "Ende\r"}));
}

} // namespace
