// Saving a system file: what a save refuses, how it writes (links, folders without room for a
// new file, concurrent saves, a killed program) and what it says when it fails.
#include "tests/engine/files/system_file_fixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

using namespace kv;
using namespace kv::test;

namespace {

// The names in a folder.
std::set<std::string> folderContent(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// What a save in another process ended with.
struct SaveOutcome {
    bool saved = false;
    std::string message; // of the FileError
    int signal = 0;      // that ended the process, or 0
};

// Runs Speichern in a child process, after `prepare` (which may lower its limits or give up the
// superuser's rights), and reports how it ended.
SaveOutcome saveInChild(Model& m, SettingsSource& settings, const std::function<void()>& prepare)
{
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return {false, "no pipe", 0};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        prepare();
        int code = 0;
        std::string message;
        try {
            Speichern(m, settings);
        } catch (const FileError& e) {
            message = e.what();
            code = 1;
        } catch (...) {
            code = 2;
        }
        (void)!::write(pipeFd[1], message.data(), message.size());
        ::_exit(code);
    }
    ::close(pipeFd[1]);
    SaveOutcome out;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;) out.message.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return out;
}

// Gives up the superuser's rights in a child process, so that folder and file permissions apply
// to it; a plain user keeps its own.
void asPlainUser()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
}

// A file size limit of `bytes` in the calling process; a write beyond it fails (or, with the
// signal at its default, ends the process).
void limitFileSize(rlim_t bytes)
{
    rlimit small{};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
}

class SystemFileSave : public SystemFile {
protected:
    // An old file with a content of its own, and a model to save over it.
    void SetUp() override
    {
        SystemFile::SetUp();
        m_ = lensSystem();
        m_->DateiName = path("old.opt");
        writeBytes(m_->DateiName, kOld);
        want_ = readBytes(kData + "/lens_system.opt");
        settings_.scale = 1200; // the file's layout scale
    }
    void TearDown() override
    {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        SystemFile::TearDown();
    }

    // The folder takes no new file from a plain user: as the superuser the child gives up its
    // rights and meets the folder's mode 755 of another owner; as a plain user the folder loses
    // its write permission.
    void folderTakesNoNewFile()
    {
        if (::geteuid() != 0) fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    }

    void expectFailureKeepsOldFile(const std::string& reason)
    {
        try {
            Speichern(*m_, settings_);
            ADD_FAILURE() << "saved";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Datei kann nicht geschrieben werden: " + m_->DateiName + " (" + reason + ")");
        }
        EXPECT_EQ(readBytes(m_->DateiName), kOld);
        EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
    }

    static constexpr const char* kOld = "the old file\r\n";
    std::unique_ptr<Model> m_;
    std::string want_; // what saving the lens system writes
    FixedSettings settings_;
};

TEST_F(SystemFileSave, WriteErrorKeepsTheOldFileAndSaysWhy)
{
    // A file size limit below the system file's size: the write fails.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    limitFileSize(100);
    expectFailureKeepsOldFile(std::strerror(EFBIG));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(SystemFileSave, AFolderOfThatNameIsKept)
{
    m_->DateiName = path("folder.opt");
    fs::create_directory(m_->DateiName);
    try {
        Speichern(*m_, settings_);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Datei kann nicht geschrieben werden: " + m_->DateiName + " (" + std::strerror(EISDIR) + ")");
    }
    EXPECT_TRUE(fs::is_directory(m_->DateiName));
    EXPECT_EQ(folderContent(dir_), (std::set<std::string>{"folder.opt", "old.opt"}));
}

TEST_F(SystemFileSave, MissingFolderRaisesFileError)
{
    m_->DateiName = path("no/such/folder.opt");
    try {
        Speichern(*m_, settings_);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Datei kann nicht erstellt werden: " + m_->DateiName + " (" + std::strerror(ENOENT) + ")");
    }
    EXPECT_FALSE(fs::exists(path("no")));
}

// Mode 0444: a plain write by its owner may not change the file, so a save may not replace it
// either, whoever saves.
TEST_F(SystemFileSave, AWriteProtectedFileIsKept)
{
    fs::permissions(m_->DateiName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        Speichern(*m_, settings_);
        ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Datei ist schreibgesch\xC3\xBCtzt: " + m_->DateiName);
    }
    EXPECT_EQ(readBytes(m_->DateiName), kOld);
    EXPECT_EQ(fs::status(m_->DateiName).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
}

// The new file takes the old one's place with its access rights.
TEST_F(SystemFileSave, ReplacesTheFileWithItsRights)
{
    fs::permissions(m_->DateiName, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Speichern(*m_, settings_);
    EXPECT_EQ(readBytes(m_->DateiName), want_);
    EXPECT_EQ(fs::status(m_->DateiName).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
}

// A link is followed, relative to its own folder: the file it points to gets the new content and
// the link stays a link.
TEST_F(SystemFileSave, WritesThroughASymbolicLink)
{
    fs::create_directory(dir_ / "real");
    writeBytes(dir_ / "real" / "system.opt", kOld);
    fs::create_symlink("real/system.opt", dir_ / "link.opt");
    fs::create_symlink("link.opt", dir_ / "link2.opt");
    m_->DateiName = path("link2.opt");
    Speichern(*m_, settings_);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.opt"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link2.opt"));
    EXPECT_EQ(fs::read_symlink(dir_ / "link.opt"), fs::path("real/system.opt"));
    EXPECT_EQ(readBytes(dir_ / "real" / "system.opt"), want_);
    EXPECT_EQ(folderContent(dir_ / "real"), std::set<std::string>{"system.opt"});
}

// A folder that takes no new file, holding a file the user may write: the file is rewritten in
// place.
TEST_F(SystemFileSave, RewritesAFileInAFolderWithoutRoom)
{
    fs::permissions(m_->DateiName, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    folderTakesNoNewFile();
    const SaveOutcome out = saveInChild(*m_, settings_, asPlainUser);
    EXPECT_TRUE(out.saved) << out.message;
    EXPECT_EQ(readBytes(m_->DateiName), want_);
    EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
}

// The same when the rewrite fails: the old content is put back.
TEST_F(SystemFileSave, AFailedRewriteInPlaceRestoresTheOldContent)
{
    fs::permissions(m_->DateiName, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    folderTakesNoNewFile();
    const SaveOutcome out = saveInChild(*m_, settings_, [] {
        asPlainUser();
        std::signal(SIGXFSZ, SIG_IGN);
        limitFileSize(100); // the old content's 14 bytes fit, the new file's do not
    });
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.message, "Datei kann nicht geschrieben werden: " + m_->DateiName + " (" + std::strerror(EFBIG) + ")");
    EXPECT_EQ(readBytes(m_->DateiName), kOld);
    EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
}

// A new file in such a folder: the message names the folder, which is the cause.
TEST_F(SystemFileSave, ANewFileInAFolderWithoutRoomNamesTheFolder)
{
    m_->DateiName = path("new.opt");
    folderTakesNoNewFile();
    const SaveOutcome out = saveInChild(*m_, settings_, asPlainUser);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.message, "Ordner nimmt keine neue Datei auf: " + dir_.string() + " (" + std::strerror(EACCES) + ")");
    EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
}

// A save that ends the program in the middle of its write (here the file size limit's signal)
// leaves the old file whole and nothing else.
TEST_F(SystemFileSave, AKilledSaveLeavesTheOldFileAndNoTemporaryFile)
{
    for (int run = 0; run < 3; ++run) {
        const SaveOutcome out = saveInChild(*m_, settings_, [] {
            std::signal(SIGXFSZ, SIG_DFL);
            limitFileSize(100);
        });
        EXPECT_EQ(out.signal, SIGXFSZ);
        EXPECT_EQ(readBytes(m_->DateiName), kOld);
        EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
    }
}

// Saves of one file at once all succeed, and a reader sees one whole file or another, never a
// mixture or a part.
TEST_F(SystemFileSave, ConcurrentSavesNeverTearTheFile)
{
    constexpr int kWriters = 8, kSaves = 100;
    std::vector<std::unique_ptr<Model>> models;
    std::set<std::string> wholeFiles{kOld};
    for (int w = 0; w < kWriters; ++w) {
        models.push_back(lensSystem());
        Model& m = *models.back();
        m.SysTitel = "Schreiber " + fileInt(w, 0);
        m.DescrMemo.assign(static_cast<std::size_t>(200 * (w + 1)), std::string(60, static_cast<char>('a' + w)));
        m.DateiName = m_->DateiName;
        FixedSettings settings;
        wholeFiles.insert(SpeicherInhalt(m, settings));
    }
    std::atomic<int> failures{0}, running{kWriters};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            FixedSettings settings;
            for (int k = 0; k < kSaves; ++k) {
                try {
                    Speichern(*models[static_cast<std::size_t>(w)], settings);
                } catch (const FileError&) {
                    ++failures;
                }
            }
            --running;
        });
    }
    int reads = 0, torn = 0;
    while (running > 0) {
        ++reads;
        if (!wholeFiles.count(readBytes(m_->DateiName))) ++torn;
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
    EXPECT_EQ(folderContent(dir_), std::set<std::string>{"old.opt"});
}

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
