#pragma once
// File operations on real paths (save files and other per-user files; content goes
// through the file reader instead). Every operation reports failure through its result;
// none throws.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

// True when the path names an existing directory.
bool IsDirectory(const std::string& path);
// Creates the directory and every missing parent. True when it exists afterwards.
bool CreateDirectories(const std::string& path);
// True when something exists at the path.
bool FileExists(const std::string& path);
// Size in bytes of the regular file at the path; -1 when there is none or it is no
// regular file.
int64_t FileSize(const std::string& path);
// Bytes available to this user on the file system holding the path. False when the
// system cannot tell.
bool GetFreeBytes(const std::string& path, uint64_t& freeBytes);
// Why a file could not be opened for reading.
enum class FileProblem : uint8_t {
    None,
    Missing,      // nothing at the path (or a folder on the way is missing)
    Folder,       // a folder, not a file
    NotRegular,   // a FIFO, a device or a socket
    Unreadable,   // there, but the system refuses to read it (see the error number)
};
// Opens a regular file for reading without ever waiting on it: the open does not block
// on a FIFO without a writer or on a device, and anything but a regular file is closed
// again and refused. Returns the descriptor (close-on-exec, reads blocking as usual), or
// -1 with `problem` (and `error`, the system's error number) set when given.
int OpenRegularFile(const std::string& path, FileProblem* problem = nullptr, int* error = nullptr);
// What went wrong, for messages after the file's name: "is missing", "is unreadable: it is
// a folder, not a file", "is unreadable: it is not a regular file (a FIFO, a device or a
// socket)", "is unreadable: <the system's reason>".
std::string DescribeFileProblem(FileProblem problem, int error);
// Reads exactly `size` bytes from the start of the file into `dest`. False when the file
// cannot be opened (see OpenRegularFile) or ends early (dest may then hold part of the
// data).
bool ReadFileBytes(const std::string& path, void* dest, size_t size);
// Reads the whole regular file into `out`, refusing one above `limit` bytes (problem
// None, `tooLarge` set, `out` empty). False with `problem` set when it cannot be opened
// or read.
bool ReadWholeFile(const std::string& path, std::string& out, size_t limit, FileProblem* problem = nullptr,
                   int* error = nullptr, bool* tooLarge = nullptr);
// Creates or truncates the file and writes all bytes, then flushes them to the disk
// (fsync) and closes it. On any failure the partly written file is removed and the
// answer is false.
bool WriteFileDurably(const std::string& path, const void* data, size_t size);
// Flushes a stream's buffered bytes and then the file's data to the disk (fsync). A stream
// on something that cannot be synchronised (a pipe, a terminal) counts as flushed once its
// buffer is written. False when either step fails.
bool FlushToDisk(std::FILE* file);
// Flushes the folder entry of `path` to the disk, so that a newly created file's name
// survives a crash as well as its data.
void FlushFolderOf(const std::string& path);
// Renames `from` over `to` in one step (an existing `to` is replaced atomically) and
// flushes the folder entry. False when the rename fails; `to` is then unchanged.
bool ReplaceFile(const std::string& from, const std::string& to);
// Removes the file. False when it cannot be removed (also when it does not exist).
bool RemoveFile(const std::string& path);

} // namespace plat
