// Reading and replacing files so that nothing blocks, nothing is lost and
// every failure is named. Header-only: the device library and the program
// each carry their own copy and depend on nothing of the other.
//
// The rules every writer and reader here follows:
// - Only regular files are read or replaced. A FIFO, device or folder in
//   their place is refused, so nothing waits on it or is replaced by it.
// - A symbolic link is followed to its final target. The target is replaced
//   (atomically) and the link stays, so a link into another folder keeps
//   working.
// - A read-only file (no write permission bit, or not writable for the
//   caller) is refused, also for root.
// - New content goes to a temporary file beside the target. Create, write,
//   sync and close are each checked (there is no user-space buffer, so no
//   flush can fail unseen), and only a complete file replaces the target, in
//   one rename. On any failure the target keeps its old content and the
//   temporary file is removed. A rename that reports a failure although the
//   complete file did take the name counts as done.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

enum class Step { Create, Write, Sync, Close, Rename };

// Test seam: runs before each step with the temporary file's descriptor (-1
// when none is open). A non-zero errno value fails the step as if the
// system had returned it; the step's call is not made.
using FaultHook = std::function<int(Step step, int fd)>;

// Test seam: runs once the system call of a Write, Sync, Close or Rename has
// returned without an error, with the descriptor the call used (-1 for a
// Rename). A non-zero errno value replaces the call's result by a failure
// with that errno, which the writer then judges as it judges the system's
// own: the call has had its effect (the bytes are written, the file synced,
// closed or renamed), only its result says otherwise. For a Write,
// kNothingWritten makes the call report 0 bytes written instead.
using ResultHook = std::function<int(Step step, int fd)>;
constexpr int kNothingWritten = -1;

struct WriteOptions {
    mode_t createMode = 0666; // a new file's permissions, before the umask
    mode_t keepMask = 0777;   // the permission bits of an existing target that carry over
    // The temporary file is target + tempSuffix; a leftover from a crash is
    // replaced. With uniqueTemp a random part comes before the suffix, so
    // that no earlier temporary file shares the name.
    std::string tempSuffix = ".tmp";
    bool uniqueTemp = false;
    FaultHook hook;
    ResultHook resultHook;
};

inline std::string describe(const std::string &path, int err)
{
    return path + ": " + std::strerror(err);
}

// Where a write to path lands: symbolic links followed to their final target,
// which need not exist yet.
inline bool resolveLinks(const std::string &path, std::string &target, std::string *error,
                         int *errorNumber = nullptr)
{
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = p;
            return true;
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buffer, sizeof buffer);
        if (n <= 0 || size_t(n) >= sizeof buffer) {
            const int err = n < 0 ? errno : ENAMETOOLONG;
            if (error)
                *error = describe(p, err);
            if (errorNumber)
                *errorNumber = err;
            return false;
        }
        std::string link(buffer, size_t(n));
        if (link[0] != '/') {
            const size_t slash = p.rfind('/');
            link = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + link;
        }
        p = link;
    }
    if (error)
        *error = describe(path, ELOOP);
    if (errorNumber)
        *errorNumber = ELOOP;
    return false;
}

enum class Target { Missing, Replaceable, NotRegular, ReadOnly, Failed };

// What stands at target (links already resolved): nothing, a regular file the
// caller may write, or something that must not be replaced. Failed: err
// holds the system's reason.
inline Target inspect(const std::string &target, struct stat &st, int &err)
{
    if (::stat(target.c_str(), &st) != 0) {
        err = errno;
        return err == ENOENT ? Target::Missing : Target::Failed;
    }
    if (!S_ISREG(st.st_mode))
        return Target::NotRegular;
    if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        return Target::ReadOnly;
    return Target::Replaceable;
}

// Writes a new version of one file; see the rules above.
class AtomicWriter {
public:
    explicit AtomicWriter(WriteOptions options = {}) : m_options(std::move(options)) {}
    ~AtomicWriter() { discard(); }
    AtomicWriter(const AtomicWriter &) = delete;
    AtomicWriter &operator=(const AtomicWriter &) = delete;

    // Resolves path, checks the target and creates the temporary file.
    bool open(const std::string &path)
    {
        discard();
        m_error.clear();
        m_errno = 0;
        m_refused = Target::Replaceable;
        m_device = 0;
        m_inode = 0;
        if (!resolveLinks(path, m_target, &m_error, &m_errno))
            return false;
        struct stat st;
        int err = 0;
        const Target found = inspect(m_target, st, err);
        if (found == Target::NotRegular || found == Target::ReadOnly || found == Target::Failed) {
            m_error = found == Target::Failed       ? describe(m_target, err)
                      : found == Target::NotRegular ? m_target + ": not a regular file"
                                                    : m_target + ": the file is read-only";
            m_refused = found;
            m_errno = found == Target::Failed ? err : 0;
            return false;
        }
        const bool exists = found == Target::Replaceable;
        if (const int injected = inject(Step::Create))
            return fail(m_target + m_options.tempSuffix, injected);
        const mode_t mode = exists ? (st.st_mode & m_options.keepMask) : m_options.createMode;
        if (!createTemporary(mode))
            return false;
        if (exists) {
            // Exact bits (no umask), as the old file had them; owner and group
            // too where the system lets us.
            if (::fchmod(m_fd, mode) != 0)
                return fail(m_temporary, errno);
            if (::fchown(m_fd, st.st_uid, st.st_gid) != 0) {
                // Only root may give a file away; the caller's own file stays its own.
            }
        }
        return true;
    }

    bool write(const void *data, size_t size)
    {
        if (m_fd < 0)
            return fail(m_temporary, EBADF);
        if (const int injected = inject(Step::Write))
            return fail(m_temporary, injected);
        const char *bytes = static_cast<const char *>(data);
        while (size > 0) {
            const ssize_t n = outcome(Step::Write, m_fd, ::write(m_fd, bytes, size));
            if (n < 0 && errno == EINTR)
                continue;
            // Nothing written without a reason: the disk has no room left.
            if (n <= 0)
                return fail(m_temporary, n < 0 ? errno : ENOSPC);
            bytes += n;
            size -= size_t(n);
        }
        return true;
    }
    bool write(const std::string &text) { return write(text.data(), text.size()); }

    // Makes the temporary file complete on disk (sync, close).
    bool finish()
    {
        if (m_fd < 0)
            return m_created && m_error.empty() ? true : fail(m_temporary, EBADF);
        if (const int injected = inject(Step::Sync))
            return fail(m_temporary, injected);
        if (outcome(Step::Sync, m_fd, ::fsync(m_fd)) != 0)
            return fail(m_temporary, errno);
        if (const int injected = inject(Step::Close))
            return fail(m_temporary, injected);
        struct stat st;
        if (::fstat(m_fd, &st) == 0) {
            m_device = st.st_dev;
            m_inode = st.st_ino;
        }
        const int fd = m_fd;
        m_fd = -1; // released even when close reports an error
        if (outcome(Step::Close, fd, ::close(fd)) != 0)
            return fail(m_temporary, errno);
        return true;
    }

    // Replaces the target with the complete temporary file.
    bool commit()
    {
        if (!finish())
            return false;
        if (const int injected = inject(Step::Rename))
            return fail(m_target, injected);
        if (outcome(Step::Rename, -1, ::rename(m_temporary.c_str(), m_target.c_str())) != 0) {
            const int err = errno;
            // A rename can report a failure after it took effect (a lost
            // reply over a network file system): then the complete new file
            // already has the name, and saying it was not written would be
            // untrue.
            if (!renamed())
                return fail(m_target, err);
        }
        m_created = false;
        syncFolder();
        return true;
    }

    // Closes and removes the temporary file; the target stays as it was.
    void discard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (m_created)
            ::unlink(m_temporary.c_str());
        m_created = false;
    }

    int fd() const { return m_fd; }
    const std::string &target() const { return m_target; }
    const std::string &temporary() const { return m_temporary; }
    // "path: reason" of the first failure.
    const std::string &error() const { return m_error; }
    // The system's error number of the first failure; 0 when the target was
    // refused (refusal() says why) or nothing failed.
    int errorNumber() const { return m_errno; }
    // NotRegular or ReadOnly when open refused the target; Replaceable otherwise.
    Target refusal() const { return m_refused; }

private:
    int inject(Step step) const { return m_options.hook ? m_options.hook(step, m_fd) : 0; }
    // The call's own result, or the failure the result hook puts in its place.
    template <typename R> R outcome(Step step, int fd, R result) const
    {
        if (result < 0 || !m_options.resultHook)
            return result;
        const int err = m_options.resultHook(step, fd);
        if (err == 0)
            return result;
        if (step == Step::Write && err == kNothingWritten)
            return 0;
        errno = err;
        return -1;
    }

    // Whether the temporary file has taken the target's name: nothing is
    // left under its own name and the target is that very file.
    bool renamed() const
    {
        struct stat st;
        if (::lstat(m_temporary.c_str(), &st) == 0 || errno != ENOENT)
            return false;
        return ::lstat(m_target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == m_device &&
               st.st_ino == m_inode;
    }

    bool fail(const std::string &path, int err)
    {
        if (m_error.empty()) {
            m_error = describe(path, err);
            m_errno = err;
        }
        discard();
        return false;
    }

    bool createTemporary(mode_t mode)
    {
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        if (!m_options.uniqueTemp) {
            m_temporary = m_target + m_options.tempSuffix;
            m_fd = ::open(m_temporary.c_str(), flags, mode);
            // A leftover file or link of an earlier run goes; a folder stays and fails.
            if (m_fd < 0 && errno == EEXIST && ::unlink(m_temporary.c_str()) == 0)
                m_fd = ::open(m_temporary.c_str(), flags, mode);
        } else {
            std::random_device seed;
            std::mt19937 random(seed());
            static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
            for (int attempt = 0; attempt < 100; ++attempt) {
                std::string part(6, 'x');
                for (char &c : part)
                    c = letters[random() % (sizeof letters - 1)];
                m_temporary = m_target + "." + part + m_options.tempSuffix;
                m_fd = ::open(m_temporary.c_str(), flags, mode);
                if (m_fd >= 0 || errno != EEXIST)
                    break;
            }
        }
        if (m_fd < 0)
            return fail(m_temporary, errno);
        m_created = true;
        return true;
    }

    // Makes the rename itself durable. The new content is complete either
    // way, so a failure here is not reported.
    void syncFolder() const
    {
        const size_t slash = m_target.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : m_target.substr(0, slash + 1);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    WriteOptions m_options;
    std::string m_target;
    std::string m_temporary;
    std::string m_error;
    int m_errno = 0;
    Target m_refused = Target::Replaceable;
    int m_fd = -1;
    bool m_created = false;
    dev_t m_device = 0; // the complete temporary file, as it was closed
    ino_t m_inode = 0;
};

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads a whole regular file (following links) without ever blocking on a
// FIFO or device. Missing: nothing at path (or a dangling link, or a file
// where a folder of the path should be). TooLarge: more than maxBytes.
// Failed: error holds the system's reason.
inline ReadStatus readFile(const std::string &path, std::string &out, size_t maxBytes, std::string *error)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadStatus::Missing;
        if (error)
            *error = std::strerror(errno);
        return ReadStatus::Failed;
    }
    struct stat st;
    ReadStatus status = ReadStatus::Ok;
    if (::fstat(fd, &st) != 0) {
        if (error)
            *error = std::strerror(errno);
        status = ReadStatus::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        status = ReadStatus::NotRegular;
    } else if (uintmax_t(st.st_size) > maxBytes) {
        status = ReadStatus::TooLarge;
    }
    char buffer[16384];
    while (status == ReadStatus::Ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (error)
                *error = std::strerror(errno);
            status = ReadStatus::Failed;
        } else if (n == 0) {
            break;
        } else if (out.size() + size_t(n) > maxBytes) {
            status = ReadStatus::TooLarge; // grew while being read
        } else {
            out.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    if (status != ReadStatus::Ok)
        out.clear();
    return status;
}

} // namespace fileio
