// The faults a save meets, for each file the program saves whole (the system file and the glass
// catalogue): a write-protected file, a symbolic link, a folder that takes no new file, a full
// disk, a program killed while it saves and what such a kill leaves, and programs saving one
// file at once.
#include "engine/files/file_replacement.h"
#include "engine/files/glass_catalog.h"
#include "tests/engine/files/system_file_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

using namespace kv;
using namespace kv::test;

namespace {

// A file the program saves, in versions of different sizes: version 0 is a real file of its
// kind, the others grow with their number, so that a mixture of two would show.
struct SavedFile {
    const char* fileName; // in its folder
    std::function<std::string(int version)> bytes;
    std::function<void(const std::string& path, int version)> save;
    ReplacementTexts says; // the first words of its messages
};

// Test names show which file it is.
void PrintTo(const SavedFile& f, std::ostream* os) { *os << f.fileName; }

constexpr int kVersions = 8;

// The lens system; the other versions have a title of their own and a description of 200 lines
// per version number.
std::unique_ptr<Model> systemVersion(int version)
{
    auto m = lensSystem();
    if (version > 0) {
        m->SysTitel = "Schreiber " + fileInt(version, 0);
        m->DescrMemo.assign(static_cast<std::size_t>(200 * version), std::string(60, static_cast<char>('a' + version)));
    }
    return m;
}

SavedFile systemFile()
{
    return {"old.opt",
            [](int version) {
                if (version == 0) return readBytes(kData + "/lens_system.opt");
                auto m = systemVersion(version);
                FixedSettings settings;
                settings.scale = 1200;
                return SpeicherInhalt(*m, settings);
            },
            [](const std::string& path, int version) {
                auto m = systemVersion(version);
                m->DateiName = path;
                FixedSettings settings;
                settings.scale = 1200; // the file's layout scale
                Speichern(*m, settings);
            },
            {"Datei ist schreibgesch\xC3\xBCtzt: ", "Ordner nimmt keine neue Datei auf: ",
             "die Datei bleibt, wie sie war: ", "Datei kann nicht erstellt werden: ",
             "Datei kann nicht geschrieben werden: "}};
}

constexpr const char* kKatalogTitel = "Glas-Datei mit Dispersions-Koeffizienten ab Kestrovalin V5.1 - Stand: ";

// The tests' catalogue; the other versions hold 200 more glasses per version number. It is read
// once, in the test's own process: a save in a child that gave up the superuser's rights may
// not be able to read the tests' folder.
GlasKatalog catalogueVersion(int version)
{
    static const GlasKatalog basis = LadeKatalog(kData + "/Glasdaten.txt");
    GlasKatalog k = basis;
    for (int n = 0; n < 200 * version; ++n) {
        const std::string line = fileInt(version, 2) + fileInt(n, 6) + std::string(150, static_cast<char>('a' + version));
        k.einfuegen({line.substr(0, 68), line, 0});
    }
    return k;
}

SavedFile catalogueFile()
{
    catalogueVersion(0);
    return {"Glasdaten.txt",
            [](int version) {
                if (version > 0) return KatalogInhalt(catalogueVersion(version), "1.1.2027");
                // The tests' catalogue with the date of the save in its title line.
                const std::string file = readBytes(kData + "/Glasdaten.txt");
                return kKatalogTitel + std::string("1.1.2027") + file.substr(file.find("\r\n"));
            },
            [](const std::string& path, int version) { SpeichereKatalog(path, catalogueVersion(version), "1.1.2027"); },
            {"File is write-protected: ", "Folder takes no new file: ", "the file is left as it was: ",
             "Cannot create file: ", "Cannot write file: "}};
}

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

// Runs `save` in a child process, after `prepare` (which may lower its limits or give up the
// superuser's rights), and reports how it ended.
SaveOutcome saveInChild(const std::function<void()>& save, const std::function<void()>& prepare)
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
            save();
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

constexpr uid_t kPlainUser = 65534;

// Gives up the superuser's rights in a child process, so that folder and file permissions apply
// to it; a plain user keeps its own.
void asPlainUser()
{
    if (::geteuid() == 0 && (::setgid(kPlainUser) != 0 || ::setuid(kPlainUser) != 0)) ::_exit(90);
}

// A file size limit of `bytes` in the calling process: a write beyond it fails as on a full disk
// (or, with the signal at its default, ends the process).
void limitFileSize(rlim_t bytes)
{
    rlimit small{};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
}

std::string withReason(const char* head, const std::string& name, int err)
{
    return head + name + " (" + std::strerror(err) + ")";
}

// Every test runs in the locale of its environment and in a folder of its own, which holds an
// old file with a content of its own.
class SaveFault : public ::testing::TestWithParam<SavedFile> {
protected:
    void SetUp() override
    {
        std::locale::global(std::locale(""));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("kv_save_fault_" + name + "_" + fileInt(getpid(), 0));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / GetParam().fileName).string();
        writeBytes(file_, kOld);
    }
    void TearDown() override
    {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        std::locale::global(std::locale::classic());
        fs::remove_all(dir_);
    }

    const SavedFile& saved() const { return GetParam(); }
    void save(const std::string& path, int version = 0) const { saved().save(path, version); }
    std::function<void()> saveFile(int version = 0) const
    {
        return [this, version] { save(file_, version); };
    }
    std::set<std::string> onlyTheFile() const { return {saved().fileName}; }

    // The message of the save's FileError; empty, and a failure, when it saved.
    std::string refusal(const std::string& path) const
    {
        try {
            save(path);
        } catch (const FileError& e) {
            return e.what();
        }
        ADD_FAILURE() << "saved";
        return {};
    }

    // The folder takes no new file from a plain user: as the superuser the child gives up its
    // rights and meets the folder's mode 755 of another owner; as a plain user the folder loses
    // its write permission.
    void folderTakesNoNewFile() const
    {
        if (::geteuid() != 0) fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    }

    static constexpr const char* kOld = "the old file\r\n";
    fs::path dir_;
    std::string file_;
};

// A full disk, here a file size limit below the file's size: the write fails.
TEST_P(SaveFault, AWriteErrorKeepsTheOldFileAndSaysWhy)
{
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    limitFileSize(100);
    EXPECT_EQ(refusal(file_), withReason(saved().says.cannotWrite, file_, EFBIG));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(readBytes(file_), kOld);
    EXPECT_EQ(folderContent(dir_), onlyTheFile());
}

TEST_P(SaveFault, AFolderOfThatNameIsKept)
{
    const std::string folder = (dir_ / "folder.x").string();
    fs::create_directory(folder);
    EXPECT_EQ(refusal(folder), withReason(saved().says.cannotWrite, folder, EISDIR));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(folderContent(dir_), (std::set<std::string>{"folder.x", saved().fileName}));
}

TEST_P(SaveFault, AMissingFolderIsNamedAsTheFilesFault)
{
    const std::string missing = (dir_ / "no" / "such" / "file.x").string();
    EXPECT_EQ(refusal(missing), withReason(saved().says.cannotCreate, missing, ENOENT));
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

// Mode 0444: a plain write by its owner may not change the file, so a save may not replace it
// either; the superuser, whom the system would let write it, is refused as well.
TEST_P(SaveFault, AWriteProtectedFileIsKeptForItsOwner)
{
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file_, readOnly);
    EXPECT_EQ(refusal(file_), saved().says.writeProtected + file_);
    EXPECT_EQ(readBytes(file_), kOld);
    EXPECT_EQ(fs::status(file_).permissions(), readOnly);
    EXPECT_EQ(folderContent(dir_), onlyTheFile());
}

// Another user's file of mode 0444 in a folder everyone may write: the rename that puts a new
// file in place would be allowed, but the file is not that user's to change.
TEST_P(SaveFault, AWriteProtectedFileIsKeptForAnotherUser)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file_, readOnly);
    fs::permissions(dir_, fs::perms::all);
    const SaveOutcome out = saveInChild(saveFile(), asPlainUser);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.message, saved().says.writeProtected + file_);
    EXPECT_EQ(readBytes(file_), kOld);
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(fs::status(file_).permissions(), readOnly);
    EXPECT_EQ(folderContent(dir_), onlyTheFile());
}

// The new file takes the old one's place with its access rights.
TEST_P(SaveFault, ReplacesTheFileWithItsRights)
{
    const fs::perms rights = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file_, rights);
    save(file_);
    EXPECT_EQ(readBytes(file_), saved().bytes(0));
    EXPECT_EQ(fs::status(file_).permissions(), rights);
    EXPECT_EQ(folderContent(dir_), onlyTheFile());
}

// A link is followed, relative to its own folder: the file it points to gets the new content and
// the link stays a link.
TEST_P(SaveFault, WritesThroughASymbolicLink)
{
    const fs::path real = fs::path("real") / saved().fileName;
    fs::create_directory(dir_ / "real");
    writeBytes(dir_ / real, kOld);
    fs::remove(file_);
    fs::create_symlink(real, dir_ / "link");
    fs::create_symlink("link", file_);
    save(file_);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(fs::read_symlink(dir_ / "link"), real);
    EXPECT_EQ(readBytes(dir_ / real), saved().bytes(0));
    EXPECT_EQ(folderContent(dir_ / "real"), std::set<std::string>{saved().fileName});
}

// A folder that takes no new file, holding a file the user may write: rewriting the file in
// place would leave it torn by a kill or a power loss, so the save is refused.
TEST_P(SaveFault, AFileInAFolderWithoutRoomIsRefusedAndKept)
{
    fs::permissions(file_, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    folderTakesNoNewFile();
    const SaveOutcome out = saveInChild(saveFile(), asPlainUser);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(readBytes(file_), kOld);
    EXPECT_EQ(folderContent(dir_), onlyTheFile());
}

// The refusal names the folder, which is the cause, and says that the file was left as it was:
// it is not even opened, whatever its write would have met (here a file size limit).
TEST_P(SaveFault, TheRefusalInAFolderWithoutRoomNamesTheFolderAndLeavesTheFileUntouched)
{
    fs::permissions(file_, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    const auto written = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file_, written);
    struct stat before {};
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    folderTakesNoNewFile();
    const SaveOutcome out = saveInChild(saveFile(), [] {
        asPlainUser();
        std::signal(SIGXFSZ, SIG_IGN);
        limitFileSize(100); // the old content's 14 bytes fit, the new file's do not
    });
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.message, withReason(saved().says.folderTakesNoFile, dir_.string(), EACCES) + "; " +
                               saved().says.fileLeftAsItWas + file_);
    EXPECT_EQ(readBytes(file_), kOld);
    struct stat after {};
    ASSERT_EQ(::stat(file_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(fs::last_write_time(file_), written);
}

// A new file in such a folder: the message names the folder.
TEST_P(SaveFault, ANewFileInAFolderWithoutRoomNamesTheFolder)
{
    const std::string fresh = (dir_ / "new.x").string();
    folderTakesNoNewFile();
    const SaveOutcome out = saveInChild([&] { save(fresh); }, asPlainUser);
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(out.message, withReason(saved().says.folderTakesNoFile, dir_.string(), EACCES));
    EXPECT_EQ(folderContent(dir_), onlyTheFile());
}

// A save that ends the program in the middle of its write (here the file size limit's signal)
// leaves the old file whole and nothing else.
TEST_P(SaveFault, AKilledWriteLeavesTheOldFileAndNoTemporaryFile)
{
    for (int run = 0; run < 3; ++run) {
        const SaveOutcome out = saveInChild(saveFile(), [] {
            std::signal(SIGXFSZ, SIG_DFL);
            limitFileSize(100);
        });
        EXPECT_EQ(out.signal, SIGXFSZ);
        EXPECT_EQ(readBytes(file_), kOld);
        EXPECT_EQ(folderContent(dir_), onlyTheFile());
    }
}

// A program killed at any moment of repeated saves leaves one whole version of the file and at
// most temporary files of its name, which the next save removes.
TEST_P(SaveFault, AKillDuringRepeatedSavesLeavesAWholeFileAndLeftoversTheNextSaveRemoves)
{
    std::set<std::string> whole{kOld};
    for (int v = 0; v < kVersions; ++v) whole.insert(saved().bytes(v));
    const std::string leftover = std::string(saved().fileName) + ".kvtmp-";
    int leftovers = 0;
    for (int run = 0; run < 30; ++run) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int k = 0;; ++k) {
                try {
                    save(file_, k % kVersions);
                } catch (...) {
                    ::_exit(1);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 700 * run));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "a save failed";
        EXPECT_TRUE(whole.count(readBytes(file_))) << "run " << run;
        for (const std::string& name : folderContent(dir_)) {
            if (name == saved().fileName) continue;
            EXPECT_EQ(name.rfind(leftover, 0), 0u) << name;
            ++leftovers;
        }
        save(file_);
        EXPECT_EQ(folderContent(dir_), onlyTheFile()) << "run " << run;
    }
    RecordProperty("leftovers", leftovers);
}

// What saves ended before their rename left: every "<name>.kvtmp-*" that no process holds
// locked goes with the next save; one that a save in another process still writes, locked,
// stays until that process has let it go; other names stay.
TEST_P(SaveFault, LeftoversOfEarlierSavesAreRemovedUnlessASaveHoldsThemLocked)
{
    const std::string name = saved().fileName;
    const fs::path planted = dir_ / (name + ".kvtmp-0badf00d");
    const fs::path locked = dir_ / (name + ".kvtmp-12345678");
    writeBytes(planted, "part of an earlier save");
    for (const std::string& other : {name + ".kvtmp", name + ".bak", std::string("other.x.kvtmp-0badf00d")})
        writeBytes(dir_ / other, "x");

    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(locked.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        char c;
        (void)!::read(release[0], &c, 1); // until the parent closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    save(file_);
    EXPECT_EQ(readBytes(file_), saved().bytes(0));
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_EQ(folderContent(dir_), (std::set<std::string>{name, name + ".kvtmp", name + ".bak",
                                                          "other.x.kvtmp-0badf00d", locked.filename().string()}));

    ::close(release[1]);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    save(file_);
    EXPECT_EQ(folderContent(dir_), (std::set<std::string>{name, name + ".kvtmp", name + ".bak", "other.x.kvtmp-0badf00d"}));
    ::close(ready[0]);
}

// Programs saving one file at once all succeed, and a reader sees one whole file or another,
// never a mixture or a part.
TEST_P(SaveFault, ProgramsSavingAtOnceNeverTearTheFile)
{
    constexpr int kWriters = kVersions, kSaves = 100;
    std::set<std::string> whole{kOld};
    for (int v = 0; v < kVersions; ++v) whole.insert(saved().bytes(v));
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int failures = 0;
            for (int k = 0; k < kSaves; ++k) {
                try {
                    save(file_, w);
                } catch (const FileError&) {
                    ++failures;
                }
            }
            ::_exit(std::min(failures, 100));
        }
        writers.push_back(pid);
    }
    int reads = 0, torn = 0, failures = 0;
    while (!writers.empty()) {
        ++reads;
        if (!whole.count(readBytes(file_))) ++torn;
        for (auto it = writers.begin(); it != writers.end();) {
            int status = 0;
            if (::waitpid(*it, &status, WNOHANG) == 0) {
                ++it;
                continue;
            }
            failures += WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
            it = writers.erase(it);
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
    EXPECT_EQ(folderContent(dir_), onlyTheFile());
}

INSTANTIATE_TEST_SUITE_P(SystemFile, SaveFault, ::testing::Values(systemFile()));
INSTANTIATE_TEST_SUITE_P(GlassCatalogue, SaveFault, ::testing::Values(catalogueFile()));

} // namespace
