#include "engine/files/file_replacement.h"

#include "engine/base/errors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace kv {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;                      // symbolic links followed before the name counts as a loop
constexpr const char* kTemporaryMark = ".kvtmp-"; // between the target's name and the temporary file's digits

std::string reason(int err) { return std::generic_category().message(err); }

[[noreturn]] void fail(const char* what, const std::string& name, int err)
{
    throw FileError(what + name + " (" + reason(err) + ")");
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor over; it is no longer closed here.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Writes all of `bytes` at the start of the file; 0 or the system's error.
int writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file a name finally stands for, following symbolic links (relative ones from the link's
// own folder).
fs::path followLinks(const std::string& name, const ReplacementTexts& texts)
{
    fs::path p(name);
    for (int n = 0; n < kMaxLinks; ++n) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) fail(texts.cannotWrite, name, ec.value());
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    fail(texts.cannotWrite, name, ELOOP);
}

// Write permission as the mode shows it: the superuser, whom the system lets write any file,
// still honours a file that no one may write.
bool writable(const fs::path& file, const struct stat& st)
{
    return ::access(file.c_str(), W_OK) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Whether `name` stands for the open file `fd`.
bool namesFile(const fs::path& name, int fd)
{
    struct stat named {}, open {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// Removes `file`, a temporary file of an earlier save, unless a save still holds it locked.
void removeIfUnlocked(const fs::path& file)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) fd.reset(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    // Locked by us now; the name may have gone to another file since it was looked at.
    if (namesFile(file, fd.get())) ::unlink(file.c_str());
}

// Removes what saves of `target` that ended before their rename (a kill, a power loss) left in
// `folder`.
void removeLeftovers(const fs::path& folder, const fs::path& target)
{
    const std::string prefix = target.filename().string() + kTemporaryMark;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().compare(0, prefix.size(), prefix) == 0) removeIfUnlocked(it->path());
    }
}

// A name in `folder` that no other save uses at the same time.
fs::path temporaryName(const fs::path& folder, const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const unsigned n = counter.fetch_add(1) * 2654435761u ^ seed ^ static_cast<unsigned>(::getpid()) << 16;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", n);
    return folder / (target.filename().string() + kTemporaryMark + suffix);
}

// The new content on its way, locked while it lives: an unnamed file of the folder where the
// system offers one (nothing is left of it if the program ends before it is named), else a
// uniquely named one.
struct NewFile {
    Descriptor fd;
    fs::path name; // empty while the file has no name
};

// Opens the new file in `folder` with the access rights `mode` and locks it; the system's error,
// or 0. A lock that the file system does not offer is done without: only the removal of
// leftovers needs it, and that keeps a file it cannot lock.
int openNewFile(const fs::path& folder, const fs::path& target, mode_t mode, NewFile& out)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
        out.fd.reset(fd);
        ::flock(fd, LOCK_EX);
        return 0;
    }
    // File systems without unnamed files say so in one of these ways.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = temporaryName(folder, target);
        Descriptor named(::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
        if (named.get() < 0) {
            if (errno != EEXIST) return errno;
            continue;
        }
        ::flock(named.get(), LOCK_EX);
        // Another save may have taken the file for a leftover before it was locked.
        if (!namesFile(name, named.get())) continue;
        out.fd.reset(named.release());
        out.name = name;
        return 0;
    }
    return EEXIST;
}

// Gives the unnamed file a unique name in `folder`; the system's error, or 0.
int nameNewFile(const fs::path& folder, const fs::path& target, NewFile& f)
{
    if (!f.name.empty()) return 0;
    const std::string self = "/proc/self/fd/" + std::to_string(f.fd.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = temporaryName(folder, target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            f.name = name;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

void syncFolder(const fs::path& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

} // namespace

void replaceFile(const std::string& name, std::string_view bytes, const ReplacementTexts& texts)
{
    const fs::path target = followLinks(name, texts);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) fail(texts.cannotWrite, name, EISDIR);
    if (exists && !writable(target, old)) throw FileError(texts.writeProtected + name);
    // A new file gets the rights the user's file-creation mask leaves of rw-rw-rw-.
    const mode_t mode = exists ? old.st_mode & 07777 : 0666;

    removeLeftovers(folder, target);
    NewFile f;
    if (const int err = openNewFile(folder, target, mode, f)) {
        if (err == EACCES || err == EPERM || err == EROFS)
            throw FileError(texts.folderTakesNoFile + folder.string() + " (" + reason(err) + ")" +
                            (exists ? "; " + (texts.fileLeftAsItWas + name) : std::string()));
        fail(texts.cannotCreate, name, err);
    }
    // From here on a named temporary file is removed on every way out but the rename. It stays
    // open, and so locked, until the rename has put it in place.
    struct Cleanup {
        NewFile& f;
        bool done = false;
        ~Cleanup()
        {
            if (!done && !f.name.empty()) ::unlink(f.name.c_str());
        }
    } cleanup{f};

    if (exists && ::fchmod(f.fd.get(), mode) != 0) fail(texts.cannotCreate, name, errno);
    if (const int err = writeAll(f.fd.get(), bytes)) fail(texts.cannotWrite, name, err);
    // The flush reports every write error the system still holds back.
    if (::fsync(f.fd.get()) != 0) fail(texts.cannotWrite, name, errno);
    if (const int err = nameNewFile(folder, target, f)) fail(texts.cannotWrite, name, err);
    if (::rename(f.name.c_str(), target.c_str()) != 0) fail(texts.cannotWrite, name, errno);
    cleanup.done = true;
    syncFolder(folder);
}

} // namespace kv
