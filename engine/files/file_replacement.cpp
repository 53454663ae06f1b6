#include "engine/files/file_replacement.h"

#include "engine/base/errors.h"

#include <fcntl.h>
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

constexpr int kMaxLinks = 40; // symbolic links followed before the name counts as a loop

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
        close();
        fd_ = fd;
    }
    // Closes now; the system's error of the close, or 0.
    int close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_;
};

// Writes all of `bytes` at `offset`; 0 or the system's error.
int writeAt(int fd, std::string_view bytes, off_t offset)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The whole content of the open file; false with errno set where it cannot be read.
bool readAll(int fd, std::string& out)
{
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

// `bytes` as the whole content of the open file, on the disk; 0 or the system's error.
int writeWhole(int fd, std::string_view bytes)
{
    if (const int err = writeAt(fd, bytes, 0)) return err;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

// The file a name finally stands for, following symbolic links (relative ones from the link's
// own folder).
fs::path followLinks(const std::string& name)
{
    fs::path p(name);
    for (int n = 0; n < kMaxLinks; ++n) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) fail("Datei kann nicht geschrieben werden: ", name, ec.value());
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    fail("Datei kann nicht geschrieben werden: ", name, ELOOP);
}

// Write permission as the mode shows it: the superuser, whom the system lets write any file,
// still honours a file that no one may write.
bool writable(const fs::path& file, const struct stat& st)
{
    return ::access(file.c_str(), W_OK) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A name in `folder` that no other save uses at the same time.
fs::path temporaryName(const fs::path& folder, const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const unsigned n = counter.fetch_add(1) * 2654435761u ^ seed ^ static_cast<unsigned>(::getpid()) << 16;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", n);
    return folder / (target.filename().string() + ".kvtmp-" + suffix);
}

// The new content on its way: an unnamed file of the folder where the system offers one
// (nothing is left of it if the program ends before the rename), else a uniquely named one.
struct NewFile {
    Descriptor fd;
    fs::path name; // empty while the file has no name
};

// Opens the new file in `folder` with the access rights `mode`; the system's error, or 0.
int openNewFile(const fs::path& folder, const fs::path& target, mode_t mode, NewFile& out)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
        out.fd.reset(fd);
        return 0;
    }
    // File systems without unnamed files say so in one of these ways.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = temporaryName(folder, target);
        const int named = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (named >= 0) {
            out.fd.reset(named);
            out.name = name;
            return 0;
        }
        if (errno != EEXIST) return errno;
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

// Rewrites an existing file whose folder takes no new file; the old content is put back when
// the new one cannot be written whole.
void rewriteInPlace(const fs::path& file, const std::string& name, std::string_view bytes)
{
    Descriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0) fail("Datei kann nicht geschrieben werden: ", name, errno);
    std::string old;
    if (!readAll(fd.get(), old)) fail("Datei kann nicht geschrieben werden: ", name, errno);
    if (const int err = writeWhole(fd.get(), bytes)) {
        const bool restored = writeWhole(fd.get(), old) == 0;
        throw FileError("Datei kann nicht geschrieben werden: " + name + " (" + reason(err) + ")" +
                        (restored ? "" : "; der alte Inhalt konnte nicht wiederhergestellt werden"));
    }
    if (const int err = fd.close()) fail("Datei kann nicht geschrieben werden: ", name, err);
}

void syncFolder(const fs::path& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

} // namespace

void replaceFile(const std::string& name, std::string_view bytes)
{
    const fs::path target = followLinks(name);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) fail("Datei kann nicht geschrieben werden: ", name, EISDIR);
    if (exists && !writable(target, old)) throw FileError("Datei ist schreibgeschützt: " + name);
    // A new file gets the rights the user's file-creation mask leaves of rw-rw-rw-.
    const mode_t mode = exists ? old.st_mode & 07777 : 0666;

    NewFile f;
    if (const int err = openNewFile(folder, target, mode, f)) {
        if (err == EACCES || err == EPERM || err == EROFS) {
            if (exists) return rewriteInPlace(target, name, bytes);
            throw FileError("Ordner nimmt keine neue Datei auf: " + folder.string() + " (" + reason(err) + ")");
        }
        fail("Datei kann nicht erstellt werden: ", name, err);
    }
    // From here on a named temporary file is removed on every way out but the rename.
    struct Cleanup {
        NewFile& f;
        bool done = false;
        ~Cleanup()
        {
            if (!done && !f.name.empty()) ::unlink(f.name.c_str());
        }
    } cleanup{f};

    if (exists && ::fchmod(f.fd.get(), mode) != 0) fail("Datei kann nicht erstellt werden: ", name, errno);
    if (const int err = writeAt(f.fd.get(), bytes, 0)) fail("Datei kann nicht geschrieben werden: ", name, err);
    if (::fsync(f.fd.get()) != 0) fail("Datei kann nicht geschrieben werden: ", name, errno);
    if (const int err = nameNewFile(folder, target, f)) fail("Datei kann nicht geschrieben werden: ", name, err);
    if (const int err = f.fd.close()) fail("Datei kann nicht geschrieben werden: ", name, err);
    if (::rename(f.name.c_str(), target.c_str()) != 0) fail("Datei kann nicht geschrieben werden: ", name, errno);
    cleanup.done = true;
    syncFolder(folder);
}

} // namespace kv
