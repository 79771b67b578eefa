/*
 * Wraps POSIX file calls so that failures come back as results. Both readers open through
 * OpenRegularFile, which settles the file's type before any byte is read, and both loop because
 * one read may return less than asked. Writing syncs the file's data, while the folder entry is
 * synced separately by FlushFolderOf or as the last step of ReplaceFile. A caller that must keep
 * the old contents until the new ones are on disk writes to another name first, then calls
 * ReplaceFile.
 */
#include "platform/PathsIO.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace plat {

namespace {

// The folder part of a path ("." when it has none).
std::string ParentOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // The only slash is the leading one, as in "/a", so the parent is the root; the substr below
    // would give an empty string.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool CloseChecked(int fd)
{
    // A close interrupted by a signal has still released the descriptor on Linux.
    return ::close(fd) == 0 || errno == EINTR;
}

// Best effort: a folder that cannot be opened or synced is ignored, so callers get no sign of it.
void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The answer comes from looking at the path, not from ec, so a folder that was already there
    // counts as success and a regular file in its place as failure.
    return IsDirectory(path);
}

bool FileExists(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link whose target is gone counts as absent.
    return ::stat(path.c_str(), &st) == 0;
}

int64_t FileSize(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

bool GetFreeBytes(const std::string& path, uint64_t& freeBytes)
{
    struct statvfs vfs;
    if (::statvfs(path.c_str(), &vfs) != 0)
        return false;
    // f_bavail leaves out blocks reserved for privileged users and is counted in units of
    // f_frsize: 1000 blocks of 4096 bytes give 4096000. Widening both factors first keeps the
    // product from overflowing where those types are 32 bits.
    freeBytes = static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
    return true;
}

int OpenRegularFile(const std::string& path, FileProblem* problem, int* error)
{
    FileProblem why = FileProblem::None;
    int number = 0;
    // O_NONBLOCK: a FIFO without a writer or a device would otherwise hold the open for good.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        number = errno;
        why = (number == ENOENT || number == ENOTDIR) ? FileProblem::Missing : FileProblem::Unreadable;
    } else {
        // The type is checked on the open descriptor rather than on the path, so the answer holds
        // for the very file that will be read even if the path is replaced meanwhile.
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            number = errno;
            why = FileProblem::Unreadable;
        } else if (S_ISDIR(st.st_mode)) {
            number = EISDIR;
            why = FileProblem::Folder;
        } else if (!S_ISREG(st.st_mode)) {
            number = EINVAL;
            why = FileProblem::NotRegular;
        } else {
            // O_NONBLOCK was needed only for the open. Clearing just that bit keeps the other
            // status flags and gives callers ordinary blocking reads.
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
                number = errno;
                why = FileProblem::Unreadable;
            }
        }
        if (why != FileProblem::None) {
            ::close(fd);
            fd = -1;
        }
    }
    if (problem)
        *problem = why;
    if (error)
        *error = number;
    return fd;
}

std::string DescribeFileProblem(FileProblem problem, int error)
{
    switch (problem) {
    case FileProblem::None:
        return "can be read";
    case FileProblem::Missing:
        return "is missing";
    case FileProblem::Folder:
        return "is unreadable: it is a folder, not a file";
    case FileProblem::NotRegular:
        return "is unreadable: it is not a regular file (a FIFO, a device or a socket)";
    case FileProblem::Unreadable:
        break;
    }
    // Only Unreadable gets here; the other cases have fixed texts and ignore the error number.
    return std::string("is unreadable: ") + std::strerror(error);
}

bool ReadWholeFile(const std::string& path, std::string& out, size_t limit, FileProblem* problem, int* error,
                   bool* tooLarge)
{
    out.clear();
    if (tooLarge)
        *tooLarge = false;
    const int fd = OpenRegularFile(path, problem, error);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    // Refuses an oversized file before reserving memory for it. A size equal to the limit passes:
    // with a limit of 100, 100 bytes are read and 101 refused.
    if (ok && uint64_t(st.st_size) > limit) {
        if (tooLarge)
            *tooLarge = true;
        ::close(fd);
        return false;
    }
    if (ok)
        out.reserve(size_t(st.st_size));
    char chunk[65536];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero means end of file and keeps ok true; a negative count is a real error, since
            // EINTR was retried above.
            ok = n == 0;
            break;
        }
        // A file that grows while it is read is still held to the limit.
        if (out.size() + size_t(n) > limit) {
            if (tooLarge)
                *tooLarge = true;
            out.clear();
            ::close(fd);
            return false;
        }
        out.append(chunk, size_t(n));
    }
    // Saved before close, which may overwrite errno. The value has meaning only when ok is false,
    // after a failed fstat or read.
    const int number = errno;
    ::close(fd);
    if (!ok) {
        out.clear();
        if (problem)
            *problem = FileProblem::Unreadable;
        if (error)
            *error = number;
    }
    return ok;
}

bool ReadFileBytes(const std::string& path, void* dest, size_t size)
{
    int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    auto* out = static_cast<unsigned char*>(dest);
    size_t done = 0;
    bool ok = true;
    while (done < size) {
        // Asks only for what is still missing, so dest is never overrun and bytes beyond size are
        // left unread.
        ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0) {
            ok = false;  // the file ended early
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return ok;
}

// The old contents are gone as soon as the open truncates the file, and a later failure removes
// the file altogether. Success does not cover the folder entry of a new file; FlushFolderOf does
// that.
bool WriteFileDurably(const std::string& path, const void* data, size_t size)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const auto* in = static_cast<const unsigned char*>(data);
    size_t done = 0;
    bool ok = true;
    while (done < size) {
        ssize_t n = ::write(fd, in + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Write only hands the bytes to the system, so errors in storing them may first show up here
    // or at close; both results count. The sync is skipped once a write has failed.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (!CloseChecked(fd))
        ok = false;
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

bool FlushToDisk(std::FILE* file)
{
    // The stream's own buffer must be emptied first, because fsync sees only what has reached the
    // descriptor.
    if (file == nullptr || std::fflush(file) != 0)
        return false;
    if (::fsync(::fileno(file)) == 0)
        return true;
    return errno == EINVAL || errno == EROFS;
}

void FlushFolderOf(const std::string& path) { SyncFolder(ParentOf(path)); }

bool ReplaceFile(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The rename has already taken effect, so the result stays true whatever this sync does.
    SyncFolder(ParentOf(to));
    return true;
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

} // namespace plat
