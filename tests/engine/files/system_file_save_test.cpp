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

    static constexpr const char* kOld = "the old file\r\n";
    std::unique_ptr<Model> m_;
    FixedSettings settings_;
};

// What the program writes, it reads: a value the file's field prints as 0 would make the saved
// file unreadable, so the save refuses it and keeps the old file.
TEST_F(SystemFileSave, RefusesAFileThatWouldNotReadBack)
{
    const struct {
        const char* fault;
        std::function<void(Model&)> change;
        const char* message; // after the file name
    } cases[] = {
        {"an index", [](Model& m) { m.Brechz[3][3] = 4e-8; },
         " is not saved: line 19 would not read back (the green index is 0)"},
        {"a radius", [](Model& m) { m.Radius[5] = 3e-8; },
         " is not saved: line 21 would not read back (the radius is 0)"},
        {"the f-number", [](Model& m) { m.OeffZahl0 = 0.0004; },
         " is not saved: line 5 would not read back (the f-number is 0)"},
        {"a wavelength", [](Model& m) { m.Lambda[1] = 0; },
         " is not saved: line 15 would not read back (the blue wavelength is 0)"},
    };
    for (const auto& c : cases) {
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
    // The layout scale comes from the settings.
    settings_.scale = 0.4;
    EXPECT_THROW(Speichern(*m_, settings_), FileError);
    EXPECT_EQ(readBytes(m_->DateiName), kOld);
}

} // namespace
